// Ra's fight on a real world: what each mode chooses and how the budget turns one mode into the
// other, the carrier that ends with the descent and the slam that follows, the homing sun, the
// first death and the two rises into the second stage with its refill, the platforms and their
// collapse, the victory that only the second death brings, and the quest's clock.
#include <set>

#include "combat/enemy_stats.h"
#include "ra_fixture.h"

namespace game::test {
namespace {

struct RaFight : RaFixture {
    // The actions that `tries` loop steps start from this set-up.
    std::set<int> choices(float d, float timer, int used, int budget, int tries = 150) {
        return drawChoices(d, timer, [&] { return currentAttack(); }, {.tries = tries, .each = [&] {
            boss->setBudget(used, budget);
            if (boss->Fly) heroAt(d);
        }});
    }
};

TEST_F(RaFight, EachModeChoosesItsOwnAttacksAndSpendsItsBudget) {
    begin();
    using S = std::set<int>;
    // On foot: near after one wait, the middle band after 1.75 waits; beyond both he walks on.
    EXPECT_EQ(choices(20, 1.05f, 0, 3), (S{A::kRays, A::kTyphoons, A::kBigRay, A::kFan}));
    EXPECT_EQ(choices(70, 1.05f, 0, 3), S{});
    EXPECT_EQ(choices(70, 1.8f, 0, 3), (S{A::kRays, A::kTyphoons, A::kBigRay, A::kFan}));
    EXPECT_EQ(choices(150, 5, 0, 3), S{});
    EXPECT_EQ(choices(20, 1.05f, 3, 3), S{A::kTakeOff});
    EXPECT_EQ(choices(150, 5, 3, 3), S{});  // a spent budget still needs the hero in a band
    // Every started attack counts.
    boss->setBudget(0, 3);
    readyToChoose(20, 1.05f);
    step();
    EXPECT_EQ(boss->flyAttacks(), 1);

    takeOff();
    ASSERT_TRUE(boss->Fly);
    EXPECT_EQ(boss->flyBudget(), 2);
    EXPECT_EQ(boss->flyAttacks(), 0);
    // In flight: within 80, the strafe where the fan was; a spent budget descends, never takes
    // off again.
    EXPECT_EQ(choices(60, 1.05f, 0, 2), (S{A::kRays, A::kStrafe, A::kTyphoons, A::kBigRay}));
    EXPECT_EQ(choices(120, 5, 0, 2), S{});
    EXPECT_EQ(choices(60, 1.05f, 2, 2), S{A::kDescend});
}

TEST_F(RaFight, TheCarrierHoldsHimUpUntilTheDescentWhichEndsInTheSlam) {
    begin();
    boss->setBudget(3, 3);
    readyToChoose(20);
    step();
    ASSERT_TRUE(boss->attacking(A::kTakeOff));
    rb->setVelocity({30, 0});  // a stagger's push on foot does not fly with him
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(rb->velocity().x, 0);
    step();
    event("ATTACK_OFF");
    ASSERT_NE(boss->carrier(), nullptr);
    seconds(1);
    EXPECT_NEAR(by(), kFloorY + 0.5f + kHover, 1);
    EXPECT_EQ(rb->gravityScale, 0);
    // A stun in the air keeps him up (gravity stays 0).
    es->balance = 0;
    swordHit(1);
    ASSERT_TRUE(boss->Stunned);
    seconds(0.5f);
    EXPECT_GT(by(), kFloorY + kHover - 2);
    event("STUNNED_END");

    boss->setBudget(2, 2);
    readyToChoose(30, 1.05f);
    heroAt(30);
    step();
    ASSERT_TRUE(boss->descending());
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(boss->carrier(), nullptr);  // nothing pins his height any more
    EXPECT_FALSE(boss->Fly);
    EXPECT_EQ(boss->flyBudget(), 3);
    seconds(1.5f);
    EXPECT_LT(by(), kFloorY + 2);
    EXPECT_TRUE(boss->attacking(A::kSlam));
    EXPECT_EQ(countLive("BlastRow"), 1);
    EXPECT_EQ(played("SlamSound"), 1);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown || boss->attacking(A::kBackDash));
}

TEST_F(RaFight, TheSunComesAtTwoThirdsAndOneThirdAndBurstsAtTheHero) {
    begin();
    hitTo(0.6f);
    readyToChoose(150, 0.3f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    event("ATTACK_ACTION", 0);
    eng::Object* sun = findLive("Sun");
    ASSERT_NE(sun, nullptr);
    auto* homing = sun->get<LinkToObjects>()->Obj_1->get<RaLightballUlt>();
    ASSERT_NE(homing, nullptr);
    // It follows a hero who runs.
    for (int i = 0; i < 400 && !homing->exploded(); ++i) {
        hero->setPosition(eng::Vec2{hero->position().x + 0.3f, kFloorY});
        step();
    }
    ASSERT_TRUE(homing->exploded());
    EXPECT_EQ(played("SunBurst"), 1);
    eng::Vec3 at = homing->object().position();
    seconds(0.5f);
    EXPECT_EQ(homing->object().position().x, at.x);  // burst, it stays
    event("ATTACK_OFF");
}

// A hit from above two thirds to below one third leaves only the second sun.
TEST_F(RaFight, AHitPastBothMarksGivesOneSun) {
    begin();
    hitTo(0.3f);
    readyToChoose(150, 0.3f);
    step();
    EXPECT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(1));
    event("ATTACK_OFF");
    readyToChoose(150, 0.3f);
    step();
    EXPECT_FALSE(boss->attacking(A::kUltimate));
}

// The revival from either mode: on foot he takes off first, in flight he rises at once. Hits do
// nothing meanwhile; the refill is full health and balance, stage 2, the platforms' colliders,
// the marker; no star is set.
TEST_F(RaFight, TheFirstDeathRisesIntoTheSecondStage) {
    for (int mode = 0; mode < 3; ++mode) {  // on foot, in flight, on his way down
        SCOPED_TRACE(mode);
        newWorld();
        build();
        begin();
        if (mode >= 1) takeOff();
        if (mode == 2) {
            boss->setBudget(2, 2);
            readyToChoose(30, 1.05f);
            heroAt(30);
            step();
            event("ATTACK_ACTION", 0);
            step(2);
        }
        es->balance = 10;
        kill();
        ASSERT_TRUE(boss->Dead);
        EXPECT_FALSE(ls->star_1);
        EXPECT_FALSE(es->HealthBar->object().activeSelf());
        swordHit();
        EXPECT_LE(es->health, 0);
        event("DEAD_ST_1");
        if (mode != 1) {
            ASSERT_TRUE(boss->attacking(A::kTakeOff));
            event("ATTACK_ACTION", 0);
            EXPECT_TRUE(boss->Fly);
            event("ATTACK_OFF");
        }
        ASSERT_TRUE(boss->secondRise());
        EXPECT_FALSE(boss->Dead);
        EXPECT_TRUE(anim->getBool("ToStage_2"));
        event("ATTACK_ACTION", 0);
        EXPECT_TRUE(platforms->get<eng::Animator>()->enabled());
        event("ATTACK_ACTION", 1);
        EXPECT_TRUE(light->get<eng::Animator>()->enabled());
        swordHit();
        EXPECT_LE(es->health, 0);
        event("ATTACK_OFF");
        EXPECT_EQ(boss->stage, 2);
        EXPECT_EQ(es->health, es->maxHealth);
        EXPECT_EQ(es->balance, es->maxBalance);
        EXPECT_TRUE(es->HealthBar->object().activeSelf());
        EXPECT_TRUE(marker->activeSelf());
        EXPECT_TRUE(platformCollider->get<eng::BoxCollider2D>()->enabled());
        EXPECT_TRUE(boss->cooldown);
        EXPECT_FALSE(ls->star_1);
        EXPECT_FALSE(boss->secondRise());
        EXPECT_FALSE(boss->ultimateUsed(0) || boss->ultimateUsed(1));
    }
}

struct RaStage2 : RaFight {
    void toStage2() {
        begin();
        takeOff();
        kill();
        event("DEAD_ST_1");
        event("ATTACK_ACTION", 0);
        event("ATTACK_ACTION", 1);
        event("ATTACK_OFF");
        ASSERT_EQ(boss->stage, 2);
    }
};

TEST_F(RaStage2, HeHoversOverTheMarkerAndNeverLands) {
    toStage2();
    heroAt(20);
    seconds(10);  // the carrier's lifetime, then the gap closes at its own size per second
    // Over the floor the hero stands on, kAboveMarker up; a jump does not lift the marker.
    EXPECT_NEAR(by(), kFloorY + A::kAboveMarker, 1.5f);
    // A shove on his body (the hero jumping into him from below) is spent, not kept at gravity
    // 0: kept, it would hold him as high over the marker as it was fast, out of the hero's reach.
    rb->setVelocity({8, 40});
    seconds(3);
    EXPECT_NEAR(by(), kFloorY + A::kAboveMarker, 1.5f);
    float markerY = marker->position().y;
    hc->OnGround = false;
    hero->setPosition(eng::Vec2{hero->position().x, kFloorY + 30});
    step();
    EXPECT_EQ(marker->position().y, markerY);
    hc->OnGround = true;
    // A spent budget no longer descends: the flying choice goes on.
    std::set<int> seen = choices(40, 1.8f, 5, 2);
    EXPECT_FALSE(seen.count(A::kDescend));
    EXPECT_TRUE(seen.count(A::kStrafe));
    EXPECT_FALSE(seen.count(A::kCollapse));  // the hero stands on no platform
}

TEST_F(RaStage2, TheCollapseTakesThePlatformUnderTheHero) {
    toStage2();
    boss->setCurrentPlatform(platforms);
    std::set<int> seen;
    for (int i = 0; i < 150 && !seen.count(A::kCollapse); ++i) {
        readyToChoose(40, 1.8f);
        heroAt(40);
        step();
        if (int a = currentAttack()) seen.insert(a);
    }
    ASSERT_TRUE(boss->attacking(A::kCollapse));
    EXPECT_EQ(boss->pendingCollapse(), platforms);
    // A reaction before its event drops it.
    boss->StopAction();
    EXPECT_EQ(boss->pendingCollapse(), nullptr);
    platforms->get<eng::Animator>()->setEnabled(false);
    boss->ATTACK(A::kCollapse);
    event("ATTACK_ACTION", 0);
    EXPECT_TRUE(platforms->get<eng::Animator>()->enabled());
    EXPECT_EQ(boss->pendingCollapse(), nullptr);
}

TEST_F(RaStage2, OnlyTheSecondDeathWinsAndTheQuestNeedsTwoMinutesAfterTheLight) {
    for (bool lasts : {false, true}) {
        SCOPED_TRACE(lasts);
        newWorld();
        build();
        toStage2();
        seconds(1);
        EXPECT_FALSE(boss->questClockOn());  // the light has not climbed yet
        light->setPosition(eng::Vec2{0, kFloorY + 1000});
        step();
        ASSERT_TRUE(boss->questClockOn());
        EXPECT_TRUE(light->get<eng::Animator>()->getBool("Stop"));
        seconds(lasts ? 121 : 60);
        hc->DamageTaken = true;  // keeps him from choosing while the clock runs
        kill();
        ASSERT_TRUE(boss->Dead);
        EXPECT_TRUE(ls->star_1);
        EXPECT_FALSE(ls->timerOn);
        EXPECT_EQ(ls->star_4, lasts);
        // The clock stops at his death: no star lights after the fight is decided.
        float clock = boss->questClock();
        seconds(70);
        EXPECT_EQ(boss->questClock(), clock);
        EXPECT_EQ(star->interactable, lasts);
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The strafe runs backward until the wall behind him; where its trigger is missed it ends as
// far from the anchor as that wall stands, never carrying him out of the arena.
TEST_F(RaFight, TheStrafeEndsAtTheWallBehindHimEvenWithoutItsTrigger) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger);
        newWorld();
        build();
        if (!trigger) world->destroy(findLive("LeftEdge"));
        begin();
        takeOff();
        heroAt(20);  // near the middle: he faces the hero (right) and runs to the left
        boss->ATTACK(A::kStrafe);
        event("ATTACK_ACTION", 0);
        ASSERT_TRUE(boss->rotateRight);
        event("ATTACK_ACTION", 1);
        event("ATTACK_ACTION", 2);
        for (int i = 0; i < 60 * 12 && boss->attacking(A::kStrafe); ++i) step();
        EXPECT_TRUE(boss->attacking(A::kStrafeEnd));
        EXPECT_FALSE(boss->strafing());
        EXPECT_GT(bossObj->position().x, -kWallX - 5);
        EXPECT_GT(countLive("VolleyBall"), 0);
    }
}

}  // namespace
}  // namespace game::test
