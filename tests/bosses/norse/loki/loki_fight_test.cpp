// Loki's fight in a small cavern with real physics: his choices by distance in all four stages,
// an ultimate for each band, the two passes of the ultimate, the leap and its landing after its
// path has gone, the wall cling, lava that ends, the bursts and the fan that grow with his stage,
// the follow-ups and landing choices, the blows that answer a stagger or a stun, the quest that
// a balance break fails, and his fall.
#include <cmath>
#include <map>
#include <set>

#include "loki_fixture.h"

namespace game::test {
namespace {

struct LokiFight : LokiFixture {};

struct ChoiceRow {
    const char* name;
    float d;
    float timer;            // in waits of 1 s
    std::set<int> attacks;  // empty: none is chosen
    bool charges = false;   // a charge may be drawn instead
};

TEST_F(LokiFight, ChoicesByDistanceInEveryStage) {
    const ChoiceRow rows[] = {
        {"near, waited", 25, 1.0f, {1, 2, 3, 4, 12}},
        {"near edge, hero on the left", -30, 1.0f, {1, 2, 3, 4, 12}},
        {"near, still waiting", 25, 0.9f, {}},
        {"between near and far", 40, 2, {}},
        {"far, waited 1.7 times: not yet", 60, 1.7f, {}},
        {"far, waited 1.75 times", 60, 1.75f, {1, 3, 4, 12}, true},
        {"far edge, left", -100, 2, {1, 3, 4, 12}, true},
        {"beyond the far band", 101, 2, {}},
    };
    begin();
    boss->speed = 0;
    for (int stage : {1, 2, 3, 4}) {
        if (stage > 1) toStage(stage);
        ASSERT_EQ(boss->stage, stage);
        for (const ChoiceRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", stage " + std::to_string(stage));
            // The band's ultimate may come first: it is drawn again.
            std::set<int> chosen = drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                                               {.tries = 80, .redraw = L::kUltimate, .charges = true,
                                                .chainsAtOne = true});
            const bool charged = chosen.erase(L::kChargeChoice) > 0;
            EXPECT_EQ(chosen, row.attacks);
            EXPECT_EQ(charged, row.charges);
        }
    }
    // Each of the three stage changes took 0.15 s off both bounds of his wait.
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.55f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.55f);
    EXPECT_EQ(anim->getFloat("Stage"), 4);
}

TEST_F(LokiFight, ChargesAtAFarHeroAtTwoPointSixTimesHisSpeedAndStrikesOnArrival) {
    begin();
    readyToChoose(250, 0);
    boss->cooldownDuration = 10;
    float x0 = bx();
    seconds(0.5f);
    EXPECT_EQ(boss->runType(), L::kCharge);
    EXPECT_EQ(anim->getFloat("RunType"), 2);
    EXPECT_NEAR(bx() - x0, 2.6f * boss->speed * 0.5f, 3);
    // A loop that has waited three waits charges too.
    readyToChoose(150, 0);
    boss->cooldownTimer = 3;
    boss->speed = 0;
    step();
    EXPECT_EQ(boss->runType(), L::kCharge);
    // Charging, he strikes the moment the hero is near, whatever his wait.
    boss->cooldownTimer = 0;
    heroAt(20);
    step();
    EXPECT_NE(currentAttack(), 0);
}

TEST_F(LokiFight, OneUltimateForEachBandAndOnlyTheLowerWhenAHitPassesTwoMarks) {
    begin();
    boss->speed = 0;
    // From full health into the 25-50 % band at once: stage 3, and only the second ultimate.
    hitTo(0.4f);
    EXPECT_EQ(boss->stage, 3);
    readyToChoose(80, 0);
    seconds(0.3f);
    EXPECT_TRUE(boss->attacking(L::kUltimate));
    EXPECT_FALSE(boss->ultimateCast(0));
    EXPECT_TRUE(boss->ultimateCast(1));
    // Once only: the loop in the same band casts no second one.
    readyToChoose(80, 0);
    seconds(0.5f);
    EXPECT_FALSE(boss->attacking(L::kUltimate));
    // Into the last band: the third, from the end of a stagger, with no wait at all.
    hitTo(0.2f);
    EXPECT_EQ(boss->stage, 4);
    boss->stagger();
    event("DMG_TAKEN_END");
    EXPECT_TRUE(boss->attacking(L::kUltimate));
    EXPECT_TRUE(boss->ultimateCast(2));
    EXPECT_FALSE(boss->ultimateCast(0));
}

