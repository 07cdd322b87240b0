// Chernobog's fight on a small bald mountain with real physics: his choices by distance in
// every stage, the charge, his chains, the teleport held within the arena from its anchor, the
// rays, the fan, the wave that hands the hero to its parts, the leap and its landing slam, the
// ultimate's emitters that end at the arena's edges, the stagger he ignores in the leap and the
// ultimate, the quest that a ground or roll attack fails, and his fall.
#include <cmath>
#include <map>
#include <set>

#include "chernobog_fixture.h"
#include "engine/physics/rigidbody.h"

namespace game::test {
namespace {

struct ChernobogFight : ChernobogFixture {};

struct ChoiceRow {
    const char* name;
    float d;
    float timer;            // in waits of 1 s
    std::set<int> attacks;  // empty: none is chosen
    bool charges = false;   // a charge may be drawn instead
};

TEST_F(ChernobogFight, ChoicesByDistanceInEveryStage) {
    const ChoiceRow rows[] = {
        {"near, waited", 25, 1.0f, {1, 2, 3, 4, 6}},
        {"near edge, hero on the left", -30, 1.0f, {1, 2, 3, 4, 6}},
        {"near, still waiting", 25, 0.9f, {}},
        {"between near and far, 45 included", 45, 2, {}},
        {"far, waited 1.7 times: not yet", 60, 1.7f, {}},
        {"far, waited 1.75 times", 60, 1.75f, {3, 4, 5}, true},
        {"far edge, left", -110, 2, {3, 4, 5}, true},
        {"beyond the far band", 111, 2, {}},
    };
    begin();
    boss->speed = 0;
    for (int stage : {1, 2, 3}) {
        if (stage == 2) hitTo(0.6f);
        if (stage == 3) hitTo(0.3f);
        ASSERT_EQ(boss->stage, stage);
        for (const ChoiceRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", stage " + std::to_string(stage));
            // The band's ultimate may come first: it is drawn again.
            std::set<int> chosen = drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                                               {.tries = 90, .redraw = C::kUltimate, .charges = true,
                                                .chainsAtOne = true});
            const bool charged = chosen.erase(C::kChargeChoice) > 0;
            EXPECT_EQ(chosen, row.attacks);
            EXPECT_EQ(charged, row.charges);
        }
    }
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
    EXPECT_EQ(anim->getFloat("Stage"), 3);
}

TEST_F(ChernobogFight, ChargesAtAFarHeroOrAfterThreeWaitsAndStrikesOnArrival) {
    begin();
    readyToChoose(210, 0);
    boss->cooldownDuration = 10;
    step();
    EXPECT_EQ(boss->runType(), C::kCharge);
    EXPECT_EQ(anim->getFloat("RunType"), 2);
    readyToChoose(150, 0);
    boss->speed = 0;
    boss->cooldownTimer = 2.9f;
    step();
    EXPECT_NE(boss->runType(), C::kCharge);
    boss->cooldownTimer = 3;
    step();
    EXPECT_EQ(boss->runType(), C::kCharge);
    // Charging, he strikes the moment the hero is within 30, whatever his wait.
    boss->cooldownTimer = 0;
    heroAt(20);
    step();
    EXPECT_NE(currentAttack(), 0);
}

struct ChainRow {
    const char* name;
    int from;
    int combo;
    float d;
    std::set<int> next;  // empty: the attack runs to its end
    int chance;          // out of 100, how often a link follows
};

