// The animation-event relays: aimed missiles, the two-ball volley and facing the hero.
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

// Spawn hangs 2 ahead of Aim on its local z axis, so turning Aim swings the spawn point round with
// it. Aim sits at the thrower's (0, 40), exactly above the hero at x 0, which is the case the
// first test needs.
struct RelaysTest : UtilityFixture {
    eng::Object* missile = nullptr;
    playSoundEvent* relay = nullptr;
    eng::Object* aim = nullptr;
    eng::Object* spawn = nullptr;

    void SetUp() override {
        makeHero({0, 0});
        missile = &makeTemplate("Bolt");
        // The speed of 30 and the lifetime of 9 differ from the values the tests expect after an
        // override (150 and 3), so an override cannot go unnoticed.
        missile->add<ObjectMove>().speedX = 30;
        missile->add<ObjDestroy>().timeToDestroy = 9;
        eng::Object& thrower = world->create("Thrower");
        thrower.setPosition(eng::Vec2{0, 40});
        aim = &world->create("Aim", &thrower);
        spawn = &world->create("Spawn", aim);
        spawn->setLocalPosition({0, 0, 2});
        relay = &thrower.add<playSoundEvent>();
        relay->hero = hero->ref();
        relay->Missile = missile->ref();
        relay->MissileSpawn = spawn->ref();
        relay->MissileSpawnParent = aim->ref();
    }
};

TEST_F(RelaysTest, AimStraightAboveTheHeroIsNudgedAsideAndStillAims) {
    relay->InstMissile();
    EXPECT_NEAR(aim->position().x, 0.1f, 1e-5);
    EXPECT_NEAR(aim->position().y, 40, 1e-5);
    // Aimed at the hero's centre (0, 11): almost straight down.
    eng::Vec3 fwd = aim->forward();
    // From (0.1, 40) to (0, 11) is 29 down and 0.1 across, so the unit vector's y is very close to
    // -1.
    EXPECT_LT(fwd.y, -0.99f);
    auto copies = copiesOf("Bolt");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->get<EnemyDamage>()->hero.get(), hero);
}

// The limit itself does not count: 100 keeps the template's 30, as 0 does, and 150 replaces it.
TEST_F(RelaysTest, MissileSpeedOverridesTheTemplateOnlyAbove100) {
    for (auto [speed, expected] : {std::pair{100.0f, 30.0f}, {0.0f, 30.0f}, {150.0f, 150.0f}}) {
        SCOPED_TRACE(speed);
        relay->MissileSpeed = speed;
        relay->InstMissile();
        auto copies = copiesOf("Bolt");
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies.back()->get<ObjectMove>()->speedX, expected);
        for (auto* c : copies) world->destroy(c);
        step();
    }
}

TEST_F(RelaysTest, NoSoundVariantDoesNotAim) {
    relay->InstMissileNoSound();
    // InstMissile would have moved Aim to x 0.1 from this same position, so an x of exactly 0
    // shows that the aiming step was left out.
    EXPECT_EQ(aim->position().x, 0);
    EXPECT_EQ(copiesOf("Bolt").size(), 1u);
}

TEST_F(RelaysTest, UltBallsTakeBothRotationsAndThreeSecondsOfLife) {
    eng::Object& second = world->create("Second");
    second.setEuler({0, 0, 45});
    relay->MissileSpawn_3 = second.ref();
    relay->AmmitUltBall();
    auto copies = copiesOf("Bolt");
    ASSERT_EQ(copies.size(), 2u);
    // A quaternion and its negative describe the same rotation, so equal rotations give a dot
    // product of 1 or -1; hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(copies[0]->rotation(), spawn->rotation())), 1, 1e-5);
    EXPECT_NEAR(std::fabs(glm::dot(copies[1]->rotation(), second.rotation())), 1, 1e-5);
    for (auto* c : copies) {
        EXPECT_EQ(c->get<ObjDestroy>()->timeToDestroy, 3);
        EXPECT_EQ(c->get<EnemyDamage>()->hero.get(), hero);
    }
}

TEST_F(RelaysTest, ObjRotFacesTheHeroAndKeepsItsFacingAtEqualX) {
    eng::Object& ref = world->create("Ref");
    relay->RotObject = ref.ref();
    eng::Object& self = relay->object();
    struct Case {
        float refX;
        float facing;
    };
    // Hero at x 0: right of -5, left of 5, level with 0 (facing stays as it was).
    for (Case c : {Case{-5, 0}, Case{5, 180}, Case{0, 180}}) {
        SCOPED_TRACE(c.refX);
        ref.setPosition(eng::Vec2{c.refX, 0});
        relay->ObjRot();
        EXPECT_NEAR(self.euler().y, c.facing, 1e-3);
    }
}

}  // namespace
}  // namespace game::test