TEST_F(LokiFight, AStageJumpFromAboveThreeQuartersToAFifthLowersTheWaitThreeTimes) {
    begin();
    hitTo(0.2f);
    EXPECT_EQ(boss->stage, 4);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 1 - 3 * 0.15f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 2 - 3 * 0.15f);
    EXPECT_EQ(anim->getFloat("Stage"), 4);
}

TEST_F(LokiFight, TheUltimatesTwoPassesDiveLeaveLavaAndCloseInTheJumpAttack) {
    begin();
    heroAt(40);
    float heroX = hero->position().x;
    boss->ATTACK(L::kUltimate);
    event("ATTACK_ACTION", 0);
    // The blink lands beside the hero, and the blink is over: no later step blinks him again.
    EXPECT_NEAR(std::fabs(bx() - heroX), L::kUltSide, 0.01f);
    EXPECT_FALSE(boss->attacking(L::kUltimate));
    ASSERT_TRUE(boss->attacking(L::kUltPass));
    for (int s = 0; s < 3; ++s) {
        event("ATTACK_ACTION", s);
        EXPECT_NEAR(std::fabs(rb->velocity().x), L::kUltSteps[s], 0.01f);
    }
    EXPECT_EQ(boss->attack_Ult_Number, 1);
    // He takes any balance damage without a stagger through the whole ultimate.
    swordHit(150);
    EXPECT_FALSE(boss->DmgTaken);
    event("ATTACK_ACTION", 3);
    EXPECT_NEAR(bx(), hero->position().x, 0.01f);
    EXPECT_NEAR(bossObj->position().y, kFloorY + L::kDiveHeight, 0.01f);
    seconds(0.3f);  // he hangs there until the dive
    EXPECT_NEAR(bossObj->position().y, kFloorY + L::kDiveHeight, 0.01f);
    event("ATTACK_ACTION", 4);
    EXPECT_FLOAT_EQ(rb->velocity().y, -L::kDiveSpeed);
    ASSERT_TRUE(until([&] { return boss->attacking(L::kUltRun); }));
    EXPECT_EQ(countLive("Explosion"), 1);
    EXPECT_EQ(countLive("Fireball"), 4);
    event("ATTACK_ACTION", 0);
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(countLive("Lava"), 2);
    // The run's end begins the second pass beside the hero.
    heroX = hero->position().x;
    event("ATTACK_OFF");
    ASSERT_TRUE(boss->attacking(L::kUltPass));
    EXPECT_NEAR(std::fabs(bx() - heroX), L::kUltSide, 0.01f);
    for (int s = 0; s < 3; ++s) event("ATTACK_ACTION", s);
    EXPECT_EQ(boss->attack_Ult_Number, 2);
    event("ATTACK_ACTION", 3);
    EXPECT_NEAR(bx(), hero->position().x, 0.01f);
    EXPECT_LT(bossObj->position().y, kFloorY + 5);  // onto the hero, not over him
    event("ATTACK_ACTION", 4);
    EXPECT_FALSE(boss->attacking(L::kUltPass));
    EXPECT_TRUE(boss->attacking(L::kJump));
    EXPECT_EQ(anim->getFloat("Attack_3_Type"), 1);
}

