// Anhur's fight on dunes with real physics: what he chooses at which distance, his charge, the
// chains and the flip's longer ones, the volley and the fans widening by stage, the leaps'
// landing, the backward-dash ultimates, what never staggers him, the quest that counts balance
// breaks in an ultimate, his come-backs and the victory.
#include <map>
#include <set>

#include "anhur_fixture.h"

namespace game::test {
namespace {

struct AnhurFight : AnhurFixture {
    // The attacks (and the charge, as -1) that `tries` loop steps choose from this set-up.
    // An ultimate whose mark comes first is drawn again.
    std::set<int> choices(float d, float timer, int runType = A::kWalk, int tries = 80) {
        return drawChoices(d, timer, [&] { return currentAttack(); },
                           {.tries = tries, .runType = runType, .redraw = A::kUltimate,
                            .charges = true, .chainsAtOne = true, .facesHero = true});
    }
};

TEST_F(AnhurFight, ChoiceTablesByDistanceAndWait) {
    struct Row {
        const char* name;
        float d;
        float timer;  // in waits of 1 s
        std::set<int> chosen;
    };
    const Row rows[] = {
        {"near, waited", 25, 1.0f, {1, 2, 3, A::kFlip}},
        {"near edge, hero on the left", -30, 1.0f, {1, 2, 3, A::kFlip}},
        {"near, still waiting", 25, 0.9f, {}},
        {"between near and mid", 40, 2.9f, {}},
        {"mid, waited once: not yet", 60, 1.7f, {}},
        {"mid, waited 1.75 times", 60, 1.75f, {A::kChargeChoice, 1, 3, 4}},
        {"mid edge, left", -100, 1.75f, {A::kChargeChoice, 1, 3, 4}},
        {"beyond mid, before three waits", 101, 2.9f, {}},
        {"beyond mid, three waits: a charge", 101, 3.0f, {A::kChargeChoice}},
    };
    begin();
    boss->speed = 0;  // the distance holds
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(choices(row.d, row.timer), row.chosen);
    }
    // The hero hurt: nothing starts, near or mid (short of the three waits' charge).
    hc->DamageTaken = true;
    EXPECT_EQ(choices(25, 2.5f), std::set<int>{});
    EXPECT_EQ(choices(60, 2.5f), std::set<int>{});
    hc->DamageTaken = false;
    // The kunai fan never opens a combo, from the loop or from a come-back.
    for (int i = 0; i < 60; ++i) {
        heroAt(20);
        boss->stagger();
        boss->DMG_TAKEN_END();
        EXPECT_NE(currentAttack(), A::kKunaiFan);
    }
}

TEST_F(AnhurFight, ChargeBeyondTwoHundredEndsInANearAttackAtThirty) {
    begin();
    readyToChoose(230, 0);
    step();
    EXPECT_EQ(boss->runType(), A::kCharge);
    EXPECT_FLOAT_EQ(anim->getFloat("RunType"), 2);
    // A charge makes no mid choice and runs at 3.2 times his walk toward the hero.
    heroAt(70);
    float x0 = bx();
    step(6);
    EXPECT_EQ(currentAttack(), 0);
    EXPECT_NEAR(bx() - x0, 3.2f * 40 * 6 / 60, 0.5f);
    // Within 30 he strikes at once, without waiting out his pause.
    boss->cooldownTimer = 0;
    heroAt(29);
    step();
    std::set<int> nearAttacks = {1, 2, 3, A::kFlip};
    EXPECT_TRUE(nearAttacks.count(currentAttack())) << currentAttack();
}

TEST_F(AnhurFight, ChainsFromEachAttackByDistanceAndCombo) {
    struct Row {
        int from;
        float d;
        int combo;
        std::set<int> next;  // empty: no chain
    };
    const int F = A::kFlip, L = A::kLanding;
    const Row rows[] = {
        {1, 60, 1, {2, 3, 5, F}},
        {1, -61, 2, {4, 3, 5}},
        {1, 50, 3, {}},
        {4, 20, 1, {1, 2, 3, 5, F}},
        {4, 105, 2, {1, 3, 5}},
        {4, 106, 1, {}},
        {5, -40, 2, {2, 3, 5, F}},
        {5, 90, 1, {3}},
        {5, 30, 3, {}},
        {F, 10, 3, {1, 2, 3, 5}},
        {F, 80, 4, {1, 3, 4, 5}},
        {F, 10, 5, {}},
        {L, 45, 1, {1, 4, 5, F}},
        {L, -70, 2, {1, 3, 4, 5}},
        {L, 45, 3, {}},
        {2, 20, 1, {}},
        {3, 20, 1, {}},  // the leaps chain only from their landing
    };
    begin();
    boss->speed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " at " + std::to_string(row.d) + ", combo " +
                     std::to_string(row.combo));
        std::set<int> seen;
        for (int i = 0; i < 80; ++i) {
            boss->StopAction();
            rb->setVelocity({0, 0});
            heroAt(row.d);
            boss->setAttack(row.from, true);
            boss->comboNumber = row.combo;
            event("ATTACK_AFTER");
            if (boss->combo() == row.combo) continue;  // no link: the attack runs on
            EXPECT_EQ(boss->combo(), row.combo + 1);
            EXPECT_FALSE(boss->attacking(row.from) && row.from != currentAttack());
            EXPECT_EQ(boss->rotateRight, row.d > 0);
            EXPECT_FALSE(boss->cooldown);
            seen.insert(currentAttack());
        }
        EXPECT_EQ(seen, row.next);
    }
    // No link while the hero is hurt.
    boss->StopAction();
    heroAt(20);
    boss->setAttack(A::kLunge, true);
    boss->comboNumber = 1;
    hc->DamageTaken = true;
    event("ATTACK_AFTER");
    EXPECT_EQ(boss->combo(), 1);
    EXPECT_TRUE(boss->attacking(A::kLunge));
}

