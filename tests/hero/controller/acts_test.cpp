// What the hero is doing, as the quests that an action of his fails read it: each row plays
// one action through the keys and the clip events of a real hero, and names every act seen
// while it runs (and only those).
#include <functional>

#include "hero_fixture.h"

namespace game::test {
namespace {

using Key = eng::Key;

// The union of every act the table checks, used to ask whether he is doing anything at all. An act
// added to the game belongs both here and in the list that the table test loops over, or the rows
// stay silent about it.
HeroActs all() {
    return HeroAct::Jump | HeroAct::Item | HeroAct::Roll | HeroAct::ParryOrBlock |
           HeroAct::LightAttack | HeroAct::GroundAttack | HeroAct::RollAttack;
}

struct ActCase {
    const char* name;
    // Written to the animator before the action starts. The same key press can count differently
    // by it: L is a parry at 1 but no act at 5.
    float weaponKind;  // the float "WeaponType" while he acts
    std::function<void(HeroFixture&)> act;  // plays the action, over several ticks
    // An empty set is a real expectation: none of the seven acts may show up at any watched tick.
    HeroActs expected;
};
void PrintTo(const ActCase& c, std::ostream* os) { *os << c.name; }

class Acts : public HeroFixture, public ::testing::WithParamInterface<ActCase> {
public:
    // Only ever added to, never cleared, so an act that ended long ago still counts. Each test
    // gets a fresh fixture and so starts from an empty set.
    HeroActs seen;
    // Ticks, adding up the acts seen after each.
    void watch(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            tick();
            // Sampled after the tick, so an act that begins and ends between two samples goes
            // unnoticed. press() ticks without sampling, which is why the rows watch before they
            // fire the event that ends an action.
            seen = seen | hc->acts();
        }
    }
};

TEST_P(Acts, EachActionShowsItsActsAndNoOthers) {
    const ActCase& c = GetParam();
    build();
    hs->Item_1 = 1;
    hs->item_1_Number = 2;
    anim->setFloat("WeaponType", c.weaponKind);
    // Without this, an act left over from the start-up would be counted as one the action caused.
    ASSERT_TRUE(hc->acts().empty());
    c.act(*this);
    // Compared one act at a time in both directions, so a missing act and an unwanted one both
    // fail, and the message gives the bit concerned.
    for (HeroAct a : {HeroAct::Jump, HeroAct::Item, HeroAct::Roll, HeroAct::ParryOrBlock,
                      HeroAct::LightAttack, HeroAct::GroundAttack, HeroAct::RollAttack})
        EXPECT_EQ(seen.any(a), c.expected.any(a)) << "act bit " << static_cast<unsigned>(a);
    // Over and back on his feet, he is doing nothing.
    ticksFor(2);
    EXPECT_FALSE(hc->doing(all()));
}

// A plain test on the parameterized fixture: it has no row, so GetParam() must not be called here.
TEST_F(Acts, AJumpEndsWhenHeLandsSoALaterFallIsNone) {
    build();
    press(Key::Space);
    ASSERT_TRUE(hc->doing(HeroAct::Jump));
    // The limit of 120 ticks, two seconds, turns a hero who never lands into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 120 && !hc->OnGround; ++i) tick();
    ASSERT_TRUE(hc->OnGround);
    // In the air again, but not by a jump of his (thrown up, or the floor gone under him).
    rb->teleport({hero->position().x, hero->position().y + 60});
    tick(3);
    ASSERT_FALSE(hc->OnGround);
    EXPECT_FALSE(hc->doing(HeroAct::Jump));
}

// The rows are typed on the base fixture but need watch(). The cast is unchecked and holds because
// the rows are run only by the Acts test, which passes itself.
Acts& self(HeroFixture& f) { return static_cast<Acts&>(f); }

INSTANTIATE_TEST_SUITE_P(
    Table, Acts,
    ::testing::Values(
        ActCase{"jump", 1,
                [](HeroFixture& f) {
                    f.press(Key::Space);
                    self(f).watch(90);
                },
                HeroAct::Jump},
        ActCase{"drop_through_a_platform_is_no_jump", 1,
                [](HeroFixture& f) {
                    // Set by hand, since the scene has plain ground only. S goes down before Space
                    // so that both are held on the tick that reads the jump.
                    f.hc->OnPlatform = true;
                    f.hold(Key::S);
                    f.press(Key::Space);
                    f.letGo(Key::S);
                    self(f).watch(30);
                },
                HeroActs{}},
        ActCase{"item", 1,
                [](HeroFixture& f) {
                    f.press(Key::Num1);
                    self(f).watch(5);
                    f.hc->ITEM_USE_END();
                },
                HeroAct::Item},
        ActCase{"roll", 1,
                [](HeroFixture& f) {
                    f.press(Key::LeftShift);
                    self(f).watch(60);
                },
                HeroAct::Roll},
        ActCase{"roll_attack_out_of_a_roll", 1,
                [](HeroFixture& f) {
                    f.press(Key::LeftShift);
                    // Opens the window for stored presses; a K pressed before it would be lost and
                    // the roll would end with no attack.
                    f.hc->DELAY_READY();
                    f.press(Key::K);
                    f.letGo(Key::K);
                    self(f).watch(60);
                    f.hc->ATTACK_ROLL_END();
                },
                HeroAct::Roll | HeroAct::RollAttack},
        ActCase{"sword_parry", 1,
                [](HeroFixture& f) {
                    f.press(Key::L);
                    self(f).watch(5);
                    f.hc->PARRY_END();
                },
                HeroAct::ParryOrBlock},
        ActCase{"rod_skill_is_no_parry", 5,
                [](HeroFixture& f) {
                    f.press(Key::L);
                    self(f).watch(5);
                    f.hc->PARRY_END();
                },
                HeroActs{}},
        ActCase{"shield_raised_is_no_block", 3,
                [](HeroFixture& f) {
                    f.hold(Key::L);
                    f.press(Key::L);
                    self(f).watch(5);
                    f.letGo(Key::L);
                    self(f).watch(2);
                },
                HeroActs{}},
        ActCase{"a_blow_on_the_shield_is_a_block", 3,
                [](HeroFixture& f) {
                    f.hold(Key::L);
                    f.press(Key::L);
                    // The cost of 5 leaves stamina over from a full bar of 100, so this is a held
                    // block and not a guard break, which would leave "WeaponType" at 3.
                    f.hc->ENEMY_PARRIED(false, 5);  // sets "WeaponType" 7
                    self(f).watch(3);
                    f.hc->BLOCK_END();
                    f.letGo(Key::L);
                    f.hc->SNEAK_LOCK_END();
                    self(f).watch(2);
                },
                HeroAct::ParryOrBlock},
        ActCase{"light_swing_let_go", 1,
                [](HeroFixture& f) {
                    f.press(Key::K);
                    f.hc->ATTACK_READY();
                    // Letting go after ATTACK_READY and before any STRONG_ATTACK is what makes the
                    // swing light; the next row differs by holding on until STRONG_ATTACK has
                    // fired.
                    f.letGo(Key::K);
                    self(f).watch(5);
                    f.hc->ATTACk_END();
                },
                HeroAct::GroundAttack | HeroAct::LightAttack},
        ActCase{"strong_swing_held", 1,
                [](HeroFixture& f) {
                    f.hold(Key::K);
                    f.press(Key::K);
                    f.hc->ATTACK_READY();
                    self(f).watch(2);
                    f.hc->STRONG_ATTACK();
                    f.letGo(Key::K);
                    self(f).watch(5);
                    f.hc->ATTACk_END();
                },
                HeroActs(HeroAct::GroundAttack)},
        ActCase{"light_jump_attack", 1,
                [](HeroFixture& f) {
                    f.press(Key::Space);
                    // Five ticks put him in the air before K, so the same swing must show as a
                    // light attack without GroundAttack.
                    self(f).watch(5);
                    f.press(Key::K);
                    f.hc->ATTACK_READY();
                    f.letGo(Key::K);
                    self(f).watch(5);
                    f.hc->ATTACK_JUMP_END();
                    self(f).watch(90);
                },
                HeroAct::Jump | HeroAct::LightAttack}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::test
