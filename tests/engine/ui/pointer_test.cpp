// Fingers and the mouse on buttons: each finger by itself, holds that end on lift, slide-off,
// focus loss and removal, and taps shorter than a tick.
#include "ui_fixture.h"

namespace eng::test {
namespace {

using K = PointerEvent::Kind;

struct PointerTest : UiFixture {
    Button* left = nullptr;
    Button* right = nullptr;
    PointerTest() {
        // The move arrows of the frame: two round buttons low on the left.
        left = &button("Left", {60, 900}, {140, 140});
        right = &button("Right", {240, 900}, {140, 140});
        right->onPress = {call("SET")};
        right->onPress[0].arg = {ArgKind::Int, 2, 0, {}, {}};
        right->onRelease = {};
        right->onClick = {};
    }
};

TEST_F(PointerTest, HoldLastsWhileTheFingerStaysAndEndsOnSlideOff) {
    step(pointers({ptr(K::Down, 7, 130, 970)}));
    EXPECT_TRUE(left->isHeld());
    EXPECT_EQ(probe->joined(), "press");
    step(pointers({ptr(K::Move, 7, 150, 990)}));  // wobbling inside
    step();
    EXPECT_TRUE(left->isHeld());
    step(pointers({ptr(K::Move, 7, 700, 500)}));  // slid far off
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(probe->joined(), "press,release");  // no click: it was not let go over the button
    step(pointers({ptr(K::Up, 7, 700, 500)}));
    EXPECT_EQ(probe->joined(), "press,release");
}

TEST_F(PointerTest, TwoFingersOnTwoButtonsAreIndependent) {
    step(pointers({ptr(K::Down, 1, 130, 970), ptr(K::Down, 2, 310, 970)}));
    EXPECT_TRUE(left->isHeld());
    EXPECT_TRUE(right->isHeld());
    step(pointers({ptr(K::Up, 2, 310, 970)}));
    EXPECT_TRUE(left->isHeld());
    EXPECT_FALSE(right->isHeld());
    // The other finger moving about does not touch the first one's hold.
    step(pointers(
        {ptr(K::Down, 3, 1000, 300), ptr(K::Move, 3, 1100, 300), ptr(K::Up, 3, 1100, 300)}));
    EXPECT_TRUE(left->isHeld());
    EXPECT_EQ(probe->joined(), "press,set 2");
}

TEST_F(PointerTest, TwoFingersOnOneButtonHoldUntilBothLift) {
    step(pointers({ptr(K::Down, 1, 100, 950), ptr(K::Down, 2, 160, 1000)}));
    step(pointers({ptr(K::Up, 1, 100, 950)}));
    EXPECT_TRUE(left->isHeld());
    step(pointers({ptr(K::Up, 2, 160, 1000)}));
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(probe->joined(), "press,release,click");
}

TEST_F(PointerTest, FocusLossReleasesEveryHoldWithoutClicking) {
    step(pointers({ptr(K::Down, 1, 130, 970), ptr(K::Down, PointerEvent::kMouse, 310, 970)}));
    InputFrame lost;
    lost.focusLost = true;
    step(lost);
    EXPECT_FALSE(left->isHeld());
    EXPECT_FALSE(right->isHeld());
    EXPECT_EQ(probe->joined(), "press,set 2,release");
    step(pointers({ptr(K::Up, 1, 130, 970)}));  // the lift arrives after the focus came back
    EXPECT_EQ(probe->joined(), "press,set 2,release");
}

TEST_F(PointerTest, TapShorterThanATickClicksOnceAndCountsAsHeldThatTick) {
    bool heldInUpdate = false;
    struct Watch : ComponentOf<Watch> {
        Button* b = nullptr;
        bool* seen = nullptr;
        void update() override { *seen = *seen || b->isHeld(); }
    };
    Watch& w = world->create("Watch").add<Watch>();
    w.b = left;
    w.seen = &heldInUpdate;
    step();
    step(pointers({ptr(K::Down, 4, 130, 970), ptr(K::Up, 4, 130, 970)}));
    EXPECT_EQ(probe->joined(), "press,release,click");
    EXPECT_TRUE(heldInUpdate);  // the hero's update still sees the short press
    step();
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(probe->joined(), "press,release,click");
}

TEST_F(PointerTest, HoldEndsWhenTheButtonIsHiddenOrDestroyed) {
    step(pointers({ptr(K::Down, 1, 130, 970)}));
    left->object().setActive(false);
    step();
    EXPECT_EQ(probe->joined(), "press,release");
    probe->log.clear();
    step(pointers({ptr(K::Down, 2, 310, 970)}));
    right->onRelease = {call("RELEASE")};
    world->destroy(&right->object());
    step();
    EXPECT_EQ(probe->joined(), "set 2,release");
}

TEST_F(PointerTest, TouchAreaGrowsToAMinimumAndOverlapsGoToTheNearerButton) {
    // A small close button in a corner: 40x40 art, still a tenth of the screen to touch.
    Button& small = button("Close", {1800, 40}, {40, 40});
    small.onClick = {call("CANCEL")};
    small.onPress = small.onRelease = {};
    step(pointers({ptr(K::Down, 1, 1800 - 30, 40 + 20), ptr(K::Up, 1, 1800 - 30, 40 + 20)}));
    EXPECT_EQ(probe->joined(), "cancel");
    // Between the two arrows (40 px gap, both grown by 30 px of padding) both areas hold the
    // touch and the nearer centre takes it.
    left->hitPadding = right->hitPadding = 30;
    probe->log.clear();
    step(pointers({ptr(K::Down, 1, 215, 970)}));  // 85 px from Left's centre, 95 from Right's
    EXPECT_TRUE(left->isHeld());
    EXPECT_FALSE(right->isHeld());
    step(pointers({ptr(K::Up, 1, 205, 970), ptr(K::Down, 2, 241, 970)}));
    EXPECT_TRUE(right->isHeld());
}

TEST_F(PointerTest, FingerGlidingOntoAHoldButtonTakesIt) {
    step(pointers({ptr(K::Down, 1, 130, 970)}));
    step(pointers({ptr(K::Move, 1, 310, 970)}));  // thumb slides from Left onto Right
    EXPECT_FALSE(left->isHeld());
    EXPECT_TRUE(right->isHeld());
}

TEST_F(PointerTest, HitTestUsesTheLayoutThatWasDrawn) {
    // A pause button anchored top-right; drawn at 21:9 into a 1260x540 drawable while the
    // window reports 2520x1080 pixels (a high-density screen).
    Object& o = box("Pause", {0, 0}, {108, 108});
    Rect& r = *o.get<Rect>();
    r.setAnchors({1, 0}, {1, 0});
    r.pivot = {1, 0};
    r.setPosSize({-40, 40}, {108, 108});
    o.add<Image>();
    Button& pause = o.add<Button>();
    pause.onClick = {call("CLICK")};
    screenW = 1260;
    screenH = 540;
    DrawList d = draw();
    ASSERT_FALSE(d.screen.empty());
    // Find the drawn corner and touch just inside it, in window pixels (twice the drawable).
    auto nodes = ui->layout(*world, 1260, 540);
    auto it = std::find_if(nodes.begin(), nodes.end(), [&](auto& n) { return n.obj == &o; });
    ASSERT_NE(it, nodes.end());
    Vec2 touch = it->box.center() * 2.0f;
    InputFrame f = pointers({ptr(K::Down, 1, touch.x, touch.y), ptr(K::Up, 1, touch.x, touch.y)});
    f.screenW = 2520;
    f.screenH = 1080;
    world->input().latch(f);
    world->tick();
    EXPECT_EQ(probe->joined(), "click");
}

TEST_F(PointerTest, ModalPanelAndBackdropKeepPointersFromWidgetsBeneath) {
    Object& panel = box("Pause", {0, 0}, {1920, 1080});
    Image& backdrop = panel.add<Image>();
    backdrop.blocksPointer = true;
    step(pointers({ptr(K::Down, 1, 130, 970)}));
    EXPECT_FALSE(left->isHeld());
    backdrop.blocksPointer = false;
    panel.add<FocusScope>();  // modal by default
    step(pointers({ptr(K::Up, 1, 130, 970), ptr(K::Down, 2, 130, 970)}));
    EXPECT_FALSE(left->isHeld());
    panel.setActive(false);
    step(pointers({ptr(K::Up, 2, 130, 970), ptr(K::Down, 3, 130, 970)}));
    EXPECT_TRUE(left->isHeld());
}

TEST_F(PointerTest, TouchOnlyButtonsShowAfterATouchAndHideAfterKeysOrMouse) {
    left->object().add<TouchOnly>();
    auto leftShown = [&] {
        auto nodes = ui->layout(*world, screenW, screenH);
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](auto& n) { return n.obj == &left->object(); });
    };
    step();
    EXPECT_FALSE(leftShown());  // keyboard until told otherwise
    step(pointers({ptr(K::Down, 1, 130, 970)}));
    EXPECT_TRUE(leftShown());
    EXPECT_TRUE(left->isHeld());  // the very first touch already lands on it
    step(keyPress(Key::A));
    EXPECT_FALSE(leftShown());
    EXPECT_FALSE(left->isHeld());  // hidden under the finger: released
    step(pointers({ptr(K::Down, 5, 1000, 500)}));
    EXPECT_TRUE(leftShown());
    step(pointers({ptr(K::Down, PointerEvent::kMouse, 1000, 500)}));
    EXPECT_FALSE(leftShown());
}