TEST_F(AnhurFight, VolleyAndFansWidenByStage) {
    begin();
    boss->speed = 0;
    for (int stage : {1, 2, 3}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        if (stage == 2) hitTo(0.6f);
        if (stage == 3) hitTo(0.3f);
        ASSERT_EQ(boss->stage, stage);
        EXPECT_FLOAT_EQ(anim->getFloat("Stage"), static_cast<float>(stage));

        readyToChoose(20);
        boss->ATTACK(A::kLeapVolley);
        int before = countLive("Kunai");
        event("ATTACK_ACTION", 1);
        EXPECT_EQ(countLive("Kunai") - before, stage == 3 ? 9 : 5);

        // The shuriken fan: two, three, four, each tilted within its row, its whirr timed and
        // its spin drawn; mirrored when he faces left.
        for (float d : {20.0f, -20.0f}) {
            readyToChoose(d);
            boss->ATTACK(A::kShuriken);
            std::vector<eng::Object*> shots;
            event("ATTACK_ACTION", 0);
            world->forEachObject([&](eng::Object& o) {
                if (!o.isTemplate() && !o.destroyed() && o.name() == "Shuriken" &&
                    o.get<PlaySoundCycle>()->TimeCycle != 1)
                    shots.push_back(&o);
            });
            ASSERT_EQ(static_cast<int>(shots.size()), stage + 1);
            for (eng::Object* s : shots) {
                float cycle = s->get<PlaySoundCycle>()->TimeCycle;
                EXPECT_GE(cycle, 0.04f);
                EXPECT_LE(cycle, 0.1f);
                float speed = s->get<eng::Animator>()->getFloat("Speed");
                EXPECT_GE(speed, 1.0f);
                EXPECT_LE(speed, 1.25f);
                EXPECT_EQ(s->get<PlaySoundCycle>()->hero.get(), hero);
                // Forward along his facing, within the widest tilts (-12..11 degrees).
                eng::Vec3 fwd = s->rotation() * eng::Vec3{1, 0, 0};
                EXPECT_GT(fwd.x * d, 0);
                EXPECT_LT(std::fabs(fwd.y), std::sin(12.5f * 3.14159f / 180));
                world->destroy(s);
            }
            step();
        }

        readyToChoose(20);
        boss->setAttack(A::kKunaiFan, true);
        before = countLive("Kunai");
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("Kunai") - before, 8);
        EXPECT_LT(rb->velocity().x, 0);  // the fan's recoil pushes him back
    }
}

