// Garm's fight at a small gate with real physics: his choices by distance, run type and gate;
// the wall rule and the run types' switches; the dash's traps, the leap's bursts and the back
// jump with its landings (one that never leaves the floor too); the gate at 2/3 and 1/3 and its
// clock; the lunge's parry stagger; the quest that counts only the gate's missiles; his death,
// which closes the gate and ends what he loosed.
#include <cmath>
#include <set>

#include "garm_fixture.h"

namespace game::test {
namespace {

struct GarmFight : GarmFixture {};

struct ChoiceRow {
    const char* name;
    float d;
    float timer;  // in waits of 1 s
    int type;
    bool gate;
    std::set<int> attacks;  // empty: none is chosen
};

TEST_F(GarmFight, ChoicesByDistanceRunTypeAndGate) {
    using T = GarmController;
    const ChoiceRow rows[] = {
        {"walking near, waited", 30, 1.0f, T::kWalk, false, {1, 2, 3}},
        {"walking near, left", -44, 1.0f, T::kWalk, false, {1, 2, 3}},
        {"walking near, still waiting", 30, 0.9f, T::kWalk, false, {}},
        {"charging near after a third", 30, 0.34f, T::kCharge, false, {1, 3}},
        {"charging near, too soon", 30, 0.3f, T::kCharge, false, {}},
        {"backing off near", 30, 1.2f, T::kBackOff, false, {}},
        {"between near and far", 60, 2, T::kWalk, false, {}},
        {"far after 1.5 waits", 100, 1.5f, T::kWalk, false, {2, 3, 4}},
        {"far while backing off", -120, 1.6f, T::kBackOff, false, {2, 3, 4}},
        {"far, too soon", 100, 1.4f, T::kWalk, false, {}},
        {"far while charging", 100, 1.6f, T::kCharge, false, {}},
        {"beyond the far band", 141, 2, T::kWalk, false, {}},
        {"gate open, walking near", 30, 1.0f, T::kWalk, true, {1}},
        {"gate open, charging near", 30, 0.5f, T::kCharge, true, {1}},
        {"gate open, far", 100, 1.6f, T::kWalk, true, {}},
    };
    begin();
    boss->speed = 0;
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int> chosen =
            drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                        {.tries = 60, .runType = row.type, .each = [&] {
                             boss->attack_5_Open = row.gate;
                             boss->attack_5_Timer = 0;
                         }});
        EXPECT_EQ(chosen, row.attacks);
    }
}

struct WallRow {
    const char* name;
    float x;  // where he stands
    float d;  // the hero, from him
    int type;
    bool runBack;
};

TEST_F(GarmFight, WallRuleStandsWithHisBackToAWallAndBacksAwayFacingOne) {
    using T = GarmController;
    const WallRow rows[] = {
        {"no wall", 0, 100, T::kWalk, true},
        {"left wall behind him", -185, 100, T::kWalk, false},
        {"facing the left wall", -185, -10, T::kBackOff, true},
        {"facing the right wall", 185, 10, T::kBackOff, true},
        {"right wall behind him", 185, -100, T::kWalk, false},
    };
    begin();
    for (const WallRow& row : rows) {
        SCOPED_TRACE(row.name);
        bossObj->setPosition(eng::Vec2{row.x, kFloorY + 0.5f});
        readyToChoose(row.d, 0);
        boss->cooldownDuration = 20;  // no choice, no switch by the wait
        step(3);
        EXPECT_EQ(boss->runType(), row.type);
        EXPECT_EQ(boss->runBack, row.runBack);
    }
    // Backing off with his back to the left wall, he stands: idle, no step back.
    bossObj->setPosition(eng::Vec2{-185, kFloorY + 0.5f});
    readyToChoose(100, 0, T::kBackOff);
    boss->cooldownDuration = 20;
    step(2);
    float x = bx();
    step(30);
    EXPECT_NEAR(bx(), x, 0.01f);
    EXPECT_TRUE(anim->getBool("Idle"));
    EXPECT_FALSE(anim->getBool("Run"));
    // Facing into the right wall with his back-off long over, he still backs away from it and
    // then comes back to strike, rather than standing there for good.
    bossObj->setPosition(eng::Vec2{185, kFloorY + 0.5f});
    readyToChoose(8, 2.5f);
    boss->cooldownDuration = 1;
    step(3);
    EXPECT_EQ(boss->runType(), T::kBackOff);
    const float atWall = bx();
    int struck = 0;
    for (int i = 0; i < 600 && !struck; ++i) {
        step();
        struck = currentAttack();
    }
    EXPECT_LT(bx(), atWall - 1);
    EXPECT_NE(struck, 0);
    // A slide left on his body (a dash's, toward the hero) ends at the edge: facing into the
    // left wall with the hero pressed to it, he still backs away from it rather than being
    // carried back in each time he leaves it, undoing his back-off and his choice every frame.
    rb->friction = 0;  // his body slides as it does in his level
    bossObj->get<eng::BoxCollider2D>()->friction = 0;
    bossObj->setPosition(eng::Vec2{-185, kFloorY + 0.5f});
    readyToChoose(-10, 0, T::kBackOff);
    boss->cooldownDuration = 20;
    rb->setVelocity({-40, 0});
    step(2);
    x = bx();
    seconds(1);
    EXPECT_GT(bx(), x + 0.5f * 0.7f * boss->speed);
    // Away from the walls he backs off at 0.7 x speed while facing the hero.
    bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
    readyToChoose(50, 0, T::kBackOff);
    boss->cooldownDuration = 20;
    step(2);
    x = bx();
    seconds(1);
    EXPECT_NEAR(x - bx(), 0.7f * boss->speed, 1.0f);
    EXPECT_TRUE(boss->rotateRight);
}