TEST_F(ChernobogFight, ChainsFromEachAttackByDistanceAndCombo) {
    const ChainRow rows[] = {
        {"rays into the teleport", C::kRays, 1, 100, {3}, 31},
        {"wave into the teleport, left", C::kWave, 1, -120, {3}, 31},
        {"rays too far for it", C::kRays, 1, 121, {}, 0},
        {"rays, second blow", C::kRays, 2, 20, {}, 0},
        {"fan near", C::kFan, 1, 60, {1, 3, 4, 6}, 100},
        {"fan, middle reach", C::kFan, 1, -61, {3, 4, 5}, 100},
        {"teleport near", C::kTeleport, 1, 30, {1, 2, 4}, 100},
        {"teleport, middle reach", C::kTeleport, 1, 120, {4, 5}, 100},
        {"slam near", C::kSlam, 1, 10, {1, 2, 3, 4, 6}, 100},
        {"slam, middle reach", C::kSlam, 1, 90, {3, 4}, 100},
        {"ring near", C::kRing, 1, 40, {1, 2, 3, 4}, 100},
        {"ring, middle reach", C::kRing, 1, 100, {3, 4, 5}, 100},
        {"ring beyond", C::kRing, 1, 121, {}, 0},
        {"second link from the fan", C::kFan, 2, 30, {1, 3, 4, 6}, 61},
        {"never a third", C::kRing, 3, 20, {}, 0},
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
                EXPECT_EQ(boss->combo(), row.combo + 1);
                EXPECT_FALSE(boss->attacking(row.from));
            }
        }
        std::set<int> next;
        for (auto [a, n] : seen)
            if (a) next.insert(a);
        EXPECT_EQ(next, row.next);
        EXPECT_NEAR(tries - seen[0], tries * row.chance / 100, 30);
    }
}

TEST_F(ChernobogFight, TeleportGoesPastTheHeroAndStaysWithin160OfTheAnchor) {
    // The arena stands away from the world's origin: the limits go with its anchor.
    rebuild({300, kFloorY});
    begin();
    const float ax = 300;
    struct Row {
        float heroDx;  // hero from the anchor
        float bossDx;  // boss from the anchor
        bool far;
        float by;
        float want;  // from the anchor
    } rows[] = {
        {0, -50, true, 100, 100},   // past him to the right
        {0, 50, true, 119, -119},   // past him to the left
        {10, -50, false, 0, 30},    // just past him
        {100, 0, true, 90, 160},    // the right wall holds him
        {-100, 0, true, 110, -160}, // the left wall
        {-150, 0, false, 0, -160},
    };
    for (const Row& r : rows) {
        bossObj->setPosition(eng::Vec2{ax + r.bossDx, kFloorY + 0.5f});
        float d = r.heroDx - r.bossDx;
        EXPECT_FLOAT_EQ(boss->teleportX(ax + r.heroDx, d, r.far, r.by) - ax, r.want)
            << r.heroDx << " " << r.bossDx;
    }
    // The real teleport: wherever the draws fall, past the hero, inside the limits, facing him,
    // with the teleport's kind drawn by its placement.
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        boss->StopAction();
        rb->teleport({ax - 20, kFloorY + 0.5f});
        step();
        hero->setPosition(eng::Vec2{ax + (i % 2 ? 140 : 40), kFloorY});
        boss->ATTACK(C::kTeleport);
        int effects = countLive("TeleportEffect");
        event("ATTACK_ACTION", 0);
        float x = bossObj->position().x;
        EXPECT_GT(x, hero->position().x);
        EXPECT_LE(x - ax, 160.0f);
        EXPECT_FALSE(boss->rotateRight);
        EXPECT_EQ(countLive("TeleportEffect"), effects + 1);
        int k = boss->teleportType();
        kinds.insert(k);
        EXPECT_EQ(anim->getFloat("Att_3_Type"), k);
        // Just past him (20) only ever strikes or dashes; the far placement may leap.
        if (i % 2 == 0 && std::fabs(x - hero->position().x - 20) < 0.01f) {
            EXPECT_NE(k, 0);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
}

TEST_F(ChernobogFight, RaysRiseInPairsWithOneVoiceAndAThirdBurstInStageThree) {
    begin();
    heroAt(20);
    boss->ATTACK(C::kRays);
    const float x = bx();
    std::multiset<float> offsets;
    int voiced = 0;
    for (int n : {0, 1, 2, 3}) {
        int before = countLive("Ray");
        event("ATTACK_ACTION", n);
        int made = countLive("Ray") - before;
        EXPECT_EQ(made, n == 2 ? 4 : n == 3 ? 0 : 2) << n;
    }
    eachLive("Ray", [&](eng::Object& r) {
        offsets.insert(std::round(r.position().x - x));
        auto* s = r.get<playSoundEvent>();
        if (s->sound) ++voiced;
        EXPECT_EQ(r.get<EnemyDamage>()->hero.get(), hero);
    });
    EXPECT_EQ(offsets, (std::multiset<float>{-180, -130, -80, -30, 30, 80, 130, 180}));
    EXPECT_EQ(voiced, 3);  // one per burst
    hitTo(0.3f);
    boss->StopAction();
    boss->ATTACK(C::kRays);
    event("ATTACK_ACTION", 3);
    EXPECT_EQ(countLive("Ray"), 10);
}

TEST_F(ChernobogFight, FanStepsDashesAndThrowsSixBallsTheFifthNeverUpward) {
    begin();
    for (float d : {25.0f, -25.0f, 200.0f}) {
        SCOPED_TRACE(d);
        boss->StopAction();
        heroAt(d);
        boss->ATTACK(C::kFan);
        event("ATTACK_ACTION", 0);
        EXPECT_FLOAT_EQ(rb->velocity().x, d > 0 ? 140 : -140);
        event("ATTACK_ACTION", 1);
        // The dash aims at the hero but keeps between 150 and 350 along his facing.
        float want = std::min(std::max(2.75f * std::fabs(d), 150.0f), 350.0f);
        EXPECT_NEAR(rb->velocity().x, d > 0 ? want : -want, 1);
    }
    for (int round = 0; round < 20; ++round) {
        world->forEachObject([&](eng::Object& o) {
            if (!o.isTemplate() && o.name() == "Darkball") world->destroy(&o);
        });
        step();
        boss->StopAction();
        heroAt(25);
        boss->ATTACK(C::kFan);
        event("ATTACK_ACTION", 2);
        std::vector<std::pair<float, float>> balls;  // tilt, speed, in spawn order
        world->forEachObject([&](eng::Object& o) {
            if (o.isTemplate() || o.destroyed() || o.name() != "Darkball") return;
            eng::Vec3 e = eng::toEulerDegrees(o.rotation());
            float tilt = e.z > 180 ? e.z - 360 : e.z;
            balls.push_back({tilt, o.get<ObjectMove>()->speedX});
        });
        ASSERT_EQ(balls.size(), 6u);
        EXPECT_EQ(balls[0].second < kBallSpeed - 1.5f && balls[0].second > kBallSpeed - 23.5f,
                  true);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_GE(balls[i].first, -13.01f);
            EXPECT_LE(balls[i].first, i == 4 ? 0.01f : 12.01f);
            if (i == 0) continue;
            float diff = balls[i].second - balls[0].second;
            if (i < 3)
                EXPECT_TRUE(diff >= -23 && diff <= -3) << i << " " << diff;
            else
                EXPECT_TRUE(diff >= 2 && diff <= 22) << i << " " << diff;
        }
    }
    EXPECT_GE(played("MagicWhoosh"), 40);
}

