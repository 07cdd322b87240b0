// The hero's input and action state machine: the buffered press, the run flags, the stamina
// gate and the easy-difficulty cancel, all through real key presses and ticks.
#include "hero_fixture.h"
#include "hero/hero_hooks.h"

namespace game::test {
namespace {

using eng::Key;

// --- the buffered press ------------------------------------------------------------------

enum class Outcome { Nothing, RollAttack, Jump, Attack };

struct BufferCase {
    const char* name;
    bool windowOpen;          // the roll clip's DELAY_READY has fired before the presses
    // Pressed one after another, each held for two ticks and let go before the next, so the order
    // in the list is the order in which they are stored.
    std::vector<Key> presses; // during the roll
    Outcome expect;           // once the roll has ended
};
void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.name; }

class BufferedPress : public HeroFixture, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(BufferedPress, RunsOnlyTheLastPressOfTheWindow) {
    const BufferCase& c = GetParam();
    build();
    press(Key::LeftShift);
    ASSERT_TRUE(hc->roll);
    // Stands in for the roll clip's event. The row that skips it shows that earlier presses are
    // dropped and not kept for later.
    if (c.windowOpen) hc->DELAY_READY();
    for (Key k : c.presses) {
        press(k);
        tick();
        letGo(k);
    }
    EXPECT_TRUE(hc->roll) << "presses in the lock start nothing at once";
    // Long enough for the roll to run out and the stored action to start, yet short enough that a
    // jump is still rising when its upward speed is checked.
    ticksFor(0.75f);
    ASSERT_FALSE(hc->roll);
    EXPECT_EQ(hc->attRoll, c.expect == Outcome::RollAttack);
    EXPECT_EQ(!hc->OnGround && rb->velocity().y > 0, c.expect == Outcome::Jump);
    EXPECT_EQ(hc->attack, c.expect == Outcome::Attack);
    // Running the stored action must also empty the store, or it would start again after the next
    // lock.
    EXPECT_FALSE(hc->DelayAction);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BufferedPress,
    ::testing::Values(BufferCase{"before_ready_lost", false, {Key::K}, Outcome::Nothing},
                      BufferCase{"attack_in_roll_is_roll_attack", true, {Key::K}, Outcome::RollAttack},
                      BufferCase{"last_press_wins", true, {Key::K, Key::Space}, Outcome::Jump},
                      BufferCase{"last_press_wins_other_way", true, {Key::Space, Key::K},
                                 Outcome::RollAttack}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BufferedPress, BufferedRollIgnoresTheRollCooldownADirectOneDoesNot) {
    build();
    press(Key::K);  // a swing locks
    ASSERT_TRUE(hc->attack && hc->LockAnim);
    letGo(Key::K);
    // Forced on, then the swing is ended, so that the cool-down is the only thing left that can
    // refuse the direct roll.
    A::rollCD(*hc) = true;
    hc->ATTACk_END();
    press(Key::LeftShift);
    EXPECT_FALSE(hc->roll) << "a direct roll waits for the cool-down";
    letGo(Key::LeftShift);

    press(Key::K);
    letGo(Key::K);
    hc->DELAY_READY();
    // Forced on once more right before the press, so that the stored roll faces the same cool-down
    // that refused the direct one.
    A::rollCD(*hc) = true;
    press(Key::LeftShift);
    EXPECT_FALSE(hc->roll);
    EXPECT_TRUE(hc->DelayAction);
    hc->ATTACk_END();
    // Ending the swing only frees the hero; the stored roll starts on the tick after it.
    tick();
    EXPECT_TRUE(hc->roll) << "the stored roll starts despite the cool-down";
}

TEST_F(BufferedPress, StoredAttackBecomesPlainAttackAfterAHit) {
    build();
    press(Key::LeftShift);
    hc->DELAY_READY();
    hc->DELAY_ACTION(4);  // as an attack pressed in the roll
    hc->DMG_TAKEN(0, 0, 0);
    // The hit drops what was stored; a number stored while hurt turns from roll attack into a
    // plain attack and waits until the hurt state is over.
    EXPECT_FALSE(hc->DelayAction);
    // The hit closed the window too, so it is opened again by hand to let a number be stored while
    // he is hurt.
    hc->DelActIsReady = true;
    hc->DELAY_ACTION(4);
    tick(3);
    // The 4 has become 1 while waiting, and three ticks have not started it: the number changes
    // during the hurt state, the action waits for its end.
    EXPECT_EQ(hc->delActNumber, 1);
    EXPECT_FALSE(hc->attack);
    hc->DMG_TAKEN_END();
    tick();
    EXPECT_TRUE(hc->attack);
    EXPECT_FALSE(hc->attRoll);
}

// --- run flags ---------------------------------------------------------------------------

struct RunCase {
    const char* name;
    Key first, second;   // held in this order
    int expectDir;       // -1 left, 0 standing, +1 right
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunFlags : public HeroFixture, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunFlags, BothDirectionsHeld) {
    const RunCase& c = GetParam();
    build();
    hold(c.first);
    // Two ticks between the keys make sure that the first is already running him when the second
    // arrives; the result depends on that order.
    tick(2);
    hold(c.second);
    tick(2);
    const float x0 = hero->position().x;
    tick(30);
    const float dx = hero->position().x - x0;
    if (c.expectDir == 0) {
        EXPECT_NEAR(dx, 0, 1e-3);
        EXPECT_TRUE(anim->getBool("Idle"));
    } else {
        // 30 ticks are half a second, so the distance is half his speed. With a speed of 100 that
        // would be 50 units, give or take 0.5.
        EXPECT_NEAR(dx, c.expectDir * hc->speed * 0.5f, 0.5f);
        EXPECT_TRUE(anim->getBool("Run"));
    }
    // Letting go of the first key leaves the second in charge at once.
    letGo(c.first);
    tick(2);
    const float x1 = hero->position().x;
    tick(30);
    const float towardSecond = c.second == Key::D ? 1.0f : -1.0f;
    EXPECT_NEAR(hero->position().x - x1, towardSecond * hc->speed * 0.5f, 0.5f);
}

// The two orders do not mirror each other: left pressed over right stops him, while right pressed
// over left changes nothing. One row cannot stand in for the other.
INSTANTIATE_TEST_SUITE_P(Table, RunFlags,
                         ::testing::Values(RunCase{"right_then_left_stands", Key::D, Key::A, 0},
                                           RunCase{"left_then_right_runs_left", Key::A, Key::D, -1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(RunFlags, AnAxisRestingAtExactlyHalfDoesNotRun) {
    build();
    // Binds the axis to pad axis 0 with no keys, so the pad value alone moves him.
    world->input().bindAxis({"Horizontal", {}, {}, 0});
    frame.padConnected = true;
    frame.padAxes[0] = 0.5f;
    tick();
    // The test depends on the value arriving unscaled. If the input altered 0.5 on the way,
    // standing still would say nothing about the limit.
    ASSERT_FLOAT_EQ(world->input().axis("Horizontal"), 0.5f);
    const float x0 = hero->position().x;
    tick(20);
    EXPECT_NEAR(hero->position().x, x0, 1e-3);
    frame.padAxes[0] = 0.6f;
    tick(20);
    EXPECT_GT(hero->position().x, x0 + 5);
}

// --- the stamina gate --------------------------------------------------------------------

struct StaminaCase {
    const char* name;
    Key key;
    float stamina;
    bool starts;
};
void PrintTo(const StaminaCase& c, std::ostream* os) { *os << c.name; }

class StaminaGate : public HeroFixture, public ::testing::WithParamInterface<StaminaCase> {};

TEST_P(StaminaGate, ZeroRefusesWithThePopUpAnyPositiveAmountStarts) {
    const StaminaCase& c = GetParam();
    build();
    hs->stamina = c.stamina;
    hs->staminaChange(0, true, 0);  // the regeneration waits: the gate sees this value
    press(c.key);
    // Each key has its own sign of having started: the attack flag, the roll flag, or, for a jump,
    // having left the ground.
    const bool started = c.key == Key::K ? hc->attack : c.key == Key::LeftShift ? hc->roll
                                                                                : !hc->OnGround;
    EXPECT_EQ(started, c.starts);
    // Counts live copies and skips the template, so a refused press must show exactly one pop-up
    // and an accepted one none.
    EXPECT_EQ(copiesOf("StaminaLowPopup"), c.starts ? 0 : 1);
    EXPECT_GE(hs->stamina, 0) << "a price above what is left empties the bar, no further";
}

// The gate asks only whether anything is left, not whether the price can be paid: a roll starts
// with 3 even though it costs more.
INSTANTIATE_TEST_SUITE_P(
    Table, StaminaGate,
    ::testing::Values(StaminaCase{"attack_at_zero", Key::K, 0, false},
                      StaminaCase{"attack_at_a_little", Key::K, 0.5f, true},
                      StaminaCase{"roll_at_zero", Key::LeftShift, 0, false},
                      StaminaCase{"roll_below_its_price", Key::LeftShift, 3, true},
                      StaminaCase{"jump_at_zero", Key::Space, 0, false},
                      StaminaCase{"jump_below_its_price", Key::Space, 1, true}),
    [](const auto& i) { return std::string(i.param.name); });

// --- the easy-difficulty cancel ----------------------------------------------------------

struct CancelCase {
    const char* name;
    int difficulty;   // -1: key absent (easy), 0 easy, 1 standard
    Key during;       // pressed during a ground swing
    bool cancels;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class EasyCancel : public HeroFixture, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(EasyCancel, OnlyEasyCutsAGroundSwingShort) {
    const CancelCase& c = GetParam();
    // At -1 the world gets no store at all, which must behave like a stored 0.
    if (c.difficulty >= 0) useStore().setInt("Difficulty", c.difficulty);
    build();
    press(Key::K);
    letGo(Key::K);
    ASSERT_TRUE(hc->attack && hc->LockAnim);
    // K has been let go, but the swing still locks him, so this press either cuts it short or is
    // refused.
    press(c.during);
    const bool started = c.during == Key::LeftShift ? hc->roll : !hc->OnGround;
    EXPECT_EQ(started, c.cancels);
    EXPECT_EQ(hc->attack, !c.cancels);
    // Only binds the rows that cancel; where the swing goes on, the animator's "Attack" may have
    // either value.
    EXPECT_FALSE(anim->getBool("Attack") && c.cancels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EasyCancel,
    ::testing::Values(CancelCase{"absent_key_is_easy_roll", -1, Key::LeftShift, true},
                      CancelCase{"easy_jump", 0, Key::Space, true},
                      CancelCase{"standard_roll_refused", 1, Key::LeftShift, false},
                      CancelCase{"standard_jump_refused", 1, Key::Space, false}),
    [](const auto& i) { return std::string(i.param.name); });

// No store is attached, so the difficulty is easy and the refusal comes from the roll itself.
TEST_F(EasyCancel, ARollIsNotCancelledByAJumpEvenOnEasy) {
    build();
    press(Key::LeftShift);
    ASSERT_TRUE(hc->roll);
    press(Key::Space);
    EXPECT_TRUE(hc->OnGround);
    EXPECT_TRUE(hc->roll);
}

// --- reversed control --------------------------------------------------------------------

TEST_F(EasyCancel, ReversedControlSwapsActionsAndKeepsOneEffectCopy) {
    build();
    eng::Object& fx = world->create("ReverseFx", &world->templateRoot());
    hc->ControlReverseObj = &fx;
    hc->CONTROL_REVERSE();
    // The second call while the first still runs must not add another effect.
    hc->CONTROL_REVERSE();
    EXPECT_EQ(copiesOf("ReverseFx"), 1);
    press(Key::K);  // the attack key rolls
    EXPECT_TRUE(hc->roll);
    EXPECT_FALSE(hc->attack);
    // The fixture sets the duration to 2 s, so 2.1 s is just past it. The effect is counted one
    // tick after the flag is checked.
    ticksFor(2.1f);
    EXPECT_FALSE(hc->ControlReverse);
    tick();
    EXPECT_EQ(copiesOf("ReverseFx"), 0);
}

// --- the jump that fails a quest --------------------------------------------------------

class QuestWatcher : public eng::ComponentOf<QuestWatcher>, public JumpQuestHook {
public:
    int fails = 0;
    // Counts the calls instead of keeping a flag, so a jump reported twice would fail the test as
    // well.
    void QUEST_FAIL() override { ++fails; }
};

TEST_F(EasyCancel, EveryJumpReportsToTheQuestButADropThroughAPlatformDoesNot) {
    build();
    eng::Object& boss = world->create("Boss");
    auto& watcher = boss.add<QuestWatcher>();
    // The controller reports a failed quest through this object, on which the watcher is a
    // component. It must be set before the first press, or the drop would go unreported for the
    // wrong reason.
    hc->Ammit = &boss;
    hc->OnPlatform = true;
    hold(Key::S);
    press(Key::Space);
    letGo(Key::S);
    letGo(Key::Space);
    EXPECT_TRUE(hc->OnPlatDown);
    EXPECT_EQ(watcher.fails, 0);
    EXPECT_FLOAT_EQ(hs->stamina, 100) << "a drop costs nothing";
    // Puts him back on his feet by hand instead of waiting out the drop.
    hc->OnGround = true;
    hc->OnPlatform = false;
    tick();
    // Cleared so that a cool-down left from the drop cannot refuse the second press. Space was let
    // go earlier, so this press counts as a new one.
    A::jumpCD(*hc) = false;
    press(Key::Space);
    EXPECT_FALSE(hc->OnGround);
    EXPECT_EQ(watcher.fails, 1);
}

}  // namespace
}  // namespace game::test