TEST_F(GarmFight, RunTypesSwitchByDistanceAndWaitAndTheGateKeepsHimWalking) {
    using T = GarmController;
    begin();
    boss->speed = 0;
    // A back-off ends beyond 155 or after two waits, in a walk or a charge; a walk charges
    // after three waits. While the gate is open, only walks.
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "gate open" : "gate shut");
        std::set<int> afterFar, afterWait;
        for (int i = 0; i < 40; ++i) {
            readyToChoose(160, 0, T::kBackOff);
            boss->cooldownDuration = 20;
            boss->attack_5_Open = open;
            boss->attack_5_Timer = 0;
            step();
            afterFar.insert(boss->runType());
            readyToChoose(150, 2, T::kBackOff);
            boss->attack_5_Open = open;
            boss->attack_5_Timer = 0;
            step();
            afterWait.insert(boss->runType());
        }
        std::set<int> expected =
            open ? std::set<int>{T::kWalk} : std::set<int>{T::kWalk, T::kCharge};
        EXPECT_EQ(afterFar, expected);
        EXPECT_EQ(afterWait, expected);
        readyToChoose(150, 3, T::kWalk);
        boss->attack_5_Open = open;
        boss->attack_5_Timer = 0;
        step();
        EXPECT_EQ(boss->runType(), open ? T::kWalk : T::kCharge);
        EXPECT_EQ(anim->getFloat("RunType"), static_cast<float>(boss->runType()));
    }
    // A hero more than 35 above freezes the walk decision.
    readyToChoose(100, 0, T::kWalk);
    boss->cooldownDuration = 20;
    step();
    EXPECT_TRUE(boss->run);
    hero->setPosition(eng::Vec2{bx() + 10, kFloorY + 40});
    step();
    EXPECT_TRUE(boss->run);
    hero->setPosition(eng::Vec2{bx() + 10, kFloorY + 30});
    step();
    EXPECT_FALSE(boss->run);
}