TEST_F(ChernobogFight, WaveRisesUnderTheHeroAndHandsHimToEachOfItsParts) {
    level->setPosition(eng::Vec2{0, kFloorY + 3});  // the anchor's height is the wave's floor
    begin();
    heroAt(25);
    boss->ATTACK(C::kWave);
    event("ATTACK_ACTION", 0);
    event("ATTACK_ACTION", 1);
    ASSERT_EQ(countLive("Wave"), 2);
    std::set<float> turns;
    eachLive("Wave", [&](eng::Object& w) {
        EXPECT_FLOAT_EQ(w.position().x, hero->position().x);
        EXPECT_FLOAT_EQ(w.position().y, kFloorY + 3);
        turns.insert(std::round(eng::toEulerDegrees(w.rotation()).y));
    });
    EXPECT_EQ(turns, (std::set<float>{0, 180}));
    int handed = 0;
    for (const char* part : {"WaveHit_1", "WaveHit_2"})
        eachLive(part, [&](eng::Object& h) {
            EXPECT_EQ(h.get<EnemyDamage>()->hero.get(), hero);
            ++handed;
        });
    EXPECT_EQ(handed, 4);
}

TEST_F(ChernobogFight, LeapLandsInASlamAndNeitherItNorTheUltimateStaggers) {
    begin();
    heroAt(80);
    boss->ATTACK(C::kLeap);
    event("ATTACK_ACTION", 0);
    EXPECT_NEAR(rb->velocity().x, 1.65f * 80 + 60, 1);
    EXPECT_FLOAT_EQ(rb->velocity().y, 90);
    // A hit in the leap adds to his sum but does not stagger him.
    swordHit(boss->BalanceDamageToStagger + 1);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_GT(boss->DmgTakenNumber, boss->BalanceDamageToStagger);
    step(6);
    event("ATTACK_ACTION", 1);
    EXPECT_TRUE(boss->leapAirborne());
    for (int i = 0; i < 240 && !boss->attacking(C::kSlam); ++i) step();
    ASSERT_TRUE(boss->attacking(C::kSlam));
    EXPECT_FALSE(boss->attacking(C::kLeap));
    EXPECT_EQ(countLive("GroundDust"), 1);
    EXPECT_EQ(played("SlamSound"), 1);
    EXPECT_GT(bx(), 60);
    // The first hit after it staggers him on the sum that stayed.
    int hurt = played("DmgTakenSound");
    swordHit(1);
    EXPECT_TRUE(boss->DmgTaken);
    EXPECT_EQ(played("DmgTakenSound"), hurt + 1);

    // The teleport that goes on as a leap lands in the same slam.
    event("DMG_TAKEN_END");
    boss->StopAction();
    heroAt(60);
    boss->ATTACK(C::kTeleport);
    ASSERT_TRUE(boss->attacking(C::kTeleport));
    for (int i = 0; i < 200 && boss->teleportType() != 0; ++i) {
        rb->teleport({bx(), kFloorY + 0.5f});
        heroAt(60);
        event("ATTACK_ACTION", 0);
    }
    ASSERT_EQ(boss->teleportType(), 0);
    event("ATTACK_ACTION", 2);
    step(6);
    event("ATTACK_ACTION", 3);
    for (int i = 0; i < 240 && !boss->attacking(C::kSlam); ++i) step();
    EXPECT_TRUE(boss->attacking(C::kSlam));
    EXPECT_FALSE(boss->attacking(C::kTeleport));
}

