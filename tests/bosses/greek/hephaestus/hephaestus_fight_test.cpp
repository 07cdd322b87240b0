// Hephaestus's fight in a small forge with real physics: his choices by distance and by the
// forge's centre, his chains, the two bars and the refill that lights his hammer and starts the
// cranes, lava in the second stage, the ultimates of each bar, the weights' timers, a weight
// struck by either side, the drop window, and the quest that only struck weights keep.
#include <cmath>
#include <set>

#include "hephaestus_fixture.h"

namespace game::test {
namespace {

struct HephaestusFight : HephaestusFixture {};

struct ChoiceRow {
    const char* name;
    float x;                // where he stands (the anchor is at 0)
    float d;                // the hero's range
    float timer;            // in waits of 1 s
    std::set<int> attacks;  // empty: none is chosen
};

TEST_F(HephaestusFight, ChoicesByDistanceAndByTheForgesCentre) {
    using A = H;
    const ChoiceRow rows[] = {
        {"near, waited", 60, 30, 1.0f, {A::kSlam1, A::kSlam2, A::kGroundSlam}},
        {"near, hero on the left", 60, -40, 1.0f, {A::kSlam1, A::kSlam2, A::kGroundSlam}},
        {"near, still waiting", 60, 30, 0.9f, {}},
        {"near at the centre: lava too", 10, 30, 1.0f,
         {A::kSlam1, A::kSlam2, A::kGroundSlam, A::kLavaThrow}},
        {"between near and mid, waited long", 60, 50, 2.0f, {}},
        {"mid, waited once: not yet", -80, 100, 1.4f, {}},
        {"mid, waited 1.5 times", -80, 100, 1.5f, {A::kGroundSlam, A::kFireball}},
        {"mid at the centre: lava too", -12, 100, 1.5f,
         {A::kGroundSlam, A::kFireball, A::kLavaThrow}},
        {"beyond the mid band", -80, 151, 3, {}},
    };
    begin();
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int> chosen;
        for (int i = 0; i < 80; ++i) {
            readyToChoose(row.x, row.d, row.timer);
            step();
            if (int a = currentAttack()) chosen.insert(a);
        }
        EXPECT_EQ(chosen, row.attacks);
    }
    // The tables' own weights: near 2 / 2 / 1 (+4 lava at the centre), mid 4 / 5 (+10).
    readyToChoose(10, 30, 0);
    EXPECT_EQ(boss->nearPick(5), H::kGroundSlam);
    EXPECT_EQ(boss->nearPick(6), H::kLavaThrow);
    EXPECT_EQ(boss->midPick(4), H::kGroundSlam);
    EXPECT_EQ(boss->midPick(10), H::kLavaThrow);
}

TEST_F(HephaestusFight, BacksOffUntilFarOrWaitedAndStandsAtAWall) {
    begin();
    boss->speed = 30;
    readyToChoose(60, 20, 0);
    boss->cooldownDuration = 10;
    boss->setRunType(H::kBackOff);
    float x0 = bx();
    seconds(0.5f);
    EXPECT_LT(bx(), x0);  // facing the hero on his right, he backs away left
    EXPECT_TRUE(anim->getBool("Run"));
    boss->l_wall = true;
    step();
    EXPECT_TRUE(anim->getBool("Idle"));
    boss->l_wall = false;
    heroAt(160);
    step();
    EXPECT_EQ(boss->runType(), H::kWalk);  // beyond 155 the back-off ends
    readyToChoose(60, 50, 2.49f);  // between the bands: no choice
    boss->setRunType(H::kBackOff);
    seconds(0.05f);
    EXPECT_EQ(boss->runType(), H::kWalk);  // so does 2.5 waits of it
}

TEST_F(HephaestusFight, SlamsChainIntoEachOtherAndIntoTheDash) {
    begin();
    auto open = [&](int attack, float d) {
        readyToChoose(60, d, 0);
        boss->cooldown = false;
        boss->ATTACK(attack);
        boss->comboNumber = 1;
    };
    open(H::kSlam1, 40);
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->attacking(H::kSlam2));
    EXPECT_EQ(boss->combo(), 2);
    EXPECT_FALSE(boss->cooldown);
    // Slam 2 with the hero in front: the dash, the combo kept.
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->attacking(H::kDash));
    EXPECT_EQ(boss->combo(), 2);
    // The dash, second in its chain: a ground slam or a fireball in 60 of 100, else nothing.
    int thirds = 0;
    for (int i = 0; i < 100; ++i) {
        open(H::kDash, 30);
        boss->comboNumber = 2;
        event("ATTACK_AFTER");
        int a = currentAttack();
        EXPECT_TRUE(a == H::kDash || a == H::kGroundSlam || a == H::kFireball) << a;
        thirds += a != H::kDash;
    }
    EXPECT_GT(thirds, 40);
    EXPECT_LT(thirds, 80);
    // Slam 2 with the hero behind him and near: he turns into slam 1.
    open(H::kSlam2, 30);
    heroAt(-30);
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->attacking(H::kSlam1));
    EXPECT_FALSE(boss->rotateRight);
    // Too far for slam 1's link: it runs to its end and the loop resumes.
    open(H::kSlam1, 70);
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->attacking(H::kSlam1));
    event("ATTACK_OFF");
    EXPECT_EQ(currentAttack(), 0);
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(boss->runType(), H::kWalk);  // an attack ending beyond 50 walks
}