TEST_F(GarmFight, GateOpensAtTwoThirdsSpitsMarkedMissilesAndClosesOnItsClock) {
    using T = GarmController;
    begin();
    readyToChoose(100, 0);
    boss->cooldownDuration = 20;
    hitTo(0.6f);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_EQ(anim->getFloat("Stage"), 2);
    EXPECT_NEAR(boss->attack_2_SpawnCycle, 0.085f, 1e-5f);
    readyToChoose(100, 0.1f);
    step();
    EXPECT_EQ(currentAttack(), 0);  // not in the loop's first 0.25 s
    seconds(0.2f);
    ASSERT_EQ(currentAttack(), T::kGate);
    EXPECT_TRUE(boss->gateUsed(0));
    event("ATTACK_ACTION", 0);
    EXPECT_TRUE(boss->gateOpen());
    EXPECT_TRUE(gateShown());
    EXPECT_EQ(countLive("SealFront"), 1);
    EXPECT_EQ(countLive("SealBack"), 1);
    seconds(0.45f);
    EXPECT_EQ(countLive("GateMissile"), 0);  // the first only after 0.5 s
    event("ATTACK_OFF");
    EXPECT_EQ(boss->runType(), T::kBackOff);
    // A back-off's wait, doubled while the gate is open.
    EXPECT_GE(boss->cooldownDuration, 2 * 0.8f / 1.6f - 1e-4f);
    EXPECT_LE(boss->cooldownDuration, 2 * 1.8f / 1.6f + 1e-4f);
    seconds(0.4f);
    EXPECT_GE(countLive("GateMissile"), 1);
    world->forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.destroyed() || o.name() != "GateMissile") return;
        EXPECT_TRUE(o.get<EnemyDamage>()->RazaZureMissile);
        EXPECT_TRUE(o.get<EnemyDamage>()->hero == hero);
        EXPECT_NEAR(o.right().x, -1, 1e-4f);  // turned to fly left, out of the gate
    });
    EXPECT_GE(played("GateSpawnSound"), 1);
    seconds(1.3f);  // 2 s after it opened
    EXPECT_FALSE(boss->gateOpen());
    EXPECT_FALSE(gateShown());
    EXPECT_EQ(boss->attack_5_Timer, 0);

    // The 1/3 mark: stage 3 and the gate again, from the loop.
    readyToChoose(100, 0.3f);
    boss->cooldownDuration = 20;
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    step();
    EXPECT_EQ(currentAttack(), T::kGate);
    EXPECT_TRUE(boss->gateUsed(1));
}

TEST_F(GarmFight, AHitPastBothMarksOpensTheGateOnceAndItsClockHoldsItsFloor) {
    using T = GarmController;
    begin();
    readyToChoose(100, 1);
    boss->cooldownDuration = 20;
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
    EXPECT_NEAR(boss->attack_2_SpawnCycle, 0.07f, 1e-5f);
    step();
    ASSERT_EQ(currentAttack(), T::kGate);
    EXPECT_FALSE(boss->gateUsed(0));
    EXPECT_TRUE(boss->gateUsed(1));
    // A duration under 0.5 s still keeps the gate open for 0.5 s.
    boss->attack_5_Duration = 0.2f;
    event("ATTACK_ACTION", 0);
    event("ATTACK_OFF");
    seconds(0.4f);
    EXPECT_TRUE(boss->gateOpen());
    seconds(0.15f);
    EXPECT_FALSE(boss->gateOpen());
    // A second opening while it is open keeps its clock.
    boss->attack_5_Duration = 3;
    boss->ATTACK(T::kGate);
    event("ATTACK_ACTION", 0);
    seconds(1);
    boss->ATTACK(T::kGate);
    event("ATTACK_ACTION", 0);
    EXPECT_GE(boss->attack_5_Timer, 0.99f);
    // Nothing more is due: the loop runs on without a gate.
    event("ATTACK_OFF");
    step(30);
    EXPECT_NE(currentAttack(), T::kGate);
}

TEST_F(GarmFight, HisDeathClosesTheGateAndEndsWhatHeLoosed) {
    using T = GarmController;
    begin();
    boss->speed = 0;
    boss->ATTACK(T::kGate);
    event("ATTACK_ACTION", 0);
    seconds(1.2f);
    boss->StopAction();
    heroAt(30);
    boss->ATTACK(T::kCast);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("CastRight"), 1);
    ASSERT_GE(countLive("GateMissile"), 1);
    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_FALSE(boss->gateOpen());
    EXPECT_FALSE(gateShown());
    step();
    EXPECT_EQ(countLive("GateMissile"), 0);
    EXPECT_EQ(countLive("CastRight"), 0);
    EXPECT_TRUE(ls->star_1);
    seconds(1);
    EXPECT_EQ(countLive("GateMissile"), 0);  // a dead hound's gate spits no more
    event("DEAD_DUST", 0);
    EXPECT_EQ(countLive("StunnedDust"), 1);
    EXPECT_EQ(played("DeadSlamSound"), 1);
}

struct ParryRow {
    const char* name;
    int attack;
    int stage;
    bool leftParry;
    bool parry;  // else a block
    bool staggers;
    float dType;
};

