// The Gryphon's fight in a small crag with real physics: what it chooses at which distance, its
// chains by threes, the counter after a parried lunge or explosion, the edge it stands at and the
// back-off that always ends, its stages and ultimates with their markers and crash, the quest
// that an item fails and the victory.
#include <algorithm>
#include <cmath>
#include <set>

#include "gryphon_fixture.h"

namespace game::test {
namespace {

using G = Gryphon;

struct GryphonFight : GryphonFixture {
    // The loop's pick from a standstill with the hero `d` away, waited `timer` of a 1 s wait.
    int pick(float d, float timer, int runType, bool heroHurt = false) {
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb->setVelocity({0, 0});
        heroAt(d);
        boss->setRunType(runType);
        boss->cooldown = true;
        boss->cooldownDuration = 1;
        boss->cooldownTimer = timer;
        hc->DamageTaken = heroHurt;
        step();
        int a = running();
        if (a) boss->StopAction();
        return a;
    }
    // A real hop (the back jump or the volley) through its steps until it has landed.
    bool hopAndLand(int attack) {
        boss->ATTACK(attack);
        int last = attack == G::kBackJump ? 1 : 4;
        for (int s = 0; s <= last; ++s) {
            event("ATTACK_ACTION", s);
            step(3);
        }
        for (int i = 0; i < 240 && !boss->landing(); ++i) step();
        return boss->landing();
    }
};

TEST_F(GryphonFight, ChoiceByDistanceAndWait) {
    begin();
    struct Row {
        const char* name;
        float d, timer;
        int runType;
        bool hurt;
        std::set<int> attacks;
    };
    const Row rows[] = {
        {"near, waited", 40, 1.05f, G::kWalk, false, {1, 2, 3, 4, 5}},
        {"near on the left", -45, 1.05f, G::kWalk, false, {1, 2, 3, 4, 5}},
        {"near, still waiting", 40, 0.9f, G::kWalk, false, {}},
        {"near, the hero hurt", 40, 1.05f, G::kWalk, true, {}},
        {"between near and middle", 50, 2, G::kWalk, false, {}},
        {"middle, waited once", 80, 1.2f, G::kWalk, false, {}},
        {"middle, waited 1.5 times", 80, 1.55f, G::kWalk, false, {2, 4}},
        {"middle, left edge", -110, 1.55f, G::kWalk, false, {2, 4}},
        {"beyond middle", 120, 3, G::kWalk, false, {}},
    };
    for (const Row& r : rows) {
        std::set<int> seen;
        for (int i = 0; i < 120; ++i) seen.insert(pick(r.d, r.timer, r.runType, r.hurt));
        if (!r.attacks.empty()) seen.erase(0);
        std::set<int> want = r.attacks.empty() ? std::set<int>{0} : r.attacks;
        EXPECT_EQ(seen, want) << r.name;
    }
    // Near draws out of 12: lunge 3, ball 1, back jump 3, volley 2, explosion 3.
    int count[6] = {};
    const int n = 1200;
    for (int i = 0; i < n; ++i) ++count[pick(30, 1.05f, G::kWalk)];
    const int twelfths[6] = {0, 3, 1, 3, 2, 3};
    for (int a = 1; a <= 5; ++a) EXPECT_NEAR(count[a], n * twelfths[a] / 12, n / 20) << a;
}

TEST_F(GryphonFight, BackingOffTheMiddleChoiceMayOnlyEndTheBackOff) {
    begin();
    int ended = 0, attacked = 0;
    for (int i = 0; i < 150; ++i) {
        int a = pick(80, 1.55f, G::kBackOff);
        if (a) {
            EXPECT_TRUE(a == G::kBall || a == G::kVolley) << a;
            ++attacked;
        } else {
            EXPECT_EQ(boss->runType(), G::kWalk);
            ++ended;
        }
    }
    EXPECT_NEAR(ended, 50, 20);  // one in three
    EXPECT_GT(attacked, 70);
}

TEST_F(GryphonFight, ChainsHoldAtMostThreeAndTheThirdIsTheBackJump) {
    begin();
    // What follows `from` at this combo number with the hero `d` away, over many tries.
    auto follows = [&](int from, int combo, float d) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            boss->StopAction();
            bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
            heroAt(d);
            boss->ATTACK(from);
            boss->comboNumber = combo;
            event("ATTACK_AFTER");
            int now = running();
            seen.insert(now == from ? 0 : now);
            if (now != from) {
                EXPECT_EQ(boss->combo(), combo + 1);
            }
        }
        return seen;
    };
    using S = std::set<int>;
    EXPECT_EQ(follows(G::kLunge, 1, 30), (S{0, 3, 5}));
    EXPECT_EQ(follows(G::kLunge, 1, 90), (S{0, 2, 4}));
    EXPECT_EQ(follows(G::kLunge, 2, 30), (S{0, 3}));
    EXPECT_EQ(follows(G::kLunge, 2, 90), (S{0}));
    EXPECT_EQ(follows(G::kExplosion, 1, 60), (S{0, 1, 3}));
    EXPECT_EQ(follows(G::kExplosion, 1, 100), (S{0, 2, 4}));
    EXPECT_EQ(follows(G::kExplosion, 2, 30), (S{0, 3}));
    EXPECT_EQ(follows(G::kBall, 1, 30), (S{0, 1, 3, 5}));
    EXPECT_EQ(follows(G::kBall, 1, 90), (S{0, 4}));
    EXPECT_EQ(follows(G::kBall, 2, 30), (S{0}));
    for (int a : {G::kLunge, G::kExplosion}) EXPECT_EQ(follows(a, 3, 30), (S{0})) << a;
    EXPECT_EQ(follows(G::kLunge, 1, 130), (S{0}));  // beyond the middle: it ends

