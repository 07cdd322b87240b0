#pragma once
// A world with the interface bound, a canvas, and a "Game" object whose Probe logs every
// handler the widgets call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/reflect/type.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace eng::test {

// Every glyph is half as wide as the font size; wrapped text breaks anywhere.
class FakeMetrics : public TextMetrics {
public:
    static size_t glyphs(const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;  // count UTF-8 lead bytes only
        return n;
    }
    Vec2 measure(const std::string& text, float sizePx, float maxWidth, bool) const override {
        float w = 0.5f * sizePx * static_cast<float>(glyphs(text));
        if (maxWidth <= 0 || w <= maxWidth) return {w, sizePx};
        float lines = std::ceil(w / maxWidth);
        return {maxWidth, sizePx * lines};
    }
};

struct Probe : ComponentOf<Probe> {
    std::vector<std::string> log;
    void CLICK() { log.push_back("click"); }
    void PRESS() { log.push_back("press"); }
    void RELEASE() { log.push_back("release"); }
    void CANCEL() { log.push_back("cancel"); }
    void SET(int v) { log.push_back("set " + std::to_string(v)); }
    std::string joined() const {
        std::string s;
        for (auto& e : log) s += (s.empty() ? "" : ",") + e;
        return s;
    }
};

// Reads the keys as gameplay would, in the update phase of the tick.
struct GameReader : ComponentOf<GameReader> {
    bool sawReturn = false, sawEscape = false;
    void update() override {
        sawReturn =
            world().input().keyDown(Key::Return) || world().input().padButtonDown(kPadConfirm);
        sawEscape = world().input().keyDown(Key::Escape);
    }
};

struct UiFixture : ::testing::Test {
    TypeRegistry types;
    std::unique_ptr<World> world;
    UiSystem* ui = nullptr;
    Object* game = nullptr;
    Probe* probe = nullptr;
    Object* canvas = nullptr;
    FakeMetrics metrics;
    float screenW = 1920, screenH = 1080;

    UiFixture() {
        bindUi(types);
        types.add<Probe>("Probe")
            .handler("CLICK", &Probe::CLICK)
            .handler("PRESS", &Probe::PRESS)
            .handler("RELEASE", &Probe::RELEASE)
            .handler("CANCEL", &Probe::CANCEL)
            .handler("SET", &Probe::SET);
        types.add<GameReader>("GameReader");
        world = std::make_unique<World>(WorldConfig{1, &types});
        ui = &world->addService<UiSystem>(*world);
        game = &world->create("Game");
        probe = &game->add<Probe>();
        canvas = &world->create("Overlay");
        canvas->add<Canvas>();
    }

    UiCall call(const char* handler) const { return {game->ref(), handler, {}}; }

    // A widget object placed by its top-left corner from the parent's top-left.
    Object& box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object& o = world->create(name, parent ? parent : canvas);
        Rect& r = o.add<Rect>();
        r.setAnchors({0, 0}, {0, 0});
        r.pivot = {0, 0};
        r.setPosSize(pos, size);
        return o;
    }
    // A hold button (press/release) that also clicks.
    Button& button(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Button& b = box(name, pos, size, parent).add<Button>();
        b.onClick = {call("CLICK")};
        b.onPress = {call("PRESS")};
        b.onRelease = {call("RELEASE")};
        return b;
    }

    // One tick with the given input (latched first, as the app does).
    void step(InputFrame f = {}) {
        f.screenW = screenW;
        f.screenH = screenH;
        world->input().latch(f);
        world->tick();
    }
    static PointerEvent ptr(PointerEvent::Kind k, int64_t id, float x, float y) {
        PointerEvent e;
        e.kind = k;
        e.id = id;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputFrame pointers(std::vector<PointerEvent> events) {
        InputFrame f;
        f.pointers = std::move(events);
        return f;
    }
    static InputFrame keyPress(Key k) {
        InputFrame f;
        f.press(k);
        f.release(k);
        return f;
    }
    static InputFrame padPress(int b) {
        InputFrame f;
        f.padConnected = true;
        f.padPress(b);
        f.padRelease(b);
        return f;
    }
    DrawList draw() {
        DrawList d;
        ui->build(*world, d, metrics, screenW, screenH);
        return d;
    }
};

}  // namespace eng::test
