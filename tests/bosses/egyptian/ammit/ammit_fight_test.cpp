// Ammit's fight on a real world: what it chooses at which distance, its charge, the chains and
// their cap, the leap's and the back jump's landing, the fountain, the lunge, the ball rain and
// what it holds back, what never staggers it, its come-backs, the quest that a jump fails and
// its death meets, and the victory.
#include <map>
#include <set>

#include "ammit_fixture.h"

namespace game::test {
namespace {

struct AmmitFight : AmmitFixture {
    // The attacks (and the charge, as -1) that `tries` loop steps choose from this set-up.
    std::set<int> choices(float d, float timer, int runType = A::kWalk, int tries = 120) {
        return drawChoices(d, timer, [&] { return currentAttack(); },
                           {.tries = tries, .runType = runType, .charges = true,
                            .chainsAtOne = true, .facesHero = true});
    }
    // What ATTACK_AFTER chains from `from` with the hero `d` away at combo `combo`: the attacks
    // seen over `tries`, and how many times it chained.
    std::pair<std::set<int>, int> chained(int from, float d, int combo, int tries = 200) {
        std::set<int> seen;
        int links = 0;
        for (int i = 0; i < tries; ++i) {
            boss->StopAction();
            rb->setVelocity({0, 0});
            heroAt(d);
            boss->setAttack(from, true);
            boss->comboNumber = combo;
            event("ATTACK_AFTER");
            if (boss->combo() == combo) {
                EXPECT_TRUE(boss->attacking(from));  // no link: the attack runs on
                continue;
            }
            ++links;
            EXPECT_EQ(boss->combo(), combo + 1);
            EXPECT_FALSE(boss->attacking(from) && currentAttack() != from);
            EXPECT_EQ(boss->rotateRight, d > 0);
            seen.insert(currentAttack());
        }
        return {seen, links};
    }
};

const int BJ = AmmitCont::kBackJump;

TEST_F(AmmitFight, ChoiceTablesByDistanceAndWait) {
    struct Row {
        const char* name;
        float d;
        float timer;  // in waits of 1 s
        std::set<int> chosen;
    };
    const Row rows[] = {
        {"near, waited", 30, 1.0f, {1, 2, 3, 4, 5, BJ}},
        {"near edge, hero on the left", -41.9f, 1.0f, {1, 2, 3, 4, 5, BJ}},
        {"near, still waiting", 30, 0.9f, {}},
        {"between near and mid", 50, 2.9f, {}},
        {"mid, one wait: not yet", 80, 1.4f, {}},
        {"mid, 1.5 waits", 80, 1.5f, {A::kChargeChoice, 2, 3, 5, 6}},
        {"mid edge, left", -109.9f, 1.5f, {A::kChargeChoice, 2, 3, 5, 6}},
        {"beyond mid, before three waits", 150, 2.9f, {}},
        {"beyond mid, three waits: a charge", 150, 3.0f, {A::kChargeChoice}},
        {"beyond 175: a charge at once", 176, 0.0f, {A::kChargeChoice}},
    };
    begin();
    boss->speed = 0;  // the distance holds
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(choices(row.d, row.timer), row.chosen);
    }
    // The near table's weights: 2 in 11 for each attack, 1 in 11 for the back jump.
    std::map<int, int> n;
    for (int i = 0; i < 1100; ++i) {
        readyToChoose(30, 1);
        step();
        ++n[currentAttack()];
    }
    EXPECT_NEAR(n[BJ], 100, 35);
    EXPECT_NEAR(n[A::kFountain], 200, 45);
    // The hero hurt: nothing starts, near or mid.
    hc->DamageTaken = true;
    EXPECT_EQ(choices(30, 2.5f), std::set<int>{});
    EXPECT_EQ(choices(80, 2.5f), std::set<int>{});
}

TEST_F(AmmitFight, ChargeRunsAtThreeTimesItsWalkAndStrikesWithinFortyTwo) {
    begin();
    readyToChoose(120, 0, A::kCharge);
    step();  // the loop sees the hero out of reach
    float x0 = bx();
    step(6);
    EXPECT_EQ(currentAttack(), 0);  // no mid choice while charging
    EXPECT_NEAR(bx() - x0, 3 * 30 * 6 / 60.0f, 0.5f);
    // Backing off goes at 0.75 of its walk, away from the hero it faces.
    readyToChoose(30, 0, A::kBackOff);
    x0 = bx();
    step(6);
    EXPECT_NEAR(bx() - x0, -0.75f * 30 * 6 / 60, 0.3f);
    // A charge within 42 strikes at once, the wait not over.
    readyToChoose(41, 0, A::kCharge);
    boss->speed = 0;
    step();
    EXPECT_TRUE(std::set<int>({1, 2, 3, 4, 5, BJ}).count(currentAttack())) << currentAttack();
}

TEST_F(AmmitFight, ChainsByTheRunningAttackTheDistanceAndTheCombo) {
    struct Row {
        int from;
        float d;
        int combo;
        std::set<int> next;  // empty: no chain
        int minLinks, maxLinks;  // of 200
    };
    const int L = A::kLanding;
    const Row rows[] = {
        // The spits, near only as the first link, three times in four.
        {2, 40, 1, {1, 4, BJ}, 120, 180},
        {3, -60, 1, {1, 4, BJ}, 120, 180},
        {5, 40, 2, {}, 0, 0},
        {5, 61, 2, {6}, 200, 200},
        {2, 110, 3, {}, 0, 0},
        {3, 111, 1, {}, 0, 0},
        // The dash: near always as the first link, one time in two as the second; mid always.
        {4, 20, 1, {1, 2, 3, 5, BJ}, 200, 200},
        {4, 20, 2, {1, 2, 3, 5, BJ}, 70, 130},
        {4, -90, 2, {2, 3, 5, 6}, 200, 200},
        {4, 20, 3, {}, 0, 0},
        // The lunge: near always, then three times in four; mid always.
        {6, 10, 1, {1, 2, 3, 5, 6, BJ}, 200, 200},
        {6, 10, 2, {1, 2, 3, 5, 6, BJ}, 120, 180},
        {6, 100, 2, {2, 3, 5}, 200, 200},
        // The landing after the leap: near, the back jump among the links; mid always.
        {L, 30, 1, {BJ, 2, 3, 4, 5}, 200, 200},
        {L, 70, 2, {2, 3, 5, 6}, 200, 200},
        {L, 30, 3, {}, 0, 0},
        // The leap and the back jump chain only from their landing.
        {1, 30, 1, {}, 0, 0},
        {BJ, 30, 1, {}, 0, 0},
    };
    begin();
    boss->speed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " at " + std::to_string(row.d) + ", combo " +
                     std::to_string(row.combo));
        auto [seen, links] = chained(row.from, row.d, row.combo);
        EXPECT_EQ(seen, row.next);
        EXPECT_GE(links, row.minLinks);
        EXPECT_LE(links, row.maxLinks);
    }
    // After a back jump's landing the leap slam takes the back jump's place.
    boss->StopAction();
    boss->openChain(BJ);
    event("ATTACK_ACTION", 0);
    event("ATTACK_ACTION", 1);
    step(90);
    ASSERT_TRUE(boss->attacking(L));
    ASSERT_EQ(boss->groundingKind(), 1);
    EXPECT_EQ(chained(L, 30, 1).first, (std::set<int>{1, 2, 3, 4, 5}));
    // No link while the hero is hurt.
    hc->DamageTaken = true;
    EXPECT_EQ(chained(4, 20, 1).second, 0);
}