    // The landings of the hops chain once; the ultimate's never.
    std::set<int> afterJump, afterVolley;
    for (int i = 0; i < 40; ++i) {
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb->setVelocity({0, 0});
        step(5);
        int hop = i % 2 ? G::kVolley : G::kBackJump;
        ASSERT_TRUE(hopAndLand(hop)) << hop;
        EXPECT_EQ(boss->groundingType(), hop == G::kBackJump ? 0 : 1);
        EXPECT_TRUE(anim->getBool("Grounding"));
        heroAt(30);
        boss->comboNumber = 1;
        event("ATTACK_AFTER");
        (hop == G::kBackJump ? afterJump : afterVolley).insert(boss->landing() ? 0 : running());
    }
    EXPECT_TRUE(afterJump.count(G::kVolley) || afterJump.count(G::kLunge));
    EXPECT_TRUE(std::includes(std::set<int>{0, 1, 4}.begin(), std::set<int>{0, 1, 4}.end(),
                              afterJump.begin(), afterJump.end()));
    EXPECT_TRUE(std::includes(std::set<int>{0, 1, 3}.begin(), std::set<int>{0, 1, 3}.end(),
                              afterVolley.begin(), afterVolley.end()));
}

TEST_F(GryphonFight, ALandingEndsAtAttackOffAndTheLoopResumes) {
    begin();
    heroAt(200);
    ASSERT_TRUE(hopAndLand(G::kBackJump));
    EXPECT_EQ(played("SlamSound"), 1);
    EXPECT_EQ(liveCopies("GroundDust"), 1);
    event("ATTACK_AFTER");  // the hero is far: no chain
    event("ATTACK_OFF");
    EXPECT_FALSE(boss->landing());
    EXPECT_FALSE(anim->getBool("Grounding"));
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(boss->runType(), G::kWalk);  // a far hero is walked at
}