TEST_F(LokiFight, TheLeapFollowsItsPathAndLandsEvenOnceThePathHasGone) {
    for (int stage : {1, 3}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        rebuild();
        begin();
        if (stage > 1) toStage(stage);
        heroAt(-25);
        boss->ATTACK(L::kLeap);
        event("ATTACK_ACTION", 0);
        ASSERT_TRUE(boss->pathAlive());
        eng::Object* p = pathPoint();
        ASSERT_NE(p, nullptr);
        p->setPosition(eng::Vec2{bx() - 10, kFloorY + 30});
        seconds(0.1f);
        event("ATTACK_ACTION", 1);
        EXPECT_NEAR(bossObj->position().y, kFloorY + 30, 0.5f);
        // However much balance damage, no stagger in the leap.
        swordHit(150);
        EXPECT_FALSE(boss->DmgTaken);
        // The copy ends in the air: he falls and lands all the same.
        world->destroy(boss->Att_2_Obj.get());
        ASSERT_TRUE(until([&] { return !boss->attacking(L::kLeap); }));
        ASSERT_TRUE(boss->attacking(L::kLeapDash));
        EXPECT_LT(bossObj->position().y, kFloorY + 2);
        EXPECT_EQ(countLive("Explosion"), stage >= 3 ? 1 : 0);
        EXPECT_EQ(countLive("Fireball"), stage >= 3 ? 6 : 0);
        // His back to the hero, so the backward dash closes in on him.
        bool heroRight = hero->position().x > bx();
        EXPECT_NE(boss->rotateRight, heroRight);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(rb->velocity().x > 0, heroRight);
        EXPECT_NEAR(std::fabs(rb->velocity().x), L::kLeapDashSpeed, 0.01f);
    }
}

TEST_F(LokiFight, ALeapIntoTheWallAheadClingsDropsBlastsAndDashesOutOverLava) {
    begin();
    // Near the right wall, facing it: a leap toward it clings.
    bossObj->setPosition(eng::Vec2{kWallX - 30, kFloorY + 0.5f});
    heroAt(20);
    boss->ATTACK(L::kLeap);
    ASSERT_TRUE(boss->rotateRight);
    event("ATTACK_ACTION", 0);
    eng::Object* p = pathPoint();
    ASSERT_NE(p, nullptr);
    p->setPosition(eng::Vec2{kWallX - 12, kFloorY + 30});
    seconds(0.1f);
    event("ATTACK_ACTION", 1);
    p->setPosition(eng::Vec2{kWallX - 2, kFloorY + 30});
    ASSERT_TRUE(until([&] { return boss->attacking(L::kCling); }, 1));
    EXPECT_FALSE(boss->pathAlive());
    EXPECT_FALSE(boss->rotateRight);  // his back to the wall
    EXPECT_EQ(rb->gravityScale, 0);
    EXPECT_EQ(countLive("WallDmgSmoke"), 1);
    seconds(0.5f);
    EXPECT_TRUE(boss->attacking(L::kCling));  // he hangs there until his drop
    swordHit(150);
    EXPECT_FALSE(boss->DmgTaken);
    event("ATTACK_2_2");
    EXPECT_EQ(rb->gravityScale, boss->startGravity);
    EXPECT_FLOAT_EQ(rb->velocity().y, -L::kWallDrop);
    ASSERT_TRUE(until([&] { return boss->attacking(L::kLavaDash); }));
    EXPECT_EQ(countLive("Explosion"), 1);
    EXPECT_EQ(countLive("Fireball"), 4);
    event("ATTACK_ACTION", 0);
    EXPECT_LT(rb->velocity().x, -200);  // out, away from the wall
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(countLive("Lava"), 2);
    // The lava ends by itself.
    seconds(kLavaLasts + 0.2f);
    EXPECT_EQ(countLive("Lava"), 0);

    // A wall behind him does not hold him: a leap facing right past the left wall goes on.
    rebuild();
    begin();
    bossObj->setPosition(eng::Vec2{-kWallX + 3, kFloorY + 0.5f});
    heroAt(20);
    boss->ATTACK(L::kLeap);
    event("ATTACK_ACTION", 0);
    ASSERT_NE(pathPoint(), nullptr);
    pathPoint()->setPosition(eng::Vec2{-kWallX + 3, kFloorY + 30});
    seconds(0.1f);
    event("ATTACK_ACTION", 1);
    seconds(0.3f);
    EXPECT_FALSE(boss->attacking(L::kCling));
    EXPECT_TRUE(boss->attacking(L::kLeap));
}

