/*
 * Plays one scene for a set time without game input, then draws the state it has reached and
 * writes it as a picture.
 */
#include "shot.h"

#include <cctype>
#include <optional>

#include "app/session.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"

namespace playtest {

std::string takeShot(const std::filesystem::path& content, const ShotOptions& o) {
    // Declared before the session, which keeps a pointer into it, so that it is destroyed after
    // the session.
    std::optional<eng::SettingsLoadResult> store;
    if (!o.storeDir.empty()) store.emplace(app::openPlayerStore(o.storeDir));
    app::Session session({{content}, 1, nullptr, store ? &store->store : nullptr});
    if (store) session.storeNotices().opened(*store);
    session.setLanguage(o.lang);
    // all_of is true for an empty string, so the empty check keeps stoi from being given one.
    bool numeric = !o.scene.empty() && std::all_of(o.scene.begin(), o.scene.end(), ::isdigit);
    // A name the library does not know gets the suffix: "training" becomes "training/scene".
    if (numeric) session.loadScene(std::stoi(o.scene));
    else session.loadScene(session.library().exists(o.scene) ? o.scene : o.scene + "/scene");

    eng::InputFrame frame;
    frame.screenW = static_cast<float>(o.width);
    frame.screenH = static_cast<float>(o.height);
    if (o.touch) {
        // A finger lands and lifts off-screen: the last input device is then touch.
        frame.pointers.push_back({eng::PointerEvent::Kind::Down, 1, -100, -100});
        frame.pointers.push_back({eng::PointerEvent::Kind::Up, 1, -100, -100});
    }
    // Adding 0.5 rounds to the nearest tick; the loop still runs once when this gives 0.
    int ticks = static_cast<int>(o.at / eng::Time::kTick + 0.5f);
    for (int i = 0; i < std::max(ticks, 1); ++i) {
        session.tick(frame);
        // Edges count for one tick only; left in the frame, they would be read again on the next.
        frame.clearEdges();
    }
    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    eng::DrawList list;
    session.draw(list, metrics, o.width, o.height);
    std::string err;
    if (!plat::renderToPng(list, session.library().assets(), o.width, o.height, o.out, &err))
        return err;
    return {};
}

}  // namespace playtest