TEST_F(AmmitFight, LeapSlamAndBackJumpLandIntoTheirOwnStateWithDust) {
    begin();
    boss->speed = 0;
    readyToChoose(40);
    boss->openChain(A::kLeapSlam);
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().x, 260);
    event("ATTACK_ACTION", 1);
    EXPECT_FLOAT_EQ(rb->velocity().x, 310);
    // The leap aims at the hero behind it too, and turns to him: 1.5 x the distance, within 175.
    heroAt(-200);
    event("ATTACK_ACTION", 2);
    EXPECT_FLOAT_EQ(rb->velocity().x, -175);
    EXPECT_FLOAT_EQ(rb->velocity().y, 140);
    EXPECT_FALSE(boss->rotateRight);
    EXPECT_FALSE(boss->Shadow->activeSelf());
    step(10);
    event("ATTACK_ACTION", 3);
    EXPECT_TRUE(boss->airborne());
    event("ATTACK_ACTION", 4);
    EXPECT_EQ(countLive("SlamBalls"), 1);
    EXPECT_NEAR(rb->velocity().x, -175.0f / 3, 1);
    EXPECT_FLOAT_EQ(rb->velocity().y, 50);
    step(120);
    EXPECT_FALSE(boss->attacking(A::kLeapSlam));
    EXPECT_TRUE(boss->attacking(A::kLanding));
    EXPECT_EQ(boss->groundingKind(), 0);
    EXPECT_EQ(countLive("GroundDust"), 1);
    EXPECT_TRUE(boss->Shadow->activeSelf());
    event("GROUNDING_DUST");
    EXPECT_EQ(countLive("GroundDust"), 2);
    event("ATTACK_OFF");
    EXPECT_EQ(currentAttack(), 0);
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(played("SlamSound"), 2);

    // The back jump goes away from the hero, and at a wall away from the wall.
    readyToChoose(30);
    boss->openChain(BJ);
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().x, -160);
    EXPECT_FLOAT_EQ(rb->velocity().y, 52);
    // An ATTACK_OFF in the air ends nothing: the back jump ends at its landing.
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->attacking(BJ));
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right wall" : "left wall");
        boss->StopAction();
        rb->setVelocity({0, 0});
        bossObj->setPosition(eng::Vec2{right ? kWallX - 8 : -kWallX + 8, kFloorY + 0.5f});
        step(3);
        ASSERT_TRUE(right ? boss->r_wall : boss->l_wall);
        for (float side : {-1.0f, 1.0f}) {  // the hero on either side of it
            heroAt(side * 5);
            boss->rot();
            boss->openChain(BJ);
            event("ATTACK_ACTION", 0);
            EXPECT_LT(rb->velocity().x * (right ? 1 : -1), 0);
            boss->StopAction();
        }
    }
}