TEST_F(AnhurFight, LeapsLandIntoTheirOwnStateWhichChainsOrEnds) {
    begin();
    boss->speed = 0;
    for (int leap : {A::kLeapVolley, A::kLeapStrike}) {
        SCOPED_TRACE(leap);
        readyToChoose(30);
        boss->openChain(leap);
        ASSERT_TRUE(boss->attacking(leap));
        event("ATTACK_ACTION", 0);
        event("ATTACK_ACTION", 1);
        EXPECT_GT(rb->velocity().x, 0);
        event("ATTACK_ACTION", 2);
        EXPECT_TRUE(boss->airborne());
        // An ATTACK_OFF in the air ends nothing: the leap ends at its landing.
        event("ATTACK_OFF");
        EXPECT_TRUE(boss->attacking(leap));
        int dust = countLive("GroundDust");
        step(120);
        EXPECT_FALSE(boss->attacking(leap));
        EXPECT_TRUE(boss->attacking(A::kLanding));
        EXPECT_TRUE(anim->getBool("Grounding"));
        EXPECT_EQ(countLive("GroundDust"), dust + 1);
        event("ATTACK_OFF");
        EXPECT_EQ(currentAttack(), 0);
        EXPECT_TRUE(boss->cooldown);
    }
    EXPECT_EQ(played("JumpSound"), 2);
    EXPECT_GE(played("SlamSound"), 2);
}

TEST_F(AnhurFight, ALeapThatComesToRestOffTheFloorStillLands) {
    // A solid that is no floor under him (the hero's shoulders at a wall): he lands on it.
    eng::Object& ledge = world->create("Ledge");
    ledge.setPosition(eng::Vec2{0, 20});
    ledge.add<eng::BoxCollider2D>().size = {60, 4};
    bossObj->setPosition(eng::Vec2{0, 23});
    begin();
    boss->speed = 0;
    boss->OnGround = false;  // his sensor never met a floor
    ASSERT_FALSE(boss->grounded());
    heroAt(25);
    boss->openChain(A::kLeapVolley);
    event("ATTACK_ACTION", 2);
    step(90);
    EXPECT_FALSE(boss->attacking(A::kLeapVolley));
    EXPECT_TRUE(boss->attacking(A::kLanding));
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(AnhurFight, FlipLeadsAwayFromTheHeroAndOutOfAWall) {
    begin();
    boss->speed = 0;
    // In the open the flip goes away from the hero.
    readyToChoose(20);
    boss->openChain(A::kFlip);
    event("ATTACK_ACTION", 0);
    EXPECT_LT(rb->velocity().x, 0);
    // At either wall, with the hero between him and the wall, it still leads out.
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right wall" : "left wall");
        boss->StopAction();
        rb->setVelocity({0, 0});
        bossObj->setPosition(eng::Vec2{right ? kWallX - 8 : -kWallX + 8, kFloorY + 0.5f});
        step(3);
        ASSERT_TRUE(right ? boss->r_wall : boss->l_wall);
        heroAt(right ? 6 : -6);
        boss->openChain(A::kFlip);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(boss->rotateRight, right);
        EXPECT_LT(rb->velocity().x * (right ? 1 : -1), 0);
    }
}