TEST_F(ChernobogFight, UltimateAtEachMarkSendsEmittersThatEndAtTheArenasEdges) {
    // Whatever edge the template names, neither emitter leaves the arena.
    for (bool templateRight : {true, false}) {
        SCOPED_TRACE(templateRight ? "template names the right edge" : "template names the left");
        rebuild();
        spawner->get<EnemyDamageSpawner>()->rightDestr = templateRight;
        begin();
        boss->speed = 0;
        heroAt(80);
        hitTo(0.6f);
        ASSERT_TRUE(boss->cooldown);
        boss->cooldownTimer = 0;
        boss->cooldownDuration = 10;
        step(10);
        EXPECT_FALSE(boss->attacking(C::kUltimate));
        step(8);
        ASSERT_TRUE(boss->attacking(C::kUltimate));
        EXPECT_TRUE(boss->ultimateUsed(0));
        // Balance damage does not stagger him while he calls it.
        swordHit(boss->BalanceDamageToStagger + 1);
        EXPECT_FALSE(boss->DmgTaken);
        event("ATTACK_ACTION", 0);
        ASSERT_EQ(countLive("Emitter"), 2);
        eachLive("Emitter", [&](eng::Object& o) {
            EXPECT_EQ(o.get<EnemyDamageSpawner>()->hero.get(), hero);
        });
        event("ATTACK_ACTION", 1);
        EXPECT_EQ(countLive("Ring"), 1);
        EXPECT_EQ(played("UltSwordHit"), 2);
        float maxX = 0, minX = 0;
        for (int i = 0; i < 300 && countLive("Emitter"); ++i) {
            step();
            eachLive("Emitter", [&](eng::Object& o) {
                maxX = std::max(maxX, o.position().x);
                minX = std::min(minX, o.position().x);
            });
        }
        EXPECT_EQ(countLive("Emitter"), 0);
        EXPECT_GT(maxX, kEdge - 20);
        EXPECT_LT(maxX, kEdge + 5);
        EXPECT_LT(minX, -kEdge + 20);
        EXPECT_GT(minX, -kEdge - 5);
    }
}

