/*
 * Plays a scene in a fixed-tick loop and reports how long ticks, draw lists and whole frames take.
 * runBench opens a window or an offscreen canvas, loads the scene, optionally scatters extra
 * sprites, and then runs passes until the time is up or the window is closed. Each pass runs the
 * ticks that are due, builds a draw list and paints it through Target, which hides where frames
 * go. The first frame is handled apart: it gives the start-up time, and the clock restarts after
 * it. The collected samples are reduced to percentiles at the end, and benchJson prints the
 * report.
 */
#include "bench.h"

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/session.h"
#include "engine/content/assets.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "platform/host/host.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"
#include "platform/video/painter.h"
#include "platform/video/window.h"

namespace playtest {

namespace {

using Clock = std::chrono::steady_clock;

double usSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// The OpenGL driver's own name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)" under Mesa's
// software rasteriser), read from the renderer's current context; empty when there is none.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString needs a current context, so the name can be read only once a GL renderer is up.
    if (!get || !SDL_GL_GetCurrentContext()) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* s = get(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

double peakRssMib() {
    rusage ru{};
    // A high-water mark for the life of the process: it covers loading as well as play, and a
    // second run in the same process cannot report less than the first.
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_maxrss) / 1024.0;  // Linux reports KiB
}

// A name made up of digits is a build index. Another name is tried as given and then with "/scene"
// appended, so "enginetest" can find "enginetest/scene".
void loadByName(app::Session& s, const std::string& scene) {
    bool numeric = !scene.empty() && std::all_of(scene.begin(), scene.end(), ::isdigit);
    if (numeric) s.loadScene(std::stoi(scene));
    else s.loadScene(s.library().exists(scene) ? scene : scene + "/scene");
}

// Where frames go: a real window's renderer or the offscreen software canvas.
struct Target {
    // Declared before painter, which draws with this window's renderer: members are destroyed in
    // reverse order, so the painter goes first.
    plat::Window window;
    std::unique_ptr<plat::Painter> painter;
    std::unique_ptr<plat::OffscreenCanvas> canvas;
    bool onScreen = false;

    // Describes the latest painted frame, so read it after paint(). onScreen must agree with the
    // pointer that is set, as the other one is null.
    const plat::Painter::Stats& stats() const { return onScreen ? painter->lastStats() : canvas->painter().lastStats(); }

    // The canvas got its size when it was built, so w and h matter just for the window. Presenting
    // here puts its cost inside the measured frame time.
    void paint(const eng::DrawList& list, int w, int h) {
        if (onScreen) {
            painter->paint(list, w, h);
            window.present();
        } else {
            canvas->paint(list);
        }
    }
};

}  // namespace

// Ten samples at p = 99 give rank ceil(9.9) = 10, the largest. The clamp lifts the rank 0 of p = 0
// to 1, so the index cannot wrap.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// Subtracts the kernel's start time for this process from the time since boot, so it also covers
// what ran before main().
std::optional<double> msSinceProcessStart() {
    std::ifstream f("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto close = all.rfind(')');  // the command name may hold spaces and brackets
    if (close == std::string::npos) return std::nullopt;
    // Skips the bracket and the space after it, leaving the stream at the third field.
    std::istringstream rest(all.substr(close + 2));
    // Fields after the name start at the third; the start time is the 22nd.
    std::string field;
    // Nineteen reads consume fields 3 to 21, and the next extraction yields the 22nd.
    for (int i = 3; i < 22; ++i) rest >> field;
    unsigned long long startTicks = 0;
    if (!(rest >> startTicks)) return std::nullopt;
    timespec now{};
    // The start time is counted from boot, so the clock must be too; CLOCK_BOOTTIME also includes
    // time spent suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    // At 100 clock ticks a second, a start time of 12345 becomes 123450 ms.
    double startMs = static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    return nowMs - startMs;
}

// Makes two passes over the world because the size limit for props depends on the camera's view
// height, which has to be found first.
int addStressSprites(app::Session& s, int count, int w, int h, uint64_t seed) {
    eng::World& world = s.world();
    const eng::Assets& assets = s.library().assets();
    eng::Object* camObj = nullptr;
    std::vector<eng::Object*> props;
    world.forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || !o.activeInHierarchy()) return;
        if (!camObj && o.get<eng::Camera>()) camObj = &o;
    });
    if (!camObj || w <= 0 || h <= 0) return 0;
    const float viewH = camObj->get<eng::Camera>()->viewHeight;
    // The view's width follows from the screen's shape: a height of 10 on 1280 x 720 is about 17.8
    // wide.
    const float viewW = viewH * static_cast<float>(w) / static_cast<float>(h);
    world.forEachObject([&](eng::Object& o) {
        // Childless objects with a single component keep each copy to one sprite, with no other
        // component to add to the tick cost.
        if (o.isTemplate() || !o.activeInHierarchy() || !o.children().empty()) return;
        if (o.components().size() != 1) return;
        auto* sr = o.get<eng::SpriteRenderer>();
        if (!sr || !sr->sprite) return;
        eng::Vec2 size = sr->size.x > 0 ? sr->size : assets.info(sr->sprite).size();
        if (size.x > viewH / 2 || size.y > viewH / 2) return;  // floors and walls would hide the rest
        props.push_back(&o);
    });
    if (props.empty()) return 0;
    // A fixed seed repeats the same random sequence, so runs on the same scene can be compared.
    eng::Random rng(seed);
    const eng::Vec3 c = camObj->position();
    for (int i = 0; i < count; ++i) {
        // Takes the props in turn: seven copies of three props come out as 3, 2 and 2. The list
        // was completed before this loop, so copies are never sources themselves.
        const eng::Object& src = *props[static_cast<size_t>(i) % props.size()];
        // x and y are spread over the view around the camera, while z stays the source's own to
        // keep its depth.
        eng::Vec3 at(c.x + rng.range(-viewW / 2, viewW / 2), c.y + rng.range(-viewH / 2, viewH / 2),
                     src.position().z);
        world.instantiate(src, at, src.rotation()).setName("StressProp");
    }
    return count;
}