TEST_F(AnhurFight, BackwardDashUltimateAtEachMarkOnce) {
    begin();
    boss->speed = 0;
    heroAt(40);
    hitTo(0.6f);
    boss->DmgTaken = false;
    readyToChoose(40, 0.2f);
    step();
    EXPECT_EQ(currentAttack(), 0);  // the loop runs 0.25 s first
    boss->cooldownTimer = 0.25f;
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(0));
    EXPECT_TRUE(anim->getBool("Attack_Ult"));
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().x, -220);
    event("ATTACK_ACTION", 1);
    EXPECT_FLOAT_EQ(rb->velocity().x, -180);
    event("ATTACK_ACTION", 2);
    EXPECT_FALSE(boss->rotateRight);  // his back to the hero
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(boss->rotateRight, hero->position().x > bx());
    // No second dash in this stage.
    readyToChoose(40, 0.5f);
    step();
    EXPECT_NE(currentAttack(), A::kUltimate);
    // Stage 3's, from the end of a stagger without the wait.
    hitTo(0.3f);
    boss->stagger();
    boss->DMG_TAKEN_END();
    EXPECT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(1));
}

TEST_F(AnhurFight, OneHitPastBothMarksGivesStageThreeOneUltimateAndNoQuest) {
    begin();
    boss->speed = 0;
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
    boss->DmgTaken = false;
    readyToChoose(40, 0.3f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_FALSE(boss->ultimateUsed(0));  // the 2/3 mark's dash never comes
    EXPECT_TRUE(boss->ultimateUsed(1));
    // A break in the only dash counts once; the quest needs two, so it stays out of reach.
    boss->Parried(es->balance, true, 20);
    EXPECT_EQ(boss->ultimateBreaks(), 1);
    boss->STUNNED_END();
    for (int i = 0; i < 20; ++i) {
        readyToChoose(40, 0.3f);
        step();
        EXPECT_NE(currentAttack(), A::kUltimate);
    }
    EXPECT_FALSE(star->interactable);
}

TEST_F(AnhurFight, QuestCountsBalanceBreaksInTheUltimatesOnly) {
    // A break outside an ultimate counts nothing; one in each dash, by parry or by hit, meets
    // the quest with its chime.
    for (bool byParry : {true, false}) {
        SCOPED_TRACE(byParry ? "parry" : "hit");
        rebuild();
        begin();
        boss->speed = 0;
        heroAt(20);
        boss->openChain(A::kLunge);
        boss->Parried(es->balance, true, 20);
        EXPECT_TRUE(boss->Stunned);
        EXPECT_EQ(boss->ultimateBreaks(), 0);
        boss->STUNNED_END();
        for (float mark : {0.6f, 0.3f}) {
            hitTo(mark);
            boss->StopAction();
            boss->DmgTaken = false;
            readyToChoose(40, 0.3f);
            step();
            ASSERT_TRUE(boss->attacking(A::kUltimate));
            // Balance damage in the dash never staggers him ...
            swordHit(70);
            EXPECT_FALSE(boss->DmgTaken);
            EXPECT_TRUE(boss->attacking(A::kUltimate));
            // ... but emptying it stuns him and counts.
            if (byParry) {
                boss->Parried(es->balance, false, 20);
            } else {
                es->balance = 1;
                swordHit(5);
            }
            EXPECT_TRUE(boss->Stunned);
            EXPECT_FALSE(boss->attacking(A::kUltimate));
            boss->STUNNED_END();
        }
        EXPECT_EQ(boss->ultimateBreaks(), 2);
        EXPECT_TRUE(star->interactable);
        EXPECT_EQ(played("QuestCompleteSound"), 1);
    }
}

TEST_F(AnhurFight, KillingBlowThatBreaksTheSecondDashWinsTheFourthStar) {
    begin();
    boss->speed = 0;
    heroAt(40);
    hitTo(0.6f);
    boss->DmgTaken = false;
    readyToChoose(40, 0.3f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    boss->Parried(es->balance, true, 20);
    boss->STUNNED_END();
    hitTo(0.3f);
    boss->DmgTaken = false;
    readyToChoose(40, 0.3f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    es->health = 10;
    es->balance = 1;
    swordHit(5);
    EXPECT_TRUE(boss->Dead);
    EXPECT_EQ(boss->ultimateBreaks(), 2);
    EXPECT_TRUE(star->interactable);
    EXPECT_TRUE(ls->star_4);
}

TEST_F(AnhurFight, BalanceStaggersOutsideTheLeapsAndTheDashAndAStunStillComesInThem) {
    begin();
    boss->speed = 0;
    for (int a : {A::kLunge, A::kShuriken, A::kFlip, A::kLeapVolley, A::kLeapStrike}) {
        SCOPED_TRACE(a);
        boss->StopAction();
        boss->DmgTaken = false;
        es->balance = es->maxBalance;
        heroAt(20);
        boss->openChain(a);
        swordHit(70);
        bool leap = a == A::kLeapVolley || a == A::kLeapStrike;
        EXPECT_EQ(boss->DmgTaken, !leap);
        if (leap) {
            es->balance = 1;
            swordHit(5);
            EXPECT_TRUE(boss->Stunned);
            boss->STUNNED_END();
        } else {
            EXPECT_TRUE(anim->getBool("DmgTaken"));
            boss->DMG_TAKEN_END();
        }
    }
    // A parry costs balance but never staggers him.
    boss->StopAction();
    boss->DmgTaken = false;
    es->balance = es->maxBalance;
    boss->DmgTakenNumber = 0;
    boss->openChain(A::kLunge);
    boss->Parried(90, true, 20);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_TRUE(boss->attacking(A::kLunge));
}

TEST_F(AnhurFight, StaggerAndStunEndsCounterNearOrReturnToTheLoop) {
    begin();
    boss->speed = 0;
    std::map<int, int> counters;
    std::set<int> runTypes;
    const int tries = 600;
    for (int i = 0; i < tries; ++i) {
        heroAt(i % 2 ? 50 : 60);
        if (i % 3) {
            boss->stagger();
            boss->DMG_TAKEN_END();
        } else {
            boss->Parried(es->balance, true, 20);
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
    // 1..6: the lunge, the volley and the strike one in six each, the flip three.
    EXPECT_EQ(counters.size(), 4u);
    EXPECT_NEAR(counters[A::kFlip] / 300.0, 0.5, 0.09);
}

TEST_F(AnhurFight, IntroCameraFollowsHisSpawnPointUntilTheEnd) {
    hc->ControlOn = false;  // the hero waits for the fight
    eng::Vec3 centre = hc->CenterHero->position();
    seconds(1.8f);
    EXPECT_NEAR(hc->CenterHero->position().x, boss->SpawnPos->position().x, 0.01f);
    event("START_CAM_FOLLOW");
    boss->SpawnPos->setPosition(eng::Vec2{30, 20});
    step();
    EXPECT_NEAR(hc->CenterHero->position().x, 30, 0.01f);
    event("START_CAM_END");
    EXPECT_FALSE(boss->cameraFollowing());
    EXPECT_NEAR(hc->CenterHero->position().x, centre.x, 0.5f);
    EXPECT_FALSE(boss->cooldown);
    event("START_END");
    EXPECT_TRUE(boss->cooldown);
    EXPECT_TRUE(hc->ControlOn);
}

TEST_F(AnhurFight, VictorySequenceReachesTheStarsAndTheEndPanel) {
    begin();
    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(ls->star_1 && ls->star_2 && ls->star_3);
    EXPECT_FALSE(ls->star_4);  // no dash broken
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
    EXPECT_TRUE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(AnhurFight, OtherAttackNumbersLeaveTheLoopRunning) {
    begin();
    boss->cooldown = true;
    for (int n : {0, 5, 6, 9, 12}) {
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

}  // namespace
}  // namespace game::test