TEST_F(LokiFight, BurstsFanAndRingGrowWithHisStage) {
    struct Row {
        int stage;
        int blinkBalls, jumpBalls, fanDarts;
        float ringScale;
    };
    const Row rows[] = {
        {1, 0, 0, 5, 1.0f}, {2, 0, 4, 5, 1.1f}, {3, 4, 4, 10, 1.2f}, {4, 7, 4, 10, 1.3f}};
    for (const Row& r : rows) {
        SCOPED_TRACE("stage " + std::to_string(r.stage));
        rebuild();
        begin();
        if (r.stage > 1) toStage(r.stage);
        // The blink strike: onto the hero, turned back the way he came, then the slash's burst.
        heroAt(25);
        float heroX = hero->position().x;
        boss->ATTACK(L::kBlink);
        ASSERT_TRUE(boss->rotateRight);
        event("ATTACK_ACTION", 0);
        EXPECT_NEAR(bx(), heroX, 0.01f);
        EXPECT_FALSE(boss->rotateRight);
        event("ATTACK_ACTION", 1);
        EXPECT_LT(rb->velocity().x, 0);
        EXPECT_EQ(countLive("Fireball"), r.blinkBalls);
        boss->StopAction();
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == "Fireball" && !o.isTemplate()) world->destroy(&o);
        });
        step();
        // The jump attack: its take-off burst from stage 2, its fan of five or ten.
        heroAt(-20);
        heroX = hero->position().x;
        boss->ATTACK(L::kJump);
        event("ATTACK_ACTION", 0);
        EXPECT_NEAR(bx(), heroX, 0.01f);
        event("ATTACK_ACTION", 1);
        EXPECT_EQ(countLive("Fireball"), r.jumpBalls);
        event("ATTACK_ACTION", 2);
        event("ATTACK_ACTION", 3);
        event("ATTACK_ACTION", 4);
        EXPECT_EQ(countLive("FanBolt"), r.fanDarts);
        boss->StopAction();
        // The fire ring, with his stage in its machine.
        boss->ATTACK(L::kRing);
        event("ATTACK_ACTION", 0);
        eng::Object* ring = findLive("FireRing");
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->localScale().x, r.ringScale, 1e-4f);
        EXPECT_NEAR(ring->position().y, bossObj->position().y + 15, 0.01f);
        EXPECT_EQ(ring->get<eng::Animator>()->getFloat("Stage"), r.stage);
        EXPECT_EQ(linkedPart(ring, 1)->get<EnemyDamage>()->hero.get(), hero);
    }
}

TEST_F(LokiFight, TheFansDartsFanDownwardTheWayHeFaces) {
    begin();
    heroAt(-20);
    boss->ATTACK(L::kJump);
    for (int s = 0; s < 4; ++s) event("ATTACK_ACTION", s);
    ASSERT_FALSE(boss->rotateRight);
    event("ATTACK_ACTION", 4);
    EXPECT_GT(rb->velocity().x, 0);  // drifting back from the hero
    int down = 0, ahead = 0;
    world->forEachObject([&](eng::Object& o) {
        if (o.name() != "FanBolt" || o.isTemplate()) return;
        eng::Vec3 r = o.right();
        down += r.y < 0;
        ahead += r.x < 0;  // toward the left, where he faces
    });
    EXPECT_EQ(down, 5);
    EXPECT_EQ(ahead, 4);  // all but the one that leans back over his shoulder
}

struct ChainRow {
    const char* name;
    int from;
    int combo;
    float d;
    std::set<int> next;  // empty: the attack runs to its end
    int certain;         // out of 100: how often a link comes
};