TEST_F(HephaestusFight, TwoBarsTheRefillLightsTheHammerAndStartsTheCranes) {
    begin();
    heroAt(30);
    hitTo(0);
    EXPECT_FALSE(boss->Dead);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_TRUE(boss->stageChanging());
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    // While the change runs, hits are not taken.
    swordHit();
    EXPECT_LE(es->health, 0);
    event("ATTACK_ACTION", 0);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_TRUE(cranes->enabled());
    EXPECT_EQ(countLive("Lava"), 1);
    event("ATTACK_OFF");
    EXPECT_FALSE(boss->stageChanging());
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
    EXPECT_TRUE(es->HealthBar->object().activeSelf());
    EXPECT_TRUE(boss->cooldown);
    // His waits lost 2 x 0.25 s at each bound.
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 1.0f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 2.0f);
    EXPECT_FALSE(boss->ultimateUsed(0));
    // The second bar empty: he dies, the cranes stop, the stars are his, and his lava and his
    // runner are put out so that nothing of his hurts the hero after the win.
    readyToChoose(60, 30, 0);
    boss->ATTACK(H::kGroundSlam);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(countLive("Runner"), 1);
    ASSERT_EQ(countLive("Lava"), 4);  // the refill's pool and the slam's three
    hitTo(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(cranes->getBool("Off"));
    EXPECT_TRUE(ls->star_1);
    step();
    EXPECT_EQ(countLive("Runner"), 0);
    EXPECT_EQ(countLive("Lava"), 0);
}

TEST_F(HephaestusFight, EverySlamLeavesLavaOnlyInTheSecondStage) {
    begin();
    auto slam = [&](int attack) {
        readyToChoose(60, 30, 0);
        boss->ATTACK(attack);
        event("ATTACK_ACTION", 0);
    };
    slam(H::kSlam1);
    slam(H::kDash);
    slam(H::kGroundSlam);
    EXPECT_EQ(countLive("Lava"), 0);
    EXPECT_EQ(countLive("Dust"), 1);
    boss->stage = 2;
    slam(H::kSlam2);
    EXPECT_EQ(countLive("Lava"), 1);
    slam(H::kDash);
    EXPECT_EQ(countLive("Lava"), 2);
    slam(H::kGroundSlam);  // three pools, 13 apart, and the great blast
    EXPECT_EQ(countLive("Lava"), 5);
    eng::Object* b = findLive("Blast");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->localScale().x, 1.6f);
    auto* l = b->get<LinkToObjects>();
    EXPECT_FALSE(l->Obj_1->get<EnemyDamage>()->DamageOnRoll);
    EXPECT_EQ(l->Obj_1->get<EnemyDamage>()->hero.get(), hero);
}

TEST_F(HephaestusFight, AParriedSlamLeavesHarmlessDust) {
    begin();
    readyToChoose(60, 30, 0);
    boss->ATTACK(H::kSlam2);
    boss->hitboxes[0]->get<EnemyDamage>()->Parried = true;
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("Dust"), 0);
    EXPECT_EQ(countLive("DustHarmless"), 1);
}

TEST_F(HephaestusFight, TheGroundSlamsRunnerHeadsTheWayHeFaces) {
    begin();
    readyToChoose(60, -30, 0);  // he faces left
    boss->ATTACK(H::kGroundSlam);
    event("ATTACK_ACTION", 0);
    eng::Object* r = findLive("Runner");
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->get<EnemyDamageSpawner>()->rightDestr);
    EXPECT_TRUE(r->get<EnemyDamageSpawner>()->startSpawn);  // stage 1: a burst at once
    float x0 = r->position().x;
    seconds(0.5f);
    EXPECT_LT(r->position().x, x0);
}