// A modal panel (pause, the end of a fight) keeps pointers from everything beneath it, so the
// touch controls go while it is open and come back as it closes; a panel that is not modal
// leaves them.
TEST_F(PointerTest, TouchOnlyButtonsGoWhileAModalPanelIsOpen) {
    left->object().add<TouchOnly>();
    Object& panel = box("Panel", {600, 300}, {600, 400});
    FocusScope& scope = panel.add<FocusScope>();
    Button& resume = button("Resume", {700, 400}, {300, 90}, &panel);
    resume.interactable = true;
    scope.firstSelected = &resume.object();
    panel.setActive(false);
    auto leftShown = [&] {
        auto nodes = ui->layout(*world, screenW, screenH);
        return std::any_of(nodes.begin(), nodes.end(),
                           [&](auto& n) { return n.obj == &left->object(); });
    };
    step(pointers({ptr(K::Down, 1, 1000, 100), ptr(K::Up, 1, 1000, 100)}));
    EXPECT_TRUE(leftShown());
    panel.setActive(true);
    step();
    EXPECT_FALSE(leftShown());
    step(pointers({ptr(K::Down, 2, 130, 970)}));
    EXPECT_FALSE(left->isHeld()) << "a hidden touch button took a finger";
    step(pointers({ptr(K::Up, 2, 130, 970)}));
    scope.modal = false;
    step();
    EXPECT_TRUE(leftShown());
    scope.modal = true;
    step();
    EXPECT_FALSE(leftShown());
    panel.setActive(false);
    step();
    EXPECT_TRUE(leftShown());
    step(pointers({ptr(K::Down, 3, 130, 970)}));
    EXPECT_TRUE(left->isHeld());
}

