// The fireball turret: its range and period, and that only its own fireball parried back puts
// it out.
#include "combat/turret/dragon_head.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

// The tests read the turret through its animator: "Shot" tells that a countdown ran out, "Dead"
// that it was put out. The fireball itself comes from SHOT_FIREBALL, which the tests call
// directly.
struct TurretTest : UtilityFixture {
    DragonHead* head = nullptr;
    eng::Animator* anim = nullptr;

    void SetUp() override {
        makeHero({0, 0});
        eng::Object& h = world->create("DragonHead");
        h.setPosition(eng::Vec2{300, 20});
        auto& box = h.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {10, 10};
        anim = &h.add<eng::Animator>();
        addParams(*anim, {{"Shot", eng::ParamKind::Trigger}, {"Dead", eng::ParamKind::Bool}});
        head = &h.add<DragonHead>();
        head->hero = hero->ref();
        head->fireball = makeTemplate("Fireball").ref();
        head->fireballDestr = makeTemplate("HeadBreak", false).ref();
        eng::Object& spawn = world->create("FireballSpawn", &h);
        spawn.setLocalPosition({-6, 0, 0});
        head->firballSpawn = spawn.ref();
    }
    // Ticks until the "Shot" trigger is seen (and clears it); -1 if never within `limit`.
    int ticksToShot(int limit) {
        // The trigger is cleared once seen, so a second call counts from the previous shot and
        // returns the period.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (anim->isTriggerSet("Shot")) {
                anim->resetTrigger("Shot");
                return i;
            }
        }
        return -1;
    }
    // Tag and box are the same for each missile made here, which leaves the name as the thing that
    // decides whether the turret reacts.
    eng::Object& missile(const std::string& name, eng::Vec2 at) {
        eng::Object& m = world->create(name);
        m.setTag("Missile");
        m.setPosition(at);
        auto& box = m.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {3, 3};
        return m;
    }
};

// At 60 ticks a second, 60 is the first second and 240 the four that follow. A distance of exactly
// 225 still counts as in range.
TEST_F(TurretTest, FirstShotOneSecondInThenEveryFour) {
    hero->setPosition(eng::Vec2{300 - 225, 0});  // exactly at the edge of its range
    EXPECT_NEAR(ticksToShot(600), 60, 1);
    EXPECT_NEAR(ticksToShot(600), 240, 1);
}

TEST_F(TurretTest, NoCountdownWhileTheHeroIsFarToItsLeft) {
    hero->setPosition(eng::Vec2{300 - 226, 0});
    EXPECT_EQ(ticksToShot(600), -1);
    hero->setPosition(eng::Vec2{900, 0});  // anywhere to its right counts
    // The hero is now 600 away, far beyond 225, yet on the right. The full 60 ticks show that the
    // long wait before did not advance the countdown.
    EXPECT_NEAR(ticksToShot(600), 60, 1);
}

TEST_F(TurretTest, ShotEventSpawnsAnArmedFireballAtTheSpawnPoint) {
    head->SHOT_FIREBALL();
    auto balls = copiesOf("Fireball");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->get<EnemyDamage>()->hero.get(), hero);
    // The turret stands at x 300 and its spawn point 6 to the left, giving 294.
    EXPECT_NEAR(balls[0]->position().x, 294, 1e-4);
}

TEST_F(TurretTest, OnlyItsOwnParriedFireballPutsItOut) {
    // The second name begins with the right one and goes on by a letter, so a match on the prefix
    // alone would fail here.
    for (const char* other : {"Fireball", "DragonHeadFireballParryX", "SwordWave"}) {
        SCOPED_TRACE(other);
        eng::ObjectRef m = missile(other, {300, 20}).ref();
        step(2);
        EXPECT_TRUE(head->enabled());
        EXPECT_TRUE(m);
        world->destroy(m.get());
        step();
    }
    eng::ObjectRef own = missile("DragonHeadFireballParry", {300, 20}).ref();
    step(2);
    EXPECT_FALSE(head->enabled());
    EXPECT_FALSE(own);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_EQ(copiesOf("HeadBreak").size(), 1u);
    // Out for good: no countdown, and a late clip event fires nothing.
    hero->setPosition(eng::Vec2{300, 0});
    // The hero stands at the turret's own x, so the silence cannot be put down to range.
    EXPECT_EQ(ticksToShot(600), -1);
    // A direct call still runs on a disabled component, so the method itself has to refuse once
    // the turret is out.
    head->SHOT_FIREBALL();
    EXPECT_TRUE(copiesOf("Fireball").empty());
}

}  // namespace
}  // namespace game::test
