// Landing locks through the real ground sensor, the thrown hero's late lock, teleports and
// the start-up placement.
#include "hero_fixture.h"

namespace game::test {
namespace {

// Each test builds a hero with the HeroFixture, brings about one way of landing, locking or
// teleporting, and reads the outcome from the controller's flags and the animator's parameters.
// The landing table lets the real ground sensor set the lock, while the other tests call the
// controller's event methods by hand. Ticks matter throughout, because a lock that depends on the
// ground or on time changes only as the world is stepped. Tests that use the settings store fill
// it before building, since the hero reads it as he starts.
struct LandCase {
    const char* name;
    bool jumpAttack;
    bool plunge;
    float fallSpeed;   // downward speed given at the start, units/s
    float expectLock;  // 0: no lock
};
void PrintTo(const LandCase& c, std::ostream* os) { *os << c.name; }

// Serves both the table test and the plain ones below; only the TEST_P body may call GetParam, as
// a TEST_F test has no parameter.
class Landing : public HeroFixture, public ::testing::WithParamInterface<LandCase> {};

TEST_P(Landing, LocksByHowTheHeroCameDown) {
    const LandCase& c = GetParam();
    build(0, false, 30);
    hc->OnGround = false;
    hc->attackJump = c.jumpAttack;
    hc->attackJumpVelocity = c.plunge;
    if (c.plunge) hc->attackStrongJumpVelocity = 60;  // slower than a locking fall
    rb->setVelocity({0, -c.fallSpeed});
    // Stops on the very tick that finds the ground, so the lock is read as the landing set it; the
    // cap of 120 ticks turns a hero who never lands into a failure.
    for (int i = 0; i < 120 && !hc->OnGround; ++i) tick();
    ASSERT_TRUE(hc->OnGround);
    EXPECT_EQ(hc->sneakLock, c.expectLock != 0);
    if (c.expectLock != 0) {
        EXPECT_FLOAT_EQ(anim->getFloat("SneakType"), c.expectLock);
    }
    EXPECT_FALSE(hc->attackJump) << "a landing ends the jump attack";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Landing,
    ::testing::Values(LandCase{"plain_slow_fall", false, false, 0, 0},
                      LandCase{"plain_fast_fall", false, false, 250, 1},
                      LandCase{"light_jump_attack", true, false, 0, 6},
                      LandCase{"plunge_even_when_slow", true, true, 0, 2}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Landing, AThrownHeroStillLyingAfterHalfASecondGetsTheHardLanding) {
    build();
    // The two waits straddle the half second: 0.45 s is too early, and 0.45 + 0.1 = 0.55 s is past
    // it.
    hc->DMG_TAKEN(2, 0, 0);
    ticksFor(0.45f);
    EXPECT_FALSE(hc->sneakLock);
    ticksFor(0.1f);
    EXPECT_TRUE(hc->sneakLock);
    EXPECT_FLOAT_EQ(anim->getFloat("SneakType"), 1);
    EXPECT_FALSE(hc->DamageTaken);
}

TEST_F(Landing, LeavingTheGroundEndsALockButNotTheLedgeClimb) {
    build();
    hc->SNEAK_LOCK(1);
    hc->OnGround = false;
    tick();
    EXPECT_TRUE(hc->OnGround) << "the feet still touch the ground";
    hc->SNEAK_LOCK(5);
    EXPECT_TRUE(A::CLIFF(*hc));
    // Object and body are moved together so that they agree on the new height before the next
    // tick.
    hero->setPosition(eng::Vec3(0, 60, 0));
    rb->teleport({0, 60});
    tick(2);
    EXPECT_FALSE(hc->OnGround);
    EXPECT_TRUE(hc->sneakLock) << "the ledge climb survives the air";
    hc->SNEAK_LOCK_END();
    hc->SNEAK_LOCK(1);
    tick();
    EXPECT_FALSE(hc->sneakLock);
}

TEST_F(Landing, ALockOfAnUnknownKindIsRefusedRatherThanNeverEnding) {
    build();
    press(eng::Key::K);
    ASSERT_TRUE(hc->attack);
    // A refused kind must leave the state wholly alone, so the swing started above is checked
    // after the loop as well.
    for (int kind : {0, 9, -1}) {
        hc->SNEAK_LOCK(kind);
        EXPECT_FALSE(hc->sneakLock) << kind;
    }
    EXPECT_TRUE(hc->attack) << "the running swing goes on";
}

TEST_F(Landing, TeleportEndsEveryActionAndLocks) {
    build(0, true);
    hc->ControlOn = true;
    hc->LockAnim = false;
    frame.press(eng::Key::K);
    tick();
    frame.release(eng::Key::K);
    ASSERT_TRUE(hc->attack);
    hc->TELEPORT();
    EXPECT_FALSE(hc->attack);
    EXPECT_TRUE(hc->LockAnim && hc->teleport);
    EXPECT_TRUE(anim->getBool("Teleport"));
    EXPECT_TRUE(A::rollCD(*hc));
    hc->TELEPORT_OFF();
    EXPECT_TRUE(anim->getBool("Idle"));
    EXPECT_FALSE(anim->getBool("Teleport"));
    // The second half of the arrival: TELEPORT_OFF has switched the animation back to idle, and
    // this call releases the teleport flag and the animation lock.
    hc->START_TELEPORT_OFF();
    EXPECT_FALSE(hc->teleport);
    EXPECT_TRUE(hc->ControlOn) << "the hub hands control back";
    EXPECT_FALSE(hc->LockAnim);
}

TEST_F(Landing, HubStartUpTeleportsInWithoutASavedPlace) {
    useStore();
    build(5, true);
    EXPECT_TRUE(hc->teleport);
    EXPECT_FALSE(hc->ControlOn);
}

TEST_F(Landing, HubStartUpStandsAtTheSavedX) {
    auto& s = useStore();
    s.setInt("LoadPosType", 1);
    s.setFloat("LoadPosX", 42);
    build(5, true);
    EXPECT_FALSE(hc->teleport);
    EXPECT_NEAR(hero->position().x, 42, 1e-3);
}

TEST_F(Landing, CameraShakeEndsAfterItsTime) {
    build();
    // The second argument is the duration: the shake is still on after 0.45 s and over after 0.55
    // s, well past the 0.3 of the first.
    hc->CAMSHAKE(0.3f, 0.5f);
    ticksFor(0.45f);
    EXPECT_TRUE(A::camShake(*hc));
    ticksFor(0.1f);
    EXPECT_FALSE(A::camShake(*hc));
}

}  // namespace
}  // namespace game::test