TEST_F(PointerTest, DraggingASettingsBarSetsItsValue) {
    Object& bar = box("Music", {600, 500}, {400, 20});  // thin art, a finger-high grip
    Slider& s = bar.add<Slider>();
    s.interactable = true;
    s.maxValue = 10;
    s.onChanged = {call("CLICK")};
    step(pointers({ptr(K::Down, 1, 700, 540)}));  // 30 px below the art: still on the grip
    EXPECT_FLOAT_EQ(s.value, 2.5f);
    step(pointers({ptr(K::Move, 1, 900, 700), ptr(K::Move, 1, 1200, 700)}));  // far off: still held
    EXPECT_FLOAT_EQ(s.value, 10.0f);
    step(pointers({ptr(K::Up, 1, 1200, 700), ptr(K::Move, 1, 600, 510)}));
    EXPECT_FLOAT_EQ(s.value, 10.0f);
    EXPECT_EQ(probe->joined(), "click,click,click");
}

TEST_F(PointerTest, TimeScaleZeroStillTakesInputAndAnimates) {
    world->time().timeScale = 0;
    Object& bar = box("Bar", {600, 40}, {800, 30});
    Slider& s = bar.add<Slider>();
    Object& trail = world->create("Trail", &bar);
    Rect& tr = trail.add<Rect>();
    tr.setAnchors({0, 0}, {1, 1});
    s.trail = trail.ref();
    s.trailDelay = 0.1f;
    s.trailSpeed = 1.0f;
    step();
    step(pointers({ptr(K::Down, 1, 130, 970), ptr(K::Up, 1, 130, 970)}));
    EXPECT_EQ(probe->joined(), "press,release,click");
    s.value = 0.4f;
    step();
    EXPECT_FLOAT_EQ(tr.anchorMax.x, 1.0f);  // the trail holds a moment
    for (int i = 0; i < 60; ++i) step();
    EXPECT_FLOAT_EQ(tr.anchorMax.x, 0.4f);  // ...then catches up, with game time frozen
    EXPECT_EQ(world->time().time, 0.0);
    // The pressed tint fades in over unscaled time too.
    left->fadeTime = 0.05f;
    step(pointers({ptr(K::Down, 2, 130, 970)}));
    for (int i = 0; i < 20; ++i) step();
    EXPECT_NEAR(left->tint().r, left->pressedColor.r, 1e-3f);
}

}  // namespace
}  // namespace eng::test