TEST_F(GryphonFight, AParriedLungeOrExplosionBringsACounter) {
    begin();
    struct Row {
        const char* name;
        int attack;
        int stepsBefore;  // ATTACK_ACTION steps fired before the parry
        int stage;
        bool parry;       // false: a shield block
        bool staggers;
        int marks;        // parriedType after the parry
        float dType;
    };
    const Row rows[] = {
        {"lunge before its second push", G::kLunge, 1, 1, true, true, 1, 2},
        {"lunge past its step 1", G::kLunge, 2, 1, true, false, 0, -1},
        {"explosion", G::kExplosion, 0, 2, true, true, 1, 3},
        {"lunge in stage 3", G::kLunge, 1, 3, true, false, 0, -1},
        {"explosion in stage 3", G::kExplosion, 0, 3, true, false, 0, -1},
        {"ball", G::kBall, 0, 1, true, false, 0, -1},
        {"lunge blocked", G::kLunge, 0, 1, false, false, 1, -1},
    };
    for (const Row& r : rows) {
        std::set<int> next;
        for (int i = 0; i < 60; ++i) {
            boss->StopAction();
            boss->DmgTaken = false;
            boss->stage = r.stage;
            es->health = es->maxHealth;  // no ultimate comes between
            es->balance = es->maxBalance;
            bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
            heroAt(30);
            boss->ATTACK(r.attack);
            for (int s = 0; s < r.stepsBefore; ++s) event("ATTACK_ACTION", s);
            anim->setFloat("dType", -1);
            boss->Parried(10, r.parry, 5);
            ASSERT_EQ(boss->DmgTaken, r.staggers) << r.name;
            ASSERT_EQ(boss->parried(), r.marks) << r.name;
            EXPECT_FLOAT_EQ(anim->getFloat("dType"), r.dType) << r.name;
            if (!r.marks) break;
            if (!r.staggers) {
                // A block only marks the counter; a stagger from hits then brings it.
                boss->StopAction();
                swordHit(boss->BalanceDamageToStagger);
                ASSERT_TRUE(boss->DmgTaken) << r.name;
            }
            event("DMG_TAKEN_END");
            next.insert(running());
            EXPECT_EQ(boss->parried(), 0) << r.name;
            EXPECT_EQ(boss->combo(), 1);
        }
        if (r.marks) {
            EXPECT_EQ(next, (std::set<int>{2, 3, 4})) << r.name;
        }
    }
    // Without the mark a stagger's end near the hero draws from all five.
    std::set<int> plain;
    for (int i = 0; i < 150; ++i) {
        boss->StopAction();
        es->health = es->maxHealth;
        es->balance = es->maxBalance;
        heroAt(30);
        swordHit(boss->BalanceDamageToStagger);
        ASSERT_TRUE(boss->DmgTaken);
        event("DMG_TAKEN_END");
        plain.insert(running());
    }
    EXPECT_EQ(plain, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(GryphonFight, BalanceDamageInTheAirNeverStaggers) {
    begin();
    for (int a : {G::kBackJump, G::kVolley, G::kUltimate}) {
        boss->StopAction();
        boss->DmgTakenNumber = 0;
        boss->ATTACK(a);
        swordHit(boss->BalanceDamageToStagger + 5);
        EXPECT_FALSE(boss->DmgTaken) << a;
        EXPECT_TRUE(boss->attacking(a)) << a;
        EXPECT_GE(boss->DmgTakenNumber, boss->BalanceDamageToStagger) << a;
        es->balance = es->maxBalance;
    }
}

TEST_F(GryphonFight, FacingAnEdgeItStandsAndItsBackOffEndsByTime) {
    begin();
    // At the left edge, facing it, the hero 50 away between them: between the bands.
    bossObj->setPosition(eng::Vec2{kLeftEdge + 8, kFloorY + 0.5f});
    boss->face(false);
    boss->setRunType(G::kWalk);
    boss->cooldownTimer = 0;
    step(2);
    float x0 = bx();
    int ticks = 0;
    for (; ticks < 60; ++ticks) {
        heroAt(-50);
        step();
    }
    EXPECT_TRUE(boss->l_wall);
    EXPECT_EQ(boss->runType(), G::kBackOff);
    EXPECT_TRUE(anim->getBool("Idle"));
    EXPECT_FALSE(anim->getBool("Run"));
    EXPECT_NEAR(bx(), x0, 0.5f);
    EXPECT_EQ(running(), 0);
    // It does not stand for good: the back-off ends by time and it walks in and strikes.
    float limit = G::kBackOffLimit * boss->cooldownDuration;
    int started = 0;
    for (int i = 0; i < static_cast<int>(limit * 60) + 240 && !started; ++i) {
        hero->setPosition(eng::Vec2{kLeftEdge - 40, kFloorY});
        step();
        started = running();
    }
    EXPECT_NE(started, 0);
    EXPECT_LT(bx(), x0 - 2);  // it walked toward the edge and the hero

    // Backing off into the edge behind it with the hero 130 away: it stands, then walks in.
    boss->StopAction();
    bossObj->setPosition(eng::Vec2{kLeftEdge + 8, kFloorY + 0.5f});
    rb->setVelocity({0, 0});
    boss->face(true);
    boss->setRunType(G::kBackOff);
    boss->cooldown = true;
    boss->cooldownDuration = 1;
    step(2);
    x0 = bx();
    started = 0;
    int walkedAt = -1;
    for (int i = 0; i < 600 && !started; ++i) {
        hero->setPosition(eng::Vec2{x0 + 130, kFloorY});
        step();
        if (walkedAt < 0 && boss->runType() == G::kWalk) walkedAt = i;
        started = running();
    }
    EXPECT_NEAR(walkedAt, 3 * 60, 3);
    EXPECT_TRUE(started == G::kBall || started == G::kVolley) << started;
}

TEST_F(GryphonFight, StagesAndTheUltimateHangMarkersAndCrash) {
    begin();
    heroAt(30);
    hitTo(0.6f);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 2);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.75f);
    step(20);  // the loop's quarter second
    ASSERT_EQ(running(), G::kUltimate);
    EXPECT_TRUE(boss->firstUltimateUsed());
    EXPECT_TRUE(anim->getBool("Attack_Ult"));

    event("ATTACK_ACTION", 0);
    step(10);
    event("ATTACK_ACTION", 1);
    EXPECT_FALSE(boss->rotateRight);
    EXPECT_EQ(played("JumpSound"), 3);
    step(20);
    ASSERT_FALSE(boss->OnGround);
    hero->setPosition(eng::Vec2{90, kFloorY});
    event("ATTACK_ACTION", 2);
    EXPECT_FLOAT_EQ(rb->gravityScale, 0);
    EXPECT_TRUE(markers[0]->activeSelf());
    EXPECT_FLOAT_EQ(markers[0]->position().x, 90);
    EXPECT_EQ(markers[0]->get<EnemyDamage>()->hero.get(), hero);
    hero->setPosition(eng::Vec2{-60, kFloorY});
    event("ATTACK_ACTION", 3);
    EXPECT_FLOAT_EQ(markers[1]->position().x, -60);
    event("ATTACK_ACTION", 4);
    event("ATTACK_ACTION", 5);
    EXPECT_TRUE(markers[2]->activeSelf());
    EXPECT_TRUE(markers[3]->activeSelf());
    EXPECT_FLOAT_EQ(markers[2]->position().x, -100);  // where the scene put them
    EXPECT_FALSE(markers[4]->activeSelf());
    // It hangs.
    eng::Vec3 hang = bossObj->position();
    step(30);
    EXPECT_NEAR(bossObj->position().y, hang.y, 0.5f);
    EXPECT_NEAR(bossObj->position().x, hang.x, 0.5f);
    // The crash comes down at the anchor's x.
    event("ATTACK_ACTION", 6);
    EXPECT_FLOAT_EQ(rb->gravityScale, 1);
    for (int i = 0; i < 120 && !boss->landing(); ++i) step();

    ASSERT_TRUE(boss->landing());
    EXPECT_EQ(boss->groundingType(), 2);
    EXPECT_NEAR(bx(), level->position().x, 1);
    heroAt(20);
    for (int i = 0; i < 20; ++i) {
        event("ATTACK_AFTER");  // never chains
        EXPECT_TRUE(boss->landing());
    }
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);

    // At a third the second ultimate, with the second set.
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    step(20);
    ASSERT_EQ(running(), G::kUltimate);
    EXPECT_EQ(boss->markerSet(), 2);
    event("ATTACK_ACTION", 2);
    EXPECT_TRUE(markers[4]->activeSelf());
}