TEST_F(LokiFight, FollowUpsByAttackComboAndDistance) {
    const ChainRow rows[] = {
        {"blink strike, first link", L::kBlink, 1, 40, {11, 3, 4, 12}, 60},
        {"blink strike, later links", L::kBlink, 2, -40, {11, 12}, 60},
        {"backward dash", L::kLeapDash, 1, 60, {11, 3, 4, 12}, 60},
        {"fire ring", L::kRing, 1, 30, {11, 12}, 50},
        {"roll, first link", L::kRoll, 1, 30, {1, 2, 11, 26}, 100},
        {"roll, second link", L::kRoll, 2, 30, {1, 2, 26}, 100},
        {"roll, third link", L::kRoll, 3, 30, {1, 2}, 100},
        {"lava roll", L::kLavaRoll, 2, 30, {11, 12}, 100},
        {"lava dash", L::kLavaDash, 1, -30, {11, 12}, 100},
        {"a fourth link never", L::kRoll, 4, 30, {}, 0},
        {"beyond 60", L::kRoll, 1, 61, {}, 0},
    };
    begin();
    boss->speed = 0;
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::map<int, int> seen;
        const int tries = 300;
        for (int i = 0; i < tries; ++i) {
            boss->StopAction();
            heroAt(row.d);
            boss->rot();
            boss->setAttack(row.from, true);
            boss->comboNumber = row.combo;
            event("ATTACK_AFTER");
            int a = currentAttack();
            ++seen[a == row.from ? 0 : a];
            if (a != row.from) {
                EXPECT_FALSE(boss->attacking(row.from));
                EXPECT_EQ(boss->combo(), row.from == L::kRing ? L::kChainsEnded : row.combo + 1);
            }
        }
        std::set<int> next;
        for (auto [a, n] : seen)
            if (a) next.insert(a);
        EXPECT_EQ(next, row.next);
        EXPECT_NEAR(tries - seen[0], tries * row.certain / 100, 30);
    }
}

TEST_F(LokiFight, BackJumpsGoAwayFromAnEdgeAndTheirLandingsMayChain) {
    begin();
    // At the right edge with the hero to his left: the hop still goes left, off the edge.
    bossObj->setPosition(eng::Vec2{kWallX - 4, kFloorY + 0.5f});
    heroAt(-40);
    step(2);
    ASSERT_TRUE(boss->r_wall);
    boss->ATTACK(L::kBackJump);
    event("ATTACK_ACTION", 0);
    EXPECT_TRUE(boss->rotateRight);
    EXPECT_LT(rb->velocity().x, 0);
    EXPECT_GT(rb->velocity().y, 0);

    // Landing near the hero: an attack or the loop; at combo 5 only the loop.
    struct Row {
        int combo;
        std::set<int> next;
    };
    for (const Row& r : {Row{1, {0, 1, 2, 3, 12}}, Row{2, {0, 1, 2, 3}}, Row{5, {0}}}) {
        SCOPED_TRACE("combo " + std::to_string(r.combo));
        std::set<int> seen;
        for (int i = 0; i < 120; ++i) {
            boss->StopAction();
            bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
            heroAt(40);  // within the landing's reach, beyond the loop's own near choice
            boss->ATTACK(L::kBackJump);
            boss->comboNumber = r.combo;
            airborne(3);
            boss->BackJump_NonGround = true;
            ASSERT_TRUE(until([&] { return !boss->attacking(L::kBackJump); }, 1));
            int a = currentAttack();
            seen.insert(a);
            if (!a) {
                EXPECT_TRUE(boss->cooldown);
            }
        }
        EXPECT_EQ(seen, r.next);
    }
}