TEST_F(AmmitFight, FountainThrowsFourteenBallsAtTheHerosSideAndTheLungeReachesOn) {
    begin();
    boss->speed = 0;
    readyToChoose(30);
    heroAt(70);
    const float hx = hero->position().x;
    boss->openChain(A::kFountain);
    event("ATTACK_ACTION", 0);
    int balls = 0, shortOnes = 0;
    world->forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.destroyed() || o.name() != "FountainBall") return;
        ++balls;
        eng::Vec3 p = o.position();
        EXPECT_GE(p.x, -45);
        EXPECT_LE(p.x, 44);
        EXPECT_GE(p.y, -163);
        EXPECT_LT(p.y, -147);
        eng::Vec2 v = o.get<eng::Rigidbody2D>()->velocity();
        float r = v.x - 1.6f * hx;
        EXPECT_GE(r, -30.01f);
        EXPECT_LE(r, 29.01f);
        shortOnes += r < -0.01f;
        EXPECT_GE(v.y, 100);
        EXPECT_LE(v.y, 259);
        EXPECT_EQ(o.get<EnemyDamage>()->hero.get(), hero);
    });
    EXPECT_EQ(balls, 14);
    EXPECT_GE(shortOnes, 6);  // seven drawn short (one may draw r 0 of the long ones' half)
    EXPECT_EQ(played("BoilerSpawnSound"), 1);
    EXPECT_EQ(played("PoisonSpawnSound"), 1);

    // The lunge: 2.45 x the distance, but at least 90 along its facing, however close.
    struct Row {
        float d, vx;
    };
    for (Row r : {Row{60, 147}, Row{10, 90}, Row{-20, -90}, Row{-100, -245}}) {
        SCOPED_TRACE(r.d);
        readyToChoose(r.d);
        boss->openChain(A::kLunge);
        event("ATTACK_ACTION", 0);
        EXPECT_NEAR(rb->velocity().x, r.vx, 0.5f);
    }
    // The burst and the ring hand every linked ball the hero.
    readyToChoose(30);
    boss->openChain(A::kPoisonBurst);
    event("ATTACK_ACTION", 0);
    int ring = 0;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.name() == "PoisonRingBall") {
            ++ring;
            EXPECT_EQ(o.get<EnemyDamage>()->hero.get(), hero);
        }
    });
    EXPECT_EQ(ring, 10);
}