TEST_F(GryphonFight, OneHitPastBothMarksPlaysOnlyTheSecondUltimate) {
    begin();
    heroAt(30);
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.5f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.5f);
    step(20);
    ASSERT_EQ(running(), G::kUltimate);
    EXPECT_TRUE(boss->secondUltimateUsed());
    EXPECT_FALSE(boss->firstUltimateUsed());
    event("ATTACK_ACTION", 2);
    EXPECT_TRUE(markers[4]->activeSelf());
    EXPECT_FALSE(markers[0]->activeSelf());
}

TEST_F(GryphonFight, TheExplosionThrowsMoreBallsEachStage) {
    begin();
    const int balls[] = {0, 4, 8, 14};
    for (int s = 1; s <= 3; ++s) {
        boss->stage = s;
        int before = liveCopies("LightningballGravity");
        boss->ATTACK(G::kExplosion);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(liveCopies("LightningballGravity") - before, balls[s]) << s;
        boss->StopAction();
    }
    int fliesUp = 0;
    world->forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.name() != "LightningballGravity") return;
        eng::Vec2 v = o.get<eng::Rigidbody2D>()->velocity();
        EXPECT_GE(std::fabs(v.x), 25);
        EXPECT_LE(std::fabs(v.x), 200);
        fliesUp += v.y >= 110 && v.y < 325;
    });
    EXPECT_EQ(fliesUp, 4 + 8 + 14);
}