std::string runBench(const std::filesystem::path& content, const BenchOptions& o, BenchReport& r) {
    r = {};
    r.scene = o.scene;
    r.wholeSprites = o.wholeSprites;
    Target target;
    std::string err;
    if (o.window) {
        plat::WindowConfig wc;
        wc.title = "Theomachy bench";
        wc.width = o.width;
        wc.height = o.height;
        wc.vsync = false;  // measure what the machine can draw, not the display's rate
        if (!target.window.open(wc, &err)) return "no window: " + err;
        target.onScreen = true;
    }

    app::Session session({{content}, 1, nullptr, nullptr});
    // As the game: the parsed content goes once the scene is built.
    session.onSceneBuilt([&session] {
        // The content is released before the host is asked to return memory, since only freed
        // memory can be given back.
        session.releaseParsedContent();
        plat::Host::returnFreedMemory();
    });
    // Comes after the callback is registered, so that it is in place for this load.
    loadByName(session, o.scene);
    int w = o.width, h = o.height;
    // The drawable can differ from the requested size, for example on a high-density display.
    // Stress placement, drawing and the overdraw figures all use the size found here.
    if (o.window) target.window.drawableSize(w, h);
    if (o.stress > 0) {
        r.extraSprites = addStressSprites(session, o.stress, w, h);
        if (r.extraSprites == 0) return "scene '" + o.scene + "' has no props to copy for --stress";
    }

    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    if (o.window) {
        target.painter = std::make_unique<plat::Painter>(target.window.renderer(),
                                                          session.library().assets(), fonts);
        target.painter->setDrawInkCells(!o.wholeSprites);
        target.painter->setCountPixels(true);
        r.renderer = target.window.rendererName();
        if (r.renderer == "opengl") r.gl = glRendererName();
    } else {
        target.canvas = std::make_unique<plat::OffscreenCanvas>(w, h, session.library().assets(), fonts);
        if (!target.canvas->ok()) return target.canvas->error();
        target.canvas->painter().setDrawInkCells(!o.wholeSprites);
        // One painter for the whole run, as the game's window: pages stream into their textures
        // rather than being kept decoded beside them for painters still to come.
        target.canvas->painter().setKeepDecodedPages(false);
        target.canvas->painter().setCountPixels(true);
        r.renderer = "offscreen";
    }

    // Nothing in this function puts player input into the frame; window events are checked just
    // for a quit.
    eng::InputFrame frame;
    frame.screenW = static_cast<float>(w);
    frame.screenH = static_cast<float>(h);
    eng::DrawList list;
    std::vector<double> tickUs, drawUs, frameUs;
    double blended = 0, opaque = 0;  // pixels filled, over all frames
    // Sixty ticks a second plus a little slack: 5 s reserves 308 entries, so tick samples need not
    // reallocate in mid-run.
    const size_t expected = static_cast<size_t>(o.seconds * 60 + 8);
    tickUs.reserve(expected);

    // The game's loop: ticks come at 1/60 s of wall time, a frame is drawn every pass.
    const double tick = eng::Time::kTick;
    double acc = 0;
    bool first = true;
    auto start = Clock::now(), last = start;
    while (true) {
        auto passStart = Clock::now();
        double elapsed = std::chrono::duration<double>(passStart - last).count();
        last = passStart;
        double total = std::chrono::duration<double>(passStart - start).count();
        // The first pass is exempt, so a frame is drawn even when the requested time is zero.
        if (!first && total >= o.seconds) break;
        if (o.window) {
            SDL_Event ev;
            bool quit = false;
            while (SDL_PollEvent(&ev))
                if (ev.type == SDL_QUIT) quit = true;
            if (quit) break;
        }
        // Caps the catch-up after a stall at 0.25 s, or 15 ticks. Without the cap, slow ticks
        // could pile up more ticks than the loop can ever work off.
        acc += std::min(elapsed, 0.25);
        // Has to follow the addition above, so that it replaces whatever loading time had built up
        // and exactly one tick runs.
        if (first) acc = tick;  // the first frame shows one tick of play, as the game's does
        // A pass may run no tick or several: at 240 passes a second, about every fourth one has a
        // tick.
        while (acc >= tick) {
            auto t0 = Clock::now();
            session.tick(frame);
            tickUs.push_back(usSince(t0));
            // Cleared after each tick, so a second tick in the same pass does not see the same
            // edges again.
            frame.clearEdges();
            acc -= tick;
        }
        auto d0 = Clock::now();
        list.clearAll();
        // The last argument is the part of a tick still owed: 5 ms of 16.7 gives 0.3.
        session.draw(list, metrics, w, h, static_cast<float>(acc / tick));
        drawUs.push_back(usSince(d0));
        target.paint(list, w, h);
        // Measured from passStart, so it spans event polling, ticks, draw list and paint, whereas
        // drawUs stops before the paint.
        frameUs.push_back(usSince(passStart));
        const plat::Painter::Stats& st = target.stats();
        blended += st.blendedPx;
        opaque += st.opaquePx;
        if (first) {
            r.startupMs = msSinceProcessStart().value_or(0);
            first = false;
            // Moving both time points keeps start-up out of the measured time and out of the next
            // pass's elapsed time. The first frame's samples do stay in the vectors.
            start = last = Clock::now();  // the measured seconds begin after the first frame
            acc = 0;
        }
    }
    double wall = std::chrono::duration<double>(Clock::now() - start).count();

    r.ticks = static_cast<int>(tickUs.size());
    r.frames = static_cast<int>(frameUs.size());
    // The list is cleared at the start of a draw, so after the loop it still holds the last frame.
    r.quads = static_cast<int>(list.world.size() + list.screen.size());
    r.pieces = target.stats().pieces;
    const double screenPx = static_cast<double>(w) * static_cast<double>(h) * static_cast<double>(r.frames);
    // Two frames at 1280 x 720 are 1843200 pixels; 4608000 blended ones give an overdraw of 2.5.
    r.overdraw = screenPx > 0 ? blended / screenPx : 0;
    r.opaqueCover = screenPx > 0 ? opaque / screenPx : 0;
    // The wall time starts after the first frame, so that frame is left out: 301 frames in 5 s are
    // 60 fps.
    r.fps = wall > 0 ? static_cast<double>(r.frames - 1) / wall : 0;  // the first frame is start-up
    // percentile() sorts the samples in place, so their time order is gone from here on.
    r.tickP50Us = percentile(tickUs, 50);
    r.tickP99Us = percentile(tickUs, 99);
    r.drawP99Us = percentile(drawUs, 99);
    r.frameP99Us = percentile(frameUs, 99);
    r.peakRssMib = peakRssMib();
    return {};
}

std::string benchJson(const BenchReport& r) {
    // The arguments must keep the order and types of the format's placeholders. wholeSprites goes
    // in as a word because JSON has its own true and false.
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "{\"scene\": \"%s\", \"renderer\": \"%s\", \"gl\": \"%s\", \"ticks\": %d, \"frames\": %d, "
                  "\"tick_p50_us\": %.1f, \"tick_p99_us\": %.1f, \"draw_p99_us\": %.1f, "
                  "\"frame_p99_us\": %.1f, \"fps\": %.1f, \"quads\": %d, \"pieces\": %d, \"extra_sprites\": %d, "
                  "\"overdraw\": %.2f, \"opaque_cover\": %.2f, \"whole_sprites\": %s, "
                  "\"peak_rss_mib\": %.1f, \"startup_ms\": %.0f}",
                  r.scene.c_str(), r.renderer.c_str(), r.gl.c_str(), r.ticks, r.frames, r.tickP50Us, r.tickP99Us,
                  r.drawP99Us, r.frameP99Us, r.fps, r.quads, r.pieces, r.extraSprites, r.overdraw, r.opaqueCover,
                  r.wholeSprites ? "true" : "false", r.peakRssMib, r.startupMs);
    return buf;
}

}  // namespace playtest