TEST_F(AmmitFight, BallRainOnceAtEachMarkAndNothingNewWhileItFalls) {
    begin();
    boss->speed = 0;
    heroAt(30);
    hitTo(0.6f);
    EXPECT_EQ(boss->stage, 2);
    boss->DmgTaken = false;
    readyToChoose(80, 0.2f);
    step();
    EXPECT_EQ(currentAttack(), 0);  // the loop runs 0.25 s first
    boss->cooldownTimer = 0.25f;
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(0));
    event("ATTACK_ACTION", 0);
    ASSERT_NE(boss->rain(), nullptr);
    EXPECT_FLOAT_EQ(boss->rain()->position().x, 0);
    EXPECT_FLOAT_EQ(boss->rain()->position().y, -130);
    EXPECT_EQ(boss->rain()->get<playSoundEvent>()->hero.get(), hero);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);

    // While it falls: no chain, and stage 3's rain waits, from the loop and from a stagger.
    EXPECT_EQ(chained(4, 20, 1).second, 0);
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    boss->stagger();
    boss->DMG_TAKEN_END();
    EXPECT_NE(currentAttack(), A::kUltimate);
    for (int i = 0; i < 10; ++i) {
        readyToChoose(80, 0.3f);
        step();
        EXPECT_NE(currentAttack(), A::kUltimate);
    }
    EXPECT_FALSE(boss->ultimateUsed(1));
    // Once it has gone, stage 3's rain comes, and chains again.
    rainEnds();
    EXPECT_EQ(boss->rain(), nullptr);
    EXPECT_EQ(chained(4, 20, 1).second, 200);
    readyToChoose(80, 0.3f);
    step();
    EXPECT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(1));
    event("ATTACK_ACTION", 0);
    event("ATTACK_OFF");
    rainEnds();
    for (int i = 0; i < 10; ++i) {
        readyToChoose(80, 0.3f);
        step();
        EXPECT_NE(currentAttack(), A::kUltimate);
    }
}