TEST_F(GryphonFight, TheQuestFailsOnAnItemEvenInTheIntro) {
    step(10);  // the intro: the fight has not started
    hc->itemUse = true;
    step();
    hc->itemUse = false;
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    boss->START_END();
    es->health = kWeaponDamage;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_FALSE(star->interactable);
    EXPECT_FALSE(ls->star_4);
    EXPECT_TRUE(ls->star_1);
}

TEST_F(GryphonFight, VictoryWithoutAnItemMeetsTheQuest) {
    begin();
    heroAt(30);
    es->health = kWeaponDamage;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_EQ(played("QuestCompleteSound"), 1);
}

TEST_F(GryphonFight, ItsBurstIsABlowOfItsOwnThatAParrySpends) {
    begin();
    boss->ATTACK(G::kExplosion);
    event("ATTACK_ACTION", 0);
    eng::Object* burst = nullptr;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && o.name() == "LightningExp") burst = &o;
    });
    ASSERT_NE(burst, nullptr);
    auto* ed = burst->get<EnemyDamage>();
    // The hero's parry of it reaches the Gryphon, which counters; then it hurts no more.
    EXPECT_EQ(ed->Enemy.get(), bossObj);
    EXPECT_TRUE(ed->HitboxRangePos);
    EXPECT_FALSE(ed->Parried);
    boss->Parried(10, true, 5);
    EXPECT_EQ(boss->parried(), 1);
    EXPECT_TRUE(ed->Parried);
}

TEST_F(GryphonFight, AHopRestingOnSomethingThatIsNoFloorLandsThere) {
    begin();
    // A ledge that is no "Ground" (as the hero's shoulders at a wall are none) under its fall.
    eng::Object& ledge = world->create("Ledge");
    ledge.setPosition(eng::Vec2{0, kFloorY + 40});
    ledge.add<eng::BoxCollider2D>().size = {300, 4};
    rb->teleport({0, kFloorY + 60});
    step(2);
    boss->ATTACK(G::kVolley);
    event("ATTACK_ACTION", 2);  // off the floor: its landing is armed
    ASSERT_TRUE(boss->nonGround());
    ASSERT_FALSE(boss->grounded());
    for (int i = 0; i < 120 && !boss->landing(); ++i) step();
    EXPECT_TRUE(boss->landing()) << "it hangs on the ledge for good";

    // Hanging at gravity 0 in its ultimate is no rest: it waits for its dive.
    boss->StopAction();
    boss->ATTACK(G::kUltimate);
    event("ATTACK_ACTION", 1);
    event("ATTACK_ACTION", 2);
    step(60);
    EXPECT_TRUE(boss->attacking(G::kUltimate));
    EXPECT_FALSE(boss->landing());
}

}  // namespace
}  // namespace game::test