TEST_F(ChernobogFight, OneHitPastBothMarksGivesOneUltimateAndTwoStages) {
    begin();
    boss->speed = 0;
    heroAt(80);
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    boss->cooldownTimer = 0;
    boss->cooldownDuration = 10;
    step(20);
    ASSERT_TRUE(boss->attacking(C::kUltimate));
    EXPECT_FALSE(boss->ultimateUsed(0) && boss->ultimateUsed(1) == false);
    EXPECT_TRUE(boss->ultimateUsed(1));
    event("ATTACK_OFF");
    boss->cooldownTimer = 0;
    step(30);
    EXPECT_FALSE(boss->attacking(C::kUltimate));
}

TEST_F(ChernobogFight, RingRingsOnceForEveryStepWhateverItsNumber) {
    begin();
    heroAt(20);
    boss->ATTACK(C::kRing);
    for (int n : {0, 4, 9}) event("ATTACK_ACTION", n);
    EXPECT_EQ(countLive("Ring"), 3);
    eachLive("RingHit", [&](eng::Object& h) { EXPECT_EQ(h.get<EnemyDamage>()->hero.get(), hero); });
    EXPECT_EQ(played("ExpSound"), 3);
    EXPECT_EQ(played("GreatSwordWhooshStrong"), 3);
    // A parry never knocks him back; the ring runs on.
    boss->Parried(1, true, 0);
    EXPECT_TRUE(boss->attacking(C::kRing));
    EXPECT_FALSE(boss->DmgTaken);
}

struct QuestRow {
    const char* name;
    bool attack, attackJump, attRoll;
    bool fails;
};

TEST_F(ChernobogFight, QuestFailsOnAGroundOrRollAttackAndIsMetAtHisDeath) {
    const QuestRow rows[] = {
        {"ground swing", true, false, false, true},
        {"roll attack", false, false, true, true},
        {"jump swing", false, true, false, false},
    };
    for (const QuestRow& row : rows) {
        SCOPED_TRACE(row.name);
        rebuild();
        step(2);  // still in the intro
        hc->attack = row.attack;
        hc->attackJump = row.attackJump;
        hc->attRoll = row.attRoll;
        boss->update();
        EXPECT_EQ(questLost->activeSelf(), row.fails);
        hc->attack = hc->attackJump = hc->attRoll = false;
        boss->START_END();
        boss->ATTACK(C::kRays);
        event("ATTACK_ACTION", 0);
        es->health = 50;
        jumpHit(0);
        ASSERT_TRUE(boss->Dead);
        EXPECT_EQ(star->interactable, !row.fails);
        EXPECT_EQ(played("QuestCompleteSound"), row.fails ? 0 : 1);
        // What he cast goes with him.
        step();
        EXPECT_EQ(countLive("Ray"), 0);
        EXPECT_TRUE(ls->star_1);
    }
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
}

TEST_F(ChernobogFight, StaggerAndStunEndsDrawEveryRunTypeAndCounterNear) {
    begin();
    es->maxBalance = 10000;  // balance enough that each hit staggers and none stuns
    std::set<int> runTypesSeen;
    bool countered = false, looped = false;
    for (int i = 0; i < 60; ++i) {
        boss->StopAction();
        es->balance = es->maxBalance;
        heroAt(i % 2 ? 50 : 80);
        float x = bx();
        jumpHit(boss->BalanceDamageToStagger + 1);
        ASSERT_TRUE(boss->DmgTaken);
        step();
        EXPECT_LT(bx(), x);  // pushed away from the hero
        event("DMG_TAKEN_END");
        runTypesSeen.insert(boss->runType());
        if (i % 2)
            countered = countered || (currentAttack() != 0 && boss->combo() == 1);
        else
            looped = looped || (boss->cooldown && currentAttack() == 0);
        es->health = es->maxHealth;
    }
    EXPECT_EQ(runTypesSeen, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(countered);
    EXPECT_TRUE(looped);
}

TEST_F(ChernobogFight, OtherAttackNumbersAndTheSlamLeaveTheLoopRunning) {
    begin();
    boss->cooldown = true;
    for (int n : {0, C::kSlam, 8, 11}) {
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

}  // namespace
}  // namespace game::test