TEST_F(GarmFight, ATrueParryOfHisLungeStaggersHimOutsideHisLastStage) {
    using T = GarmController;
    const ParryRow rows[] = {
        {"lunge parried", T::kLunge, 1, false, true, true, 2},
        {"lunge parried from his left", T::kLunge, 2, true, true, true, 3},
        {"lunge blocked", T::kLunge, 1, false, false, false, 0},
        {"lunge parried in stage 3", T::kLunge, 3, false, true, false, 0},
        {"cast parried", T::kCast, 1, false, true, false, 0},
    };
    for (const ParryRow& row : rows) {
        SCOPED_TRACE(row.name);
        begin();
        heroAt(20);
        boss->stage = row.stage;
        boss->StopAction();
        boss->ATTACK(row.attack);
        event("ATTACK_1_LEFTPARRY", row.leftParry ? 1 : 0);
        anim->setFloat("dType", 0);
        boss->DmgTakenNumber = 0;
        boss->Parried(10, row.parry, 20);
        EXPECT_EQ(boss->DmgTaken, row.staggers);
        EXPECT_EQ(anim->getFloat("dType"), row.dType);
        EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 10);  // kept through the parry stagger
        EXPECT_EQ(boss->attacking(row.attack), !row.staggers);
        boss->DmgTaken = false;
    }
    // A parry that empties his balance stuns him, even in a lunge.
    boss->StopAction();
    boss->stage = 1;
    boss->ATTACK(T::kLunge);
    es->balance = 5;
    boss->Parried(10, true, 20);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->DmgTaken);
}

TEST_F(GarmFight, BalanceDamageDuringTheLeapOrTheGateAddsUpButStaggersOnlyAfter) {
    using T = GarmController;
    begin();
    for (int attack : {T::kLeap, T::kGate}) {
        SCOPED_TRACE(attack);
        boss->StopAction();
        boss->DmgTakenNumber = 0;
        boss->ATTACK(attack);
        swordHit(40);
        swordHit(40);
        EXPECT_FALSE(boss->DmgTaken);
        EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 80);
        boss->StopAction();
        swordHit(1);
        EXPECT_TRUE(boss->DmgTaken);
        event("DMG_TAKEN_END");
        boss->StopAction();
        boss->attack_5_Open = false;
    }
}

TEST_F(GarmFight, TheQuestCountsOnlyTheGatesMissilesParriedBack) {
    using T = GarmController;
    begin();
    boss->speed = 0;
    heroAt(30);
    boss->ATTACK(T::kCast);
    event("ATTACK_ACTION", 0);
    boss->StopAction();
    boss->ATTACK(T::kLeap);
    event("ATTACK_4_MISSILE", 1);
    event("ATTACK_4_MISSILE", 2);
    // None of his own missiles counts; only the gate's are marked.
    world->forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.destroyed()) return;
        if (auto* ed = o.get<EnemyDamage>(); ed && o.name() != "BiteHit") {
            EXPECT_FALSE(ed->RazaZureMissile) << o.name();
        }
    });
    hc->parryMissleNumber = 2;
    step();
    EXPECT_FALSE(star->interactable);
    hc->parryMissleNumber = 3;
    step();
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
    step(10);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
}

TEST_F(GarmFight, AQuestOfNoMissilesIsMetOnTheFirstFrameBeforeTheIntroEnds) {
    boss->NeedParryGateMissiles = 0;
    questLine->setActive(false);
    step();
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 0);  // the quest line hidden: no chime
    EXPECT_FALSE(boss->cooldown);
}

TEST_F(GarmFight, IntroPansOpensTheGateAndFiresSt) {
    seconds(1.7f);
    EXPECT_FALSE(gateShown());
    seconds(0.9f);
    EXPECT_TRUE(gateShown());
    EXPECT_FALSE(boss->gateOpen());  // shown open, but spitting nothing
    EXPECT_FALSE(boss->start_);
    seconds(1.8f);
    EXPECT_TRUE(boss->start_);
    EXPECT_FALSE(boss->cooldown);  // the loop waits for the clip's START_END
    EXPECT_EQ(countLive("GateMissile"), 0);
}

