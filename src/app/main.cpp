// Theomachy: the game's main. Wires the platform (window, drawing, input, sound, the user's
// data folder) to a Session and runs the loop: fixed 1/60 s ticks, drawing blended between the
// last two, catch-up bounded after a stall.
//
//   theomachy [--frames N] [--scene N]
//     --frames N   N > 0: quit cleanly after drawing N frames (start-up timing)
//     --scene N    start in the scene of build index N instead of the menu (the end-to-end
//                  tests start a fight with a store of their own)
//
// Each scene's first tick (a restart of the same one too) is told on stdout as "theomachy: scene
// N", flushed at once, so a program driving the game from outside knows the scene is up.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "app/session.h"
#include "platform/audio/openal_device.h"
#include "platform/host/host.h"
#include "platform/video/fonts.h"
#include "platform/video/painter.h"
#include "platform/video/window.h"

namespace {

std::filesystem::path contentDir(const char* argv0) {
    // The baked content sits beside the binary in the build tree.
    std::error_code ec;
    auto exe = std::filesystem::canonical(std::filesystem::path(argv0), ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::exists(beside / "scenes.yaml")) return beside;
    }
    return THEO_CONTENT_DIR;
}

// The game's view of the system around it, over the platform host.
class PlatformAppHost : public game::AppHost {
public:
    explicit PlatformAppHost(plat::Host& host) : host_(host) {}
    void quit() override { host_.quit(); }
    bool openUrl(const std::string& url) override {
        std::string err;
        if (host_.openUrl(url, &err)) return true;
        std::fprintf(stderr, "theomachy: %s\n", err.c_str());
        return false;
    }
    std::string systemLanguage() const override { return host_.language(); }

private:
    plat::Host& host_;
};

// A failed save is told by the session's store notices (stderr, and the banner).
void commit(eng::SettingsStore& store) { store.save(); }

}  // namespace

int main(int argc, char** argv) {
    long frameLimit = 0;  // 0: no limit
    long firstScene = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frameLimit = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc) {
            char* end = nullptr;
            firstScene = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || firstScene < 0) firstScene = -1;
        } else {
            firstScene = -1;
        }
        if (firstScene < 0) {
            std::fprintf(stderr, "usage: theomachy [--frames N] [--scene N]\n");
            return 2;
        }
    }
    plat::Host host;
    std::string err;
    if (!host.init(&err)) {
        std::fprintf(stderr, "theomachy: %s\n", err.c_str());
        return 1;
    }
    plat::Window window;
    if (!window.open({}, &err)) {
        std::fprintf(stderr, "theomachy: no window: %s\n", err.c_str());
        return 1;
    }
    std::printf("theomachy: drawing with the %s renderer\n", window.rendererName().c_str());

    std::string noDataFolder;
    const std::filesystem::path dataDir = host.userDataDir(&noDataFolder);
    auto loaded = app::openPlayerStore(dataDir);
    for (auto& w : loaded.warnings) std::fprintf(stderr, "theomachy: %s\n", w.c_str());
    eng::SettingsStore store = std::move(loaded.store);
    auto audio = plat::openAudioDevice();

    PlatformAppHost appHost(host);
    // Every world the game makes draws from a seed of its own: a retry from the lose panel, or
    // the same fight another evening, is another fight, never the last one's draws again.
    std::mt19937_64 seeds(std::random_device{}());
    app::Session session({{contentDir(argv[0])}, seeds(), audio.get(), &store, &appHost});
    // A built scene needs none of the parsed content it came from; the next scene parses its own.
    session.onSceneBuilt([&session] {
        session.releaseParsedContent();
        plat::Host::returnFreedMemory();
    });
    session.storeNotices().opened(loaded);
    if (dataDir.empty()) session.storeNotices().noDataFolder(noDataFolder);
    try {
        if (firstScene >= session.library().sceneCount() ||
            !session.library().sceneBuilt(static_cast<int>(firstScene))) {
            std::fprintf(stderr, "theomachy: no scene %ld in the scene table\n", firstScene);
            return 2;
        }
        session.loadScene(static_cast<int>(firstScene));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "theomachy: %s\n", e.what());
        return 1;
    }

    bool suspended = false;
    host.onSuspend = [&](plat::SuspendReason) {
        suspended = true;
        commit(store);  // backgrounded, minimised or quitting: what is in memory goes to disk
    };
    host.onResume = [&] { suspended = false; };

    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    plat::Painter painter(window.renderer(), session.library().assets(), fonts);
    // Pages upload when first drawn, which for a scene's backdrop is its first frame, behind the
    // curtain of the change that brought it. Leaving a scene lets its big pages go (restarting
    // one keeps them), so a level holds its own backdrop and the shared small pages, never
    // every scene's at once.
    constexpr size_t kScenePageBytes = 8u << 20;
    session.onLeaveScene([&painter] {
        painter.releaseLargePages(kScenePageBytes);
        plat::Host::returnFreedMemory();  // the old scene's, before the next one is parsed and built
    });
    eng::DrawList list;
    eng::InputFrame frame;

    using clock = std::chrono::steady_clock;
    const double tick = eng::Time::kTick;
    double acc = 0;
    auto last = clock::now();
    while (!host.quitRequested()) {
        host.pump(frame);
        auto now = clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        if (suspended) {
            SDL_Delay(50);
            continue;
        }
        acc += std::min(elapsed, 0.25);  // after a stall, catch up at most a quarter second
        int w = 0, h = 0;
        window.drawableSize(w, h);
        frame.screenW = static_cast<float>(w);
        frame.screenH = static_cast<float>(h);
        while (acc >= tick) {
            try {
                session.tick(frame);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "theomachy: %s\n", e.what());
                commit(store);
                return 1;
            }
            frame.clearEdges();
            acc -= tick;
            if (session.world().time().tickCount == 1) {
                std::printf("theomachy: scene %d\n", session.sceneIndex());
                std::fflush(stdout);
                session.reseed(seeds());  // for the next world
            }
        }
        list.clearAll();
        session.draw(list, metrics, w, h, static_cast<float>(acc / tick));
        painter.paint(list, w, h);
        window.present();
        if (frameLimit > 0 && --frameLimit == 0) break;
    }
    commit(store);
    return 0;
}