TEST_F(HephaestusFight, OneHitPastBothMarksCastsOnlyTheSecondUltimate) {
    begin();
    heroAt(30);
    hitTo(0.7f);
    hitTo(0.3f);
    readyToChoose(60, 30, 0.3f);
    step();
    EXPECT_TRUE(boss->attacking(H::kJumpSlam));
    EXPECT_TRUE(boss->ultimateUsed(1));
    EXPECT_FALSE(boss->ultimateUsed(0));
    // In his leap a heavy hit does not stagger him; one that empties his balance stuns him and
    // he falls.
    event("ATTACK_ACTION", 0);
    step();
    swordHit(70);
    EXPECT_FALSE(boss->DmgTaken);
    swordHit(100);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FLOAT_EQ(rb->velocity().y, -100);
}

TEST_F(HephaestusFight, WeightsSpawnOnTwoTimersAndTravelTheirWay) {
    step();  // he starts: his intervals are drawn
    boss->WeightSpawnTimeMin = boss->WeightSpawnTimeMax = 10;
    boss->WeightSpawnFront = 1;
    boss->WeightSpawnBack = 1.5f;
    seconds(0.93f);
    EXPECT_EQ(countLive("WeightFront"), 0);
    seconds(0.1f);
    EXPECT_EQ(countLive("WeightFront"), 1);  // during his intro too
    EXPECT_EQ(countLive("WeightBack"), 0);
    seconds(0.5f);
    EXPECT_EQ(countLive("WeightBack"), 1);
    eng::ObjectRef front = findLive("WeightFront");
    eng::ObjectRef back = findLive("WeightBack");
    float f0 = front->position().x, b0 = back->position().x;
    seconds(0.5f);
    EXPECT_NEAR(front->position().x - f0, 15, 1);  // along the point's rotation, at 30
    EXPECT_NEAR(back->position().x - b0, -15, 1);
    auto* w = front->get<HephaestusWeight>();
    EXPECT_EQ(w->hero.get(), hero);
    EXPECT_EQ(w->Gefest.get(), bossObj);
    // Life time: gone after 6 s.
    seconds(4.8f);
    EXPECT_TRUE(front);
    seconds(0.3f);
    EXPECT_FALSE(front);
}

TEST_F(HephaestusFight, AfterHisFallNoWeightSpawnsAndThoseAboutTravelOn) {
    begin();
    step();
    boss->WeightSpawnFront = boss->WeightSpawnBack = 0.5f;
    seconds(0.55f);
    ASSERT_EQ(weightsLive(), 2);
    eng::ObjectRef front = findLive("WeightFront");
    const float x0 = front->position().x;
    hitTo(0);  // the first bar: the change and its refill
    event("ATTACK_OFF");
    hitTo(0);
    ASSERT_TRUE(boss->Dead);
    seconds(2);
    EXPECT_EQ(weightsLive(), 2);  // no new one, both still there
    EXPECT_GT(front->position().x, x0 + 40);
}

TEST_F(HephaestusFight, TheLandingDropsEveryWeightAndHoldsTheSpawnsForTwoSeconds) {
    begin();
    boss->WeightSpawnTimeMin = boss->WeightSpawnTimeMax = 1;
    boss->WeightSpawnFront = 1;
    boss->WeightSpawnBack = 100;
    boss->WeightSpawnFrontTimer = 1;
    step();
    ASSERT_EQ(countLive("WeightFront"), 1);
    float backTimer = boss->WeightSpawnBackTimer;
    readyToChoose(60, 30, 0);
    boss->ATTACK(H::kJumpSlam);
    event("ATTACK_ACTION_2");
    EXPECT_TRUE(boss->WeightDown);
    EXPECT_EQ(countLive("Runner"), 2);
    EXPECT_EQ(countLive("LavaBall"), 13);
    step();
    EXPECT_EQ(countLive("WeightFront"), 0);
    ASSERT_EQ(countLive("WeightMissileEnemy"), 1);
    EXPECT_EQ(countLive("blockEffect"), 1);
    eng::Object* m = findLive("WeightMissileEnemy");
    float vy = m->get<eng::Rigidbody2D>()->velocity().y;
    EXPECT_GE(vy, -110);
    EXPECT_LT(vy, -50);
    EXPECT_EQ(m->get<EnemyDamage>()->hero.get(), hero);
    seconds(1.9f);
    EXPECT_EQ(countLive("WeightFront"), 0);  // none in the window, an interval of 1 s or not
    EXPECT_NEAR(boss->WeightSpawnBackTimer, backTimer, 0.05f);  // the back timer stood still
    seconds(0.15f);
    EXPECT_FALSE(boss->WeightDown);
    EXPECT_EQ(countLive("WeightFront"), 1);  // the frame after the window
}