TEST_F(GarmFight, DashLaysTrapsAndStopsDeadAtAWallOrSkidsIntoItsLanding) {
    using T = GarmController;
    for (bool atWall : {false, true}) {
        SCOPED_TRACE(atWall ? "wall ahead" : "open floor");
        newWorld();
        build();
        begin();
        bossObj->setPosition(eng::Vec2{atWall ? 100.0f : -150.0f, kFloorY + 0.5f});
        heroAt(30);
        step();
        boss->ATTACK(T::kDash);
        event("ATTACK_2_RDY_EFFECT");
        EXPECT_EQ(countLive("RdyEffect"), 1);
        event("ATTACK_ACTION", 0);
        EXPECT_FLOAT_EQ(rb->velocity().x, 460);
        EXPECT_EQ(countLive("Trap"), 1);
        float waited = 0;
        while (!boss->grounding && waited < 1) waited += seconds(1.0f / 60);
        ASSERT_TRUE(boss->grounding);
        EXPECT_TRUE(anim->getBool("Grounding"));
        EXPECT_FALSE(boss->attack_2_Move);
        if (atWall) {
            EXPECT_LT(waited, 0.4f);
            EXPECT_FLOAT_EQ(rb->velocity().x, 0);
        } else {
            EXPECT_NEAR(waited, 0.45f, 0.02f);
            EXPECT_FLOAT_EQ(rb->velocity().x, 40);
            EXPECT_GE(countLive("Trap"), 5);  // one at the start and one each 0.1 s
        }
        // The dash's landing always returns to the loop.
        event("ATTACK_OFF");
        EXPECT_TRUE(boss->cooldown);
        EXPECT_FALSE(boss->grounding);
        // Back in the loop the skid is spent: standing near the hero behind him, on a body
        // that slides as it does in his level, he stands still rather than gliding on.
        rb->friction = 0;
        bossObj->get<eng::BoxCollider2D>()->friction = 0;
        heroAt(-20);
        boss->rot();
        boss->setRunType(T::kWalk);
        boss->cooldownDuration = 20;  // no choice, no switch by the wait
        step(2);
        const float x = bx();
        seconds(0.5f);
        EXPECT_NEAR(bx(), x, 0.01f);
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);
    }
}