TEST_F(LokiFight, AStaggerOrAStunEndsInABlowAtOnceForANearHero) {
    begin();
    boss->speed = 0;
    for (bool stun : {false, true}) {
        SCOPED_TRACE(stun ? "stun" : "stagger");
        std::set<int> near;
        for (int i = 0; i < 150; ++i) {
            boss->StopAction();
            heroAt(i % 2 ? 50 : -55);
            if (stun) {
                boss->Stunned = true;
                event("STUNNED_END");
            } else {
                boss->stagger();
                event("DMG_TAKEN_END");
            }
            int a = currentAttack();
            ASSERT_NE(a, 0);
            near.insert(a);
            EXPECT_EQ(boss->combo(), 1);
        }
        EXPECT_EQ(near, (std::set<int>{1, 2, 3, 4, 11, 12}));
        // Farther away, the loop resumes.
        boss->StopAction();
        heroAt(56);
        if (stun) {
            boss->Stunned = true;
            event("STUNNED_END");
        } else {
            boss->stagger();
            event("DMG_TAKEN_END");
        }
        EXPECT_EQ(currentAttack(), 0);
        EXPECT_TRUE(boss->cooldown);
    }
}

TEST_F(LokiFight, BalanceDamageStaggersOutsideHisImmuneAttacksAndAParryNeverDoes) {
    struct Row {
        const char* name;
        int attack;
        bool staggers;
    };
    const Row rows[] = {
        {"in the loop", 0, true},        {"blink strike", L::kBlink, true},
        {"roll", L::kRoll, true},        {"fire ring", L::kRing, true},
        {"leap", L::kLeap, false},       {"wall cling", L::kCling, false},
        {"jump attack", L::kJump, false}, {"ultimate", L::kUltimate, false},
        {"a pass", L::kUltPass, false},   {"the lava run", L::kUltRun, false},
    };
    begin();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boss->StopAction();
        boss->DmgTakenNumber = 0;
        es->balance = es->maxBalance;
        heroAt(20);
        if (r.attack) boss->setAttack(r.attack, true);
        swordHit(70);
        EXPECT_EQ(boss->DmgTaken, r.staggers);
        EXPECT_FALSE(boss->Stunned);
    }
    // A parry only costs him balance: the sum grows, no stagger comes.
    boss->StopAction();
    boss->DmgTakenNumber = 0;
    es->balance = es->maxBalance;
    boss->ATTACK(L::kBlink);
    boss->Parried(80, true, 10);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_TRUE(boss->attacking(L::kBlink));
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 80);
    EXPECT_FLOAT_EQ(es->balance, es->maxBalance - 80);
}

TEST_F(LokiFight, AnyBalanceBreakFailsTheQuest) {
    // By a parry that empties his balance: the stun, the pop-up, the quest lost.
    begin();
    boss->ATTACK(L::kBlink);
    es->balance = 30;
    boss->Parried(40, true, 10);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(es->stunned);
    EXPECT_EQ(countLive("BalanceBreak"), 1);
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    // His death later no longer meets it.
    es->health = 1;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_FALSE(star->interactable);

    // By a hit that empties it, in an attack that cannot be staggered.
    rebuild();
    begin();
    boss->setAttack(L::kJump, true);
    es->balance = 10;
    swordHit(30);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(questLost->activeSelf());
}

TEST_F(LokiFight, HisFallMeetsAnUnbrokenQuestAwardsTheStarsAndPutsOutHisFire) {
    begin();
    boss->setAttack(L::kLavaDash, true);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(countLive("Lava"), 1);
    es->health = 1;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    step();
    EXPECT_EQ(countLive("Lava"), 0);  // nothing of his can hurt after the end
    // A later hit changes nothing: he does not die twice.
    int hits = played("DmgTakenSound");
    swordHit(0);
    EXPECT_EQ(played("DmgTakenSound"), hits);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
}

TEST_F(LokiFight, PhaseNumbersAndOtherNumbersLeaveTheLoopRunning) {
    begin();
    for (int n : {0, 5, 13, L::kLeapDash, L::kCling, L::kUltRun, L::kLavaRoll}) {
        SCOPED_TRACE(n);
        readyToChoose(200, 0);
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown);
        EXPECT_EQ(currentAttack(), 0);
    }
}

}  // namespace
}  // namespace game::test