TEST_F(AmmitFight, OneHitPastBothMarksPassesBothStagesAndCastsOneRain) {
    begin();
    boss->speed = 0;
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
    boss->DmgTaken = false;
    readyToChoose(80, 0.3f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_FALSE(boss->ultimateUsed(0));  // the stage-2 rain never comes
    EXPECT_TRUE(boss->ultimateUsed(1));
}

TEST_F(AmmitFight, BalanceStaggersOutsideTheLeapAndTheRainAndAStunStillComesInThem) {
    begin();
    boss->speed = 0;
    for (int a : {A::kBallBurst, A::kDash, A::kLunge, BJ, A::kLeapSlam, A::kUltimate}) {
        SCOPED_TRACE(a);
        boss->StopAction();
        boss->DmgTaken = false;
        es->balance = es->maxBalance;
        heroAt(20);
        boss->ATTACK(a);
        swordHit(70);
        bool immune = a == A::kLeapSlam || a == A::kUltimate;
        EXPECT_EQ(boss->DmgTaken, !immune);
        if (immune) {
            es->balance = 1;
            swordHit(5);
            EXPECT_TRUE(boss->Stunned);
            boss->STUNNED_END();
        } else {
            boss->DMG_TAKEN_END();
        }
        boss->StopAction();
    }
    // A parry costs balance but never staggers it.
    boss->StopAction();
    es->balance = es->maxBalance;
    boss->DmgTakenNumber = 0;
    boss->openChain(A::kDash);
    boss->Parried(90, true, 20);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_TRUE(boss->attacking(A::kDash));
}

TEST_F(AmmitFight, StaggerAndStunEndsCounterWithinFiftyFiveOrReturnToTheLoop) {
    begin();
    boss->speed = 0;
    std::map<int, int> counters;
    std::set<int> runTypes;
    const int tries = 600;
    for (int i = 0; i < tries; ++i) {
        heroAt(i % 2 ? 55 : 56);
        if (i % 3) {
            boss->stagger();
            boss->DMG_TAKEN_END();
        } else {
            boss->Parried(es->balance, true, 20);
            ASSERT_TRUE(boss->Stunned);
            boss->STUNNED_END();
            EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
        }
        runTypes.insert(boss->runType());
        int a = currentAttack();
        if (i % 2) {
            ASSERT_NE(a, 0);
            ++counters[a];
            EXPECT_EQ(boss->combo(), 1);
        } else {
            EXPECT_EQ(a, 0);
            EXPECT_TRUE(boss->cooldown);
        }
        boss->StopAction();
    }
    EXPECT_EQ(runTypes, (std::set<int>{0, 1, 2}));
    // 1..8: the first five attacks one in eight each, the back jump three.
    EXPECT_EQ(counters.size(), 6u);
    EXPECT_EQ(counters.count(A::kLunge), 0u);
    EXPECT_NEAR(counters[BJ] / 300.0, 0.375, 0.09);
}

TEST_F(AmmitFight, AJumpFailsTheQuestForTheFightAndAWinWithoutOneMeetsIt) {
    for (bool jumps : {false, true}) {
        SCOPED_TRACE(jumps ? "a jump" : "no jump");
        rebuild();
        hc->Ammit = bossObj;
        begin();
        boss->speed = 0;
        if (jumps) {
            // The hero's jump finds the hook on the object his reference names (the jump's
            // own call is the hero's, tested with his input).
            auto* hook = hc->Ammit->get<JumpQuestHook>();
            ASSERT_EQ(hook, static_cast<JumpQuestHook*>(boss));
            hook->QUEST_FAIL();
            EXPECT_TRUE(questLost->activeSelf());
            EXPECT_EQ(played("QuestFailedSound"), 1);
            hc->OnGround = true;
            boss->QUEST_FAIL();  // a second jump changes nothing
            EXPECT_EQ(played("QuestFailedSound"), 1);
        }
        es->health = 50;
        swordHit(0);
        ASSERT_TRUE(boss->Dead);
        EXPECT_EQ(star->interactable, !jumps);
        EXPECT_EQ(ls->star_4, !jumps);
        EXPECT_EQ(played("QuestCompleteSound"), jumps ? 0 : 1);
        // Once met, a jump no longer fails it.
        boss->QUEST_FAIL();
        EXPECT_EQ(questLost->activeSelf(), jumps);
    }
}

TEST_F(AmmitFight, IntroCameraFollowsTheSpawnPointAndVictoryReachesTheEndPanel) {
    hc->ControlOn = false;
    eng::Vec3 centre = hc->CenterHero->position();
    seconds(1.8f);
    EXPECT_TRUE(boss->cameraFollowing());
    boss->SpawnPos->setPosition(eng::Vec2{30, -180});
    step();
    EXPECT_NEAR(hc->CenterHero->position().x, 30, 0.01f);
    event("START_CAM_END");
    EXPECT_FALSE(boss->cameraFollowing());
    EXPECT_NEAR(hc->CenterHero->position().x, centre.x, 0.5f);
    event("START_END");
    EXPECT_TRUE(boss->cooldown);
    EXPECT_TRUE(hc->ControlOn);

    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(ls->star_1 && ls->star_2 && ls->star_3);
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
    EXPECT_TRUE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(AmmitFight, OtherAttackNumbersLeaveTheLoopRunning) {
    begin();
    boss->cooldown = true;
    for (int n : {0, 7, 9, 12, 13}) {
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

}  // namespace
}  // namespace game::test