TEST_F(GarmFight, LeapBurstsAndLandsBackIntoTheLoop) {
    using T = GarmController;
    begin();
    heroAt(100);
    boss->ATTACK(T::kLeap);
    EXPECT_TRUE(boss->attack_4);
    event("ATTACK_ACTION", 0);
    EXPECT_NEAR(rb->velocity().x, 100 / 1.25f + 140, 0.5f);
    EXPECT_FLOAT_EQ(rb->velocity().y, 125);
    event("ATTACK_4_MISSILE", 2);
    event("ATTACK_4_MISSILE", 1);
    eng::Object* down = findLive("BurstDown");
    eng::Object* around = findLive("BurstAround");
    ASSERT_TRUE(down && around);
    EXPECT_NEAR(down->right().y, -1, 1e-4f);  // straight down
    EXPECT_NEAR(around->right().x, std::sqrt(0.5f), 1e-4f);  // down and ahead
    EXPECT_NEAR(around->right().y, -std::sqrt(0.5f), 1e-4f);
    EXPECT_EQ(played("Attack_3_Cast"), 2);
    float waited = 0;
    while (!boss->grounding && waited < 4) waited += seconds(1.0f / 60);
    ASSERT_TRUE(boss->grounding);
    EXPECT_GT(waited, 0.3f);
    EXPECT_FALSE(boss->attack_4);
    EXPECT_FALSE(anim->getBool("Attack_4"));
    EXPECT_EQ(countLive("Smoke"), 4);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(GarmFight, BackJumpsAfterAnAttackAtANearHeroAndLandsEvenWithoutLeavingTheFloor) {
    using T = GarmController;
    begin();
    boss->speed = 0;
    // After a lunge, a cast or the gate, a hero within 60 draws a back jump 45 times in 100.
    int jumps = 0, tries = 200;
    for (int i = 0; i < tries; ++i) {
        readyToChoose(40, 0);
        boss->cooldown = false;
        boss->ATTACK(i % 2 ? T::kLunge : T::kCast);
        event("BACK_JUMP_AFTER");
        jumps += boss->backJump;
    }
    EXPECT_GT(jumps, tries * 30 / 100);
    EXPECT_LT(jumps, tries * 60 / 100);
    for (int i = 0; i < 40; ++i) {
        readyToChoose(61, 0);
        boss->cooldown = false;
        boss->ATTACK(T::kLunge);
        event("BACK_JUMP_AFTER");
        EXPECT_FALSE(boss->backJump);
        boss->ATTACK(T::kDash);  // not after the dash
        event("BACK_JUMP_AFTER");
        EXPECT_FALSE(boss->backJump);
    }
    // A real back jump: away from the hero and up, landing on "Grounding".
    readyToChoose(30, 0);
    boss->cooldown = false;
    boss->BACK_JUMP();
    EXPECT_TRUE(anim->getBool("BackJump"));
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().x, -130);
    EXPECT_FLOAT_EQ(rb->velocity().y, 45);
    seconds(1);
    EXPECT_FALSE(boss->backJump);
    EXPECT_TRUE(boss->grounding);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
    // A hop whose sensor never leaves the floor still lands, rather than freezing him.
    readyToChoose(30, 0);
    boss->cooldown = false;
    boss->BACK_JUMP();
    event("ATTACK_ACTION", 0);
    rb->setVelocity({0, 0});
    rb->gravityScale = 0;
    seconds(0.5f);
    EXPECT_TRUE(boss->OnGround);
    EXPECT_FALSE(boss->backJump);
    EXPECT_TRUE(boss->grounding);
    EXPECT_FALSE(anim->getBool("BackJump"));
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(GarmFight, ALeapThatComesToRestOnSomethingThatIsNoFloorLandsThere) {
    using T = GarmController;
    begin();
    // A ledge that is no "Ground" (the hero's shoulders at a wall) under the top of his leap.
    eng::Object& ledge = world->create("Shoulders");
    ledge.setPosition(eng::Vec2{bx(), kFloorY + 14});
    ledge.add<eng::BoxCollider2D>().size = {60, 4};
    heroAt(-30);  // behind him: straight up
    boss->ATTACK(T::kLeap);
    event("ATTACK_ACTION", 0);
    rb->setVelocity({0, 125});
    bossObj->setPosition(eng::Vec2{bx(), kFloorY + 17});
    float waited = 0;
    while (!boss->grounding && waited < 3) waited += seconds(1.0f / 60);
    ASSERT_TRUE(boss->grounding) << "he hangs on the ledge";
    EXPECT_GT(bossObj->position().y, kFloorY + 10);
    EXPECT_FALSE(boss->attack_4);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(GarmFight, ALandingInALaterStageMayFollowWithAnAttack) {
    using T = GarmController;
    begin();
    boss->speed = 0;
    for (int stage : {1, 2, 3}) {
        SCOPED_TRACE(stage);
        boss->stage = stage;
        std::set<int> after;
        bool looped = false;
        for (int i = 0; i < 80; ++i) {
            readyToChoose(30, 0);
            boss->cooldown = false;
            boss->grounding = true;
            event("ATTACK_OFF");
            looped = looped || boss->cooldown;
            if (int a = currentAttack()) after.insert(a);
        }
        EXPECT_TRUE(looped);
        std::set<int> expected = stage == 1 ? std::set<int>{}
                                 : stage == 2 ? std::set<int>{T::kCast}
                                              : std::set<int>{T::kDash, T::kCast};
        EXPECT_EQ(after, expected);
    }
}

TEST_F(GarmFight, StaggerAndStunEndsMayBackJumpOrReturnToTheLoop) {
    begin();
    boss->speed = 0;
    int jumps = 0, loops = 0;
    for (int i = 0; i < 100; ++i) {
        readyToChoose(30, 0);
        es->health = es->maxHealth;
        es->balance = es->maxBalance;
        boss->BalanceDamageToStagger = 1;
        swordHit(5);
        ASSERT_TRUE(boss->DmgTaken);
        event("DMG_TAKEN_END");
        jumps += boss->backJump;
        loops += boss->cooldown;
    }
    EXPECT_EQ(jumps + loops, 100);
    EXPECT_GT(jumps, 25);  // 44 of 99
    EXPECT_GT(loops, 35);
    jumps = loops = 0;
    for (int i = 0; i < 100; ++i) {
        readyToChoose(30, 0);
        es->health = es->maxHealth;
        es->balance = 1;
        swordHit(5);
        ASSERT_TRUE(boss->Stunned);
        event("STUNNED_DUST");
        event("STUNNED_END");
        jumps += boss->backJump;
        loops += boss->cooldown;
    }
    EXPECT_EQ(jumps + loops, 100);
    EXPECT_GT(jumps, 12);  // 29 of 99
    EXPECT_GT(loops, 50);
    EXPECT_EQ(countLive("StunnedDust"), 100);
}

TEST_F(GarmFight, OtherAttackNumbersLeaveTheLoopRunning) {
    begin();
    readyToChoose(100, 0);
    boss->ATTACK(0);
    boss->ATTACK(6);
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(currentAttack(), 0);
}

}  // namespace
}  // namespace game::test