TEST_F(HephaestusFight, AStruckWeightFliesAsTheStrikersMissileOnce) {
    begin();
    auto weightAt = [&](eng::Vec2 p) {
        eng::Object& w = world->instantiate(*boss->WeightFront, eng::Vec3(p, 0), eng::Quat(1, 0, 0, 0));
        auto* hw = w.get<HephaestusWeight>();
        hw->hero = hero;
        hw->Gefest = bossObj;
        return &w;
    };
    // The hero's weapon, the hero facing left: a hero missile flagged as a weight flying left.
    eng::ObjectRef w1 = weightAt({-100, 30})->ref();  // reads empty once the world frees it
    hc->rotateRight = false;
    eng::Object& blade = triggerBox("Blade", "Weapon", {-100, 30}, {4, 4});
    step(2);
    eng::Object* m = findLive("WeightMissile");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(!w1 || w1->destroyed() || !w1->activeInHierarchy());
    EXPECT_FLOAT_EQ(m->get<eng::Rigidbody2D>()->velocity().x, -220);
    EXPECT_FLOAT_EQ(m->get<eng::Rigidbody2D>()->velocity().y, -45);
    EXPECT_LT(m->right().x, 0);  // turned to face left
    EXPECT_EQ(m->get<SpellDamage>()->Hero.get(), hero);
    EXPECT_TRUE(m->get<SpellDamage>()->GefestWeight);
    EXPECT_EQ(played("WeightStruck"), 1);
    // One conversion only, however many contacts come.
    EXPECT_EQ(countLive("WeightMissile"), 1);
    world->destroy(&blade);
    // His hammer, facing right: an enemy missile flying right.
    eng::ObjectRef w2 = weightAt({boss->hitboxes[0]->position().x, 30})->ref();
    auto& box = boss->hitboxes[0]->add<eng::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {4, 4};
    box.offset = {0, 30 - boss->hitboxes[0]->position().y};
    step(2);
    eng::Object* e = findLive("WeightMissileEnemy");
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(!w2 || w2->destroyed() || !w2->activeInHierarchy());
    EXPECT_FLOAT_EQ(e->get<eng::Rigidbody2D>()->velocity().x, 220);
    EXPECT_EQ(e->get<EnemyDamage>()->hero.get(), hero);
}

TEST_F(HephaestusFight, TheQuestFailsOnAWeaponHitOrAParry) {
    struct Case {
        const char* name;
        void (*act)(HephaestusFight&);
    };
    const Case cases[] = {
        {"a sword hit", [](HephaestusFight& f) { f.swordHit(); }},
        {"a weapon hit that breaks his balance",
         [](HephaestusFight& f) { f.swordHit(200); }},
        {"a parry", [](HephaestusFight& f) { f.boss->Parried(10, true, 5); }},
        {"a block while he is stunned: nothing else changes",
         [](HephaestusFight& f) {
             f.boss->Stunned = true;
             float balance = f.es->balance;
             f.boss->Parried(10, false, 5);
             EXPECT_FLOAT_EQ(f.es->balance, balance);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newWorld();
        build();
        begin();
        heroAt(30);
        c.act(*this);
        EXPECT_TRUE(questLost->activeSelf());
        EXPECT_FALSE(star->interactable);
    }
}

TEST_F(HephaestusFight, AWeightThatEmptiesHisBalanceMeetsTheQuest) {
    begin();
    heroAt(30);
    weightHit(100, 50);
    EXPECT_FALSE(questLost->activeSelf());
    EXPECT_FALSE(star->interactable);  // balance left: not yet
    weightHit(100, 60);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(star->interactable);
    // Met, nothing fails it any more.
    swordHit();
    boss->Parried(10, true, 5);
    EXPECT_TRUE(star->interactable);
    EXPECT_FALSE(questLost->activeSelf());
}

TEST_F(HephaestusFight, AStaggerOrStunEndsInACounterOrTheLoop) {
    begin();
    int counters = 0, loops = 0;
    for (int i = 0; i < 100; ++i) {
        readyToChoose(60, 30, 0);
        boss->cooldown = false;
        boss->DmgTaken = true;
        event("DMG_TAKEN_END");
        int a = currentAttack();
        if (a) {
            EXPECT_LE(a, H::kFireball);
            EXPECT_EQ(boss->combo(), 1);
            ++counters;
        } else {
            EXPECT_TRUE(boss->cooldown);
            ++loops;
        }
    }
    EXPECT_GT(loops, 8);
    EXPECT_GT(counters, 60);
    // From afar the counter is the ground slam or the fireball.
    for (int i = 0; i < 40; ++i) {
        readyToChoose(60, 100, 0);
        boss->Stunned = true;
        event("STUNNED_END");
        int a = currentAttack();
        EXPECT_TRUE(a == 0 || a == H::kGroundSlam || a == H::kFireball) << a;
    }
}

}  // namespace
}  // namespace game::test
