// Working an open panel by keyboard and pad: focus moves, confirm and cancel, and the presses
// the panel used never reach gameplay.
#include "ui_fixture.h"

namespace eng::test {
namespace {

struct FocusTest : UiFixture {
    Object* panel = nullptr;
    FocusScope* scope = nullptr;
    std::vector<Button*> column;  // Resume, Settings, Quit
    Button* side = nullptr;       // right of Settings
    GameReader* reader = nullptr;

    FocusTest() {
        reader = &game->add<GameReader>();
        panel = &box("Pause", {560, 140}, {800, 800});
        scope = &panel->add<FocusScope>();
        for (int i = 0; i < 3; ++i) {
            Button& b = box("Item" + std::to_string(i), {200, 100 + 200.0f * i}, {400, 120}, panel)
                            .add<Button>();
            b.onClick = {call("SET")};
            b.onClick[0].arg.kind = ArgKind::Int;
            b.onClick[0].arg.i = i;
            column.push_back(&b);
        }
        side = &box("Side", {650, 300}, {120, 120}, panel).add<Button>();
        side->onClick = {call("SET")};
        side->onClick[0].arg = {ArgKind::Int, 9, 0, {}, {}};
        scope->onCancel = {call("CANCEL")};
    }
    Object* focused() const { return ui->focused(); }
    static InputFrame holding(Key k) {
        InputFrame f;
        f.held[static_cast<size_t>(k)] = true;
        return f;
    }
};

TEST_F(FocusTest, ArrowsMoveFocusAndReturnConfirmsWithoutReachingTheGame) {
    step();
    EXPECT_EQ(ui->activeScope(), scope);
    EXPECT_EQ(focused(), &column[0]->object());  // the panel's first button
    step(keyPress(Key::Down));
    EXPECT_EQ(focused(), &column[1]->object());
    step(keyPress(Key::Right));
    EXPECT_EQ(focused(), &side->object());
    step(keyPress(Key::Left));
    step(keyPress(Key::Down));
    EXPECT_EQ(focused(), &column[2]->object());
    step(keyPress(Key::Down));  // nothing further down: stays
    EXPECT_EQ(focused(), &column[2]->object());

    step(keyPress(Key::Return));
    EXPECT_EQ(probe->joined(), "set 2");
    EXPECT_FALSE(reader->sawReturn);
    EXPECT_FALSE(world->input().keyDown(Key::Return));

    // With the panel closed the same key is the game's again.
    panel->setActive(false);
    step(keyPress(Key::Return));
    EXPECT_EQ(ui->activeScope(), nullptr);
    EXPECT_TRUE(reader->sawReturn);
    EXPECT_EQ(probe->joined(), "set 2");
}

TEST_F(FocusTest, HeldArrowRepeatsAfterAPause) {
    step();
    InputFrame first = keyPress(Key::Down);
    first.press(Key::Down);  // pressed and still held at the end of the tick
    step(first);
    EXPECT_EQ(focused(), &column[1]->object());
    for (int i = 0; i < 20; ++i) step(holding(Key::Down));  // a third of a second: too soon
    EXPECT_EQ(focused(), &column[1]->object());
    for (int i = 0; i < 10; ++i) step(holding(Key::Down));
    EXPECT_EQ(focused(), &column[2]->object());
}

TEST_F(FocusTest, PadDpadAndStickMoveAndPadButtonConfirms) {
    step();
    step(padPress(kPadDpadDown));
    EXPECT_EQ(focused(), &column[1]->object());
    InputFrame stick;
    stick.padConnected = true;
    stick.padAxes[static_cast<size_t>(PadAxis::LeftX)] = 0.9f;
    step(stick);
    EXPECT_EQ(focused(), &side->object());
    step(stick);  // still pushed: no second move yet
    EXPECT_EQ(focused(), &side->object());
    stick.padAxes[static_cast<size_t>(PadAxis::LeftX)] = -0.9f;
    step(stick);  // pushed the other way: a fresh edge
    EXPECT_EQ(focused(), &column[1]->object());

    step(padPress(kPadConfirm));
    EXPECT_EQ(probe->joined(), "set 1");
    EXPECT_FALSE(reader->sawReturn);
    EXPECT_FALSE(world->input().padButtonDown(kPadConfirm));
}

TEST_F(FocusTest, EscapeAndPadCancelCallTheScopesCancel) {
    step();
    step(keyPress(Key::Escape));
    EXPECT_EQ(probe->joined(), "cancel");
    EXPECT_FALSE(reader->sawEscape);
    step(padPress(kPadCancel));
    EXPECT_EQ(probe->joined(), "cancel,cancel");
    // A panel with nothing to do on cancel leaves Escape to the game (its own pause key).
    scope->onCancel.clear();
    step(keyPress(Key::Escape));
    EXPECT_TRUE(reader->sawEscape);
}

TEST_F(FocusTest, FocusedSliderTakesLeftAndRight) {
    Object& vol = box("Volume", {200, 700}, {400, 40}, panel);
    Slider& s = vol.add<Slider>();
    s.interactable = true;
    s.value = 0.5f;
    s.step = 0.25f;
    s.onChanged = {call("CLICK")};
    scope->firstSelected = vol.ref();
    step();
    EXPECT_EQ(focused(), &vol);
    step(keyPress(Key::Right));
    EXPECT_FLOAT_EQ(s.value, 0.75f);
    step(keyPress(Key::Right));
    step(keyPress(Key::Right));  // clamps at the top
    EXPECT_FLOAT_EQ(s.value, 1.0f);
    EXPECT_EQ(probe->joined(), "click,click");
    step(keyPress(Key::Up));  // Up still moves focus off the bar
    EXPECT_EQ(focused(), &column[2]->object());
}

TEST_F(FocusTest, SubPanelTakesFocusAndClosingItReturnsToWhereItWas) {
    step();
    step(keyPress(Key::Down));
    Object& sub = box("Confirm", {0, 0}, {1920, 1080});  // drawn after the pause panel: on top
    sub.add<FocusScope>();
    Button& yes = box("Yes", {800, 500}, {300, 120}, &sub).add<Button>();
    column[0]->interactable = false;
    step();
    EXPECT_EQ(focused(), &yes.object());
    sub.setActive(false);
    step();
    EXPECT_EQ(focused(), &column[1]->object());
    step(keyPress(Key::Up));  // an inert button is skipped
    EXPECT_EQ(focused(), &column[1]->object());
}

TEST_F(FocusTest, FocusedButtonShowsAGoldOutlineExceptAfterATouch) {
    auto goldQuads = [&] {
        DrawList d = draw();
        return std::count_if(d.screen.begin(), d.screen.end(),
                             [](const DrawQuad& q) { return q.tint == ui_colors::kGold; });
    };
    step();
    EXPECT_EQ(goldQuads(), 4);
    step(pointers(
        {ptr(PointerEvent::Kind::Down, 1, 10, 10), ptr(PointerEvent::Kind::Up, 1, 10, 10)}));
    EXPECT_EQ(goldQuads(), 0);
}

}  // namespace
}  // namespace eng::test
