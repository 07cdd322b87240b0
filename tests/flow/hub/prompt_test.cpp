// The interaction prompt: one open at a time per slot, closed while the hero is busy, and a
// confirm press (key, pad or touch) that acts without also reaching the hero.
#include "flow/portal/help_trigger.h"
#include "hub_fixture.h"

namespace game::test {
namespace {

using eng::Key;

struct Prompt : HubFixture {};

TEST_F(Prompt, OpensInsideTheTriggerAndClosesOutside) {
    build();
    auto& s = weaponStand("shield_stand", 0, 600, nullptr);
    begin();
    EXPECT_FALSE(shown(s.InterfaceInCavnas));

    walkTo(0);
    EXPECT_TRUE(shown(s.InterfaceInCavnas));
    EXPECT_EQ(hs->interfaceOpen.get(), s.InterfaceInCavnas.get());

    walkTo(kAway);
    EXPECT_FALSE(shown(s.InterfaceInCavnas));
    EXPECT_FALSE(hs->interfaceOpen);
}

TEST_F(Prompt, TwoTouchedStandsShowOnePanelAndLeavingOneLeavesTheOtherWorking) {
    build();
    auto& a = weaponStand("a", 0, 600, nullptr);
    auto& b = weaponStand("b", 20, 600, nullptr);
    begin();
    walkTo(10);  // inside both triggers
    const int open = shown(a.InterfaceInCavnas) + shown(b.InterfaceInCavnas);
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(a.promptOpen() || b.promptOpen());

    // Out of a's trigger, still in b's: b's prompt is the open one and its slot is b's.
    walkTo(30);
    EXPECT_FALSE(shown(a.InterfaceInCavnas));
    EXPECT_TRUE(b.promptOpen());
}

TEST_F(Prompt, AHelpPanelAndAShopPromptUseTheirOwnSlotsAndShowTogether) {
    build();
    auto& s = weaponStand("stand", 0, 600, nullptr);
    eng::Object& sign = triggerAt("Sign", 10);
    auto& help = sign.add<HelpTrigger>();
    help.hero = hero;
    help.InterfaceInCavnas = &panel("Help");
    begin();
    walkTo(5);
    EXPECT_TRUE(s.promptOpen());
    EXPECT_TRUE(help.promptOpen());
    EXPECT_EQ(hs->helpOpen.get(), help.InterfaceInCavnas.get());
    EXPECT_EQ(hs->interfaceOpen.get(), s.InterfaceInCavnas.get());
}

// A busy hero (locked or without control) sees no prompt, and a confirm does nothing.
struct BusyCase {
    const char* name;
    bool lock, control;
};
struct BusyHero : Prompt, ::testing::WithParamInterface<BusyCase> {};

TEST_P(BusyHero, ClosesThePromptAndIgnoresTheConfirm) {
    store().setInt("Gold", 1000);
    build();
    auto& s = weaponStand("shield_stand", 0, 600, shield);
    begin();
    walkTo(0);
    ASSERT_TRUE(s.promptOpen());
    hc->LockAnim = GetParam().lock;
    hc->ControlOn = GetParam().control;
    tick(2);
    EXPECT_FALSE(shown(s.InterfaceInCavnas));
    press(Key::Return);
    EXPECT_FALSE(s.isBuyed);
    EXPECT_EQ(hs->gold, 1000);
}

INSTANTIATE_TEST_SUITE_P(Table, BusyHero,
                         ::testing::Values(BusyCase{"animation_lock", true, true},
                                           BusyCase{"no_control", false, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The confirm by Return, pad 0 or the panel's touch button buys, and the hero does not jump,
// even when his jump is bound to Return.
enum class Confirm { Return, ReturnAsJumpKey, Pad0, Touch };
struct ConfirmCase {
    const char* name;
    Confirm how;
};
struct ConfirmPress : Prompt, ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmPress, ActsOnceAndTheHeroDoesNotJump) {
    store().setInt("Gold", 1000);
    build();
    auto& s = weaponStand("shield_stand", 0, 600, shield);
    begin();
    walkTo(0);
    tick(10);  // settled on the floor
    ASSERT_TRUE(s.promptOpen());
    ASSERT_TRUE(hc->OnGround);
    switch (GetParam().how) {
        case Confirm::Return: press(Key::Return); break;
        case Confirm::ReturnAsJumpKey:
            hc->jumpButton = Key::Return;
            press(Key::Return);
            break;
        case Confirm::Pad0: padPress(eng::kPadConfirm); break;
        case Confirm::Touch:
            s.CONFIRM();
            tick();
            break;
    }
    EXPECT_TRUE(s.isBuyed);
    EXPECT_EQ(hs->gold, 400);
    tick(3);
    EXPECT_LT(rb->velocity().y, 1.0f) << "the confirm press made the hero jump";
    EXPECT_TRUE(hc->OnGround);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfirmPress,
                         ::testing::Values(ConfirmCase{"return_key", Confirm::Return},
                                           ConfirmCase{"return_bound_to_jump", Confirm::ReturnAsJumpKey},
                                           ConfirmCase{"pad_0", Confirm::Pad0},
                                           ConfirmCase{"touch", Confirm::Touch}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Prompt, TheTouchConfirmOfAClosedPromptDoesNothing) {
    store().setInt("Gold", 1000);
    build();
    auto& s = weaponStand("shield_stand", 0, 600, shield);
    begin();
    s.CONFIRM();
    tick();
    EXPECT_FALSE(s.isBuyed);
    EXPECT_EQ(hs->gold, 1000);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(Prompt, AnOpenHelpPanelLeavesTheConfirmToTheStandBesideIt) {
    store().setInt("Gold", 1000);
    build();
    eng::Object& sign = triggerAt("Sign", 10);
    auto& help = sign.add<HelpTrigger>();
    help.hero = hero;
    help.InterfaceInCavnas = &panel("Help");
    auto& s = weaponStand("shield_stand", 0, 600, shield);
    begin();
    walkTo(5);
    ASSERT_TRUE(help.promptOpen());
    press(eng::Key::Return);
    EXPECT_TRUE(s.isBuyed);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// An open panel of the overlay (the pause, say) takes Return first: the stand behind it does
// not buy.
TEST_F(Prompt, AnOpenOverlayPanelKeepsTheConfirmFromTheStand) {
    store().setInt("Gold", 1000);
    build();
    auto& s = weaponStand("shield_stand", 0, 600, shield);
    eng::Object& pausePanel = widgetObject("Pause", *canvas);
    pausePanel.add<eng::FocusScope>();
    widgetObject("Resume", pausePanel).add<eng::Button>();
    pausePanel.setActive(false);
    begin();
    walkTo(0);
    ASSERT_TRUE(s.promptOpen());
    pausePanel.setActive(true);
    tick();
    press(eng::Key::Return);
    EXPECT_FALSE(s.isBuyed);
    EXPECT_EQ(hs->gold, 1000);
}

}  // namespace
}  // namespace game::test
