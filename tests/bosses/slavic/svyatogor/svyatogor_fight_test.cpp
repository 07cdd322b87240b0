// The giant's fight in a small arena with real physics: the walk-in, what he chooses at which
// distance in each stage, his ways of moving, the chains and the rear strike from his clips'
// events, his landings and dusts, the wind sets, hits that never stagger him, the quest of
// balance breaks and the victory.
#include <algorithm>
#include <map>
#include <set>

#include "svyatogor_fixture.h"

namespace game::test {
namespace {

using S = Svyatogor;

struct SvyatogorFight : SvyatogorFixture {};

TEST_F(SvyatogorFight, WalkInOnHisOwnClock) {
    level->setPosition(eng::Vec2{-100, kFloorY});
    hero->setPosition(eng::Vec2{250, kFloorY});
    hc->ControlOn = false;  // the hero waits for the fight
    eng::Vec3 camBefore = hc->CenterHero->position();
    float x0 = bx();

    seconds(1.8f);
    EXPECT_FALSE(boss->cooldown);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, -100 + S::kIntroCamAhead);
    EXPECT_NEAR(hc->CenterHero->position().y, bossObj->position().y + 10, 0.5f);
    EXPECT_NEAR(bx() - x0, boss->speed * 1.8f, 3);  // walking in, at speed
    EXPECT_EQ(boss->runType(), S::kWalk);

    float xWalk = bx();
    seconds(1.4f);  // 3.2 s: the walk became a run
    EXPECT_EQ(boss->runType(), S::kCharge);
    EXPECT_FLOAT_EQ(anim->getFloat("RunType"), 2);
    EXPECT_GT(bx() - xWalk, boss->speed * 1.4f + 3);
    EXPECT_FALSE(boss->started());

    seconds(0.4f);  // 3.6 s: the camera is back
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, camBefore.x);
    EXPECT_FALSE(hc->ControlOn);

    seconds(0.7f);  // 4.3 s: the fight starts and the arena closes
    EXPECT_TRUE(boss->started());
    EXPECT_EQ(boss->introSteps(), 3);
    EXPECT_TRUE(hc->ControlOn);
    EXPECT_TRUE(ls->timerOn);
    EXPECT_TRUE(es->HealthBar->object().activeSelf());
    EXPECT_TRUE(es->BalanceBar->object().activeSelf());
    EXPECT_TRUE(camera->get<eng::AudioSource>()->enabled());
    EXPECT_TRUE(boss->r_wall_Collider->activeSelf());
    EXPECT_FALSE(boss->ColliderAngle->activeSelf());
    EXPECT_TRUE(boss->Treeback->activeSelf());
    EXPECT_FALSE(boss->TreeFront->activeSelf());
    EXPECT_TRUE(boss->GroundCheck->activeSelf());
    // The loop has taken over: no longer out of control, he now chooses.
    EXPECT_TRUE(boss->cooldown || boss->anyAttack());
}

// The attack the loop starts from a standstill, over many tries.
struct ChoiceRow {
    const char* name;
    float d;
    int runType;
    bool waited;
    bool heroHurt;
    std::set<int> attacks;  // empty: none is chosen
    int runTypeAfter;       // -1: unchanged
};

TEST_F(SvyatogorFight, ChoiceTableByDistanceBandInEveryStage) {
    const ChoiceRow rows[] = {
        {"near, waited", 40, S::kWalk, true, false, {1, 2, 4, 6}, -1},
        {"near edge, hero on the left", -59.9f, S::kWalk, true, false, {1, 2, 4, 6}, -1},
        {"near, still waiting", 40, S::kWalk, false, false, {}, -1},
        {"near, charging: whatever the timer", 40, S::kCharge, false, false, {1, 2, 4, 6}, -1},
        {"near, the hero hurt", 40, S::kWalk, true, true, {}, -1},
        {"between near and far", 70, S::kWalk, true, false, {}, -1},
        {"far band, low edge", 76, S::kWalk, true, false, {1, 2, 5}, -1},
        {"far band, high edge, left", -174.9f, S::kWalk, true, false, {1, 2, 5}, -1},
        {"far, backing off", 120, S::kBackOff, true, false, {1, 2, 5}, -1},
        {"far, charging: no far choice", 120, S::kCharge, true, false, {}, -1},
        {"between far and charge: waited too long", 200, S::kWalk, true, false, {}, S::kCharge},
        {"beyond charge reach", -240, S::kWalk, false, false, {}, S::kCharge},
    };
    begin();
    boss->speed = 0;  // the distance holds
    for (int stage : {1, 2, 3}) {
        if (stage == 2) hitTo(0.6f);
        if (stage == 3) hitTo(0.25f);
        ASSERT_EQ(boss->stage, stage);
        for (const ChoiceRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", stage " + std::to_string(stage));
            std::map<int, int> seen;
            const int tries = 80;
            for (int i = 0; i < tries; ++i) {
                boss->StopAction();
                rb->setVelocity({0, 0});
                heroAt(row.d);
                boss->rot();
                boss->setRunType(row.runType);
                hc->DamageTaken = row.heroHurt;
                boss->cooldownDuration = 1;
                boss->cooldownTimer = row.waited ? 3 : 0;
                boss->cooldown = true;
                step();
                int a = currentAttack();
                ++seen[a];
                if (a) {
                    EXPECT_FALSE(boss->cooldown);
                    EXPECT_EQ(boss->combo(), 1);
                    EXPECT_EQ(boss->rotateRight, row.d > 0);  // turned to the hero
                } else if (row.runTypeAfter >= 0) {
                    EXPECT_EQ(boss->runType(), row.runTypeAfter);
                }
            }
            hc->DamageTaken = false;
            std::set<int> chosen;
            for (auto [a, n] : seen)
                if (a) chosen.insert(a);
            EXPECT_EQ(chosen, row.attacks);
            if (row.attacks == std::set<int>{1, 2, 5}) {  // the leap is half the far table
                EXPECT_NEAR(seen[5], tries / 2, tries / 5);
            }
            if (row.attacks.size() == 4) {
                for (int a : row.attacks) EXPECT_NEAR(seen[a], tries / 4, tries / 8);
            }
        }
    }
    // The rear strike and the landings' follow-ups never start from a call of ATTACK; such a
    // call leaves the loop running.
    for (int n : {S::kRearStrike, S::kJumpSlam, S::kDropSlam, 9}) {
        boss->StopAction();
        boss->cooldown = true;
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

TEST_F(SvyatogorFight, StagesTakeTheReductionOffAtEachStep) {
    struct Row {
        float health;  // fraction after the hit
        int stage;
        float min, max;
        bool hp50, hp30;
    };
    const Row rows[] = {
        {0.7f, 1, 1, 2, false, false},        {0.66f, 2, 0.75f, 1.75f, false, false},
        {0.5f, 2, 0.75f, 1.75f, true, false}, {0.33f, 3, 0.5f, 1.5f, true, false},
        {0.3f, 3, 0.5f, 1.5f, true, true},    {0.1f, 3, 0.5f, 1.5f, true, true},
    };
    begin();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        hitTo(r.health);
        EXPECT_EQ(boss->stage, r.stage);
        EXPECT_FLOAT_EQ(boss->cooldownDurationMin, r.min);
        EXPECT_FLOAT_EQ(boss->cooldownDurationMax, r.max);
        EXPECT_EQ(boss->hp50(), r.hp50);
        EXPECT_EQ(boss->hp30(), r.hp30);
        EXPECT_EQ(boss->Hp_50_Effects->activeSelf(), r.hp50);
        EXPECT_EQ(boss->Hp_30_Effects->activeSelf(), r.hp30);
    }
}

TEST_F(SvyatogorFight, OneHeavyHitPassesBothStagesAndBothWindSets) {
    begin();
    boss->cooldownDurationMinus = 0.75f;  // twice is more than the lower bound holds
    hitTo(0.25f);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0);  // never below zero
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 0.5f);
    EXPECT_GE(boss->cooldownDuration, 0);
    EXPECT_LE(boss->cooldownDuration, 0.5f);
    EXPECT_TRUE(boss->Hp_50_Effects->activeSelf());
    EXPECT_TRUE(boss->Hp_30_Effects->activeSelf());
}

// --- clips ----------------------------------------------------------------------------------

struct SvyatogorClips : SvyatogorFixture {
    SvyatogorClips() {
        const std::vector<Ev> swing = {{"ATTACK_ACTION", 0, 0.45f},
                                       {"ATTACK_ACTION", 1, 0.6f},
                                       {"ATTACK_AFTER", -1, 0.8f},
                                       {"ATTACK_OFF", -1, 1.0f}};
        clip("Attack_1", {{"ATTACK_ACTION", 0, 0.45f}, {"ATTACK_OFF", -1, 1.0f}});
        clip("Attack_2", {{"ATTACK_ACTION", 0, 0.45f},
                          {"ATTACK_ACTION", 1, 0.6f},
                          {"ATTACK_ACTION", 2, 0.7f},
                          {"ATTACK_3_AFTER", 1, 0.75f},
                          {"ATTACK_AFTER", -1, 0.8f},
                          {"ATTACK_OFF", -1, 1.0f}});
        clip("Attack_3", swing);
        clip("Attack_4", {{"ATTACK_ACTION", 0, 0.45f},
                          {"ATTACK_ACTION", 1, 0.55f},
                          {"ATTACK_ACTION", 2, 0.65f},
                          {"ATTACK_AFTER", -1, 0.8f},
                          {"ATTACK_OFF", -1, 1.0f}});
        clip("Attack_5", {{"ATTACK_ACTION", 0, 0.45f}, {"ATTACK_ACTION", 1, 0.5f}}, 3);
        clip("Attack_5_1", swing);
        clip(
            "Attack_6",
            {{"ATTACK_ACTION", 0, 0.45f}, {"ATTACK_ACTION", 1, 0.55f}, {"ATTACK_ACTION", 2, 0.75f}},
            3);
        clip("Attack_6_1", swing);
        idleClip();
        begin();
        boss->speed = 0;
    }
    // Starts `numb` from a standstill with the hero `startDx` away, then holds him `dx` away.
    void openAt(int numb, float startDx) {
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb->setVelocity({0, 0});
        heroAt(startDx);
        boss->openChain(numb);
        step();
    }
    template <class F>
    bool runUntil(float dx, float seconds, F until) {
        return holdHero(dx, static_cast<int>(seconds * 60), until) > 0;
    }
};

TEST_F(SvyatogorClips, ChainsByDistanceFromTheLungeSlam) {
    struct Row {
        const char* name;
        float dx;
        std::set<int> next;  // empty: the attack ends without a chain
    };
    const Row rows[] = {
        {"near: slam, long lunge or drop", 30, {1, 4, 6}},
        {"far: slam or leap", 100, {1, 5}},
        {"between: no chain", 70, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int> seen;
        for (int i = 0; i < 24; ++i) {
            clearSpawns();
            openAt(S::kLungeSlam, row.dx);
            ASSERT_TRUE(runUntil(row.dx, 1.2f, [&] { return !attacking(S::kLungeSlam); }));
            int next = currentAttack();
            if (row.next.empty()) {
                EXPECT_EQ(next, 0);
                EXPECT_TRUE(boss->cooldown);  // ended by its own ATTACK_OFF
                EXPECT_EQ(boss->combo(), 1);
                continue;
            }
            seen.insert(next);
            EXPECT_EQ(boss->combo(), 2);
            // The chained attack plays its clip through; its own chance to chain is gone.
            ASSERT_TRUE(runUntil(row.dx, 4, [&] { return boss->cooldown; })) << next;
            EXPECT_EQ(boss->combo(), 2);
            EXPECT_EQ(currentAttack(), 0);
        }
        EXPECT_EQ(seen, row.next);
    }
}

TEST_F(SvyatogorClips, LungeSlamStepsAndItsDust) {
    openAt(S::kLungeSlam, 30);
    ASSERT_TRUE(runUntil(30, 0.5f, [&] { return std::fabs(rb->velocity().x) > 100; }));
    EXPECT_NEAR(rb->velocity().x, S::kLungePush, 10);  // lunges forward
    ASSERT_TRUE(runUntil(30, 0.3f, [&] { return countLive("DustBig") > 0; }));
    EXPECT_EQ(hurtingDusts("DustBig"), 1);  // an unparried swing: the dust hurts
    EXPECT_EQ(played("SlamBigSound"), 1);
    EXPECT_EQ(countLive("WindExp"), 0);  // above half health, no wind
    auto* dust = findLive("DustBigHurt");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->get<EnemyDamage>()->hero.get(), hero);

    // The same swing parried: the dust is harmless.
    openAt(S::kLungeSlam, 30);
    hitbox[0]->get<EnemyDamage>()->Parried = true;
    ASSERT_TRUE(runUntil(30, 0.8f, [&] { return countLive("DustBig") > 1; }));
    EXPECT_EQ(hurtingDusts("DustBig"), 1);
}

TEST_F(SvyatogorClips, RearStrikeWhenTheHeroSlipsBehind) {
    hitTo(0.25f);  // below 30 %: the strike leaves wind traps
    int strikes = 0, tries = 0;
    for (; tries < 30; ++tries) {
        openAt(S::kLungeSlam, 30);
        bool facing = boss->rotateRight;
        // The hero rolls behind him during the swing; he does not turn while attacking.
        ASSERT_TRUE(runUntil(-40, 1, [&] { return !attacking(S::kLungeSlam); }));
        if (!attacking(S::kRearStrike)) continue;  // the other half: the near chain
        ++strikes;
        EXPECT_EQ(boss->rotateRight, facing);
        EXPECT_EQ(boss->combo(), 2);
        int traps = countLive("WindTrap");
        ASSERT_TRUE(runUntil(-40, 0.5f, [&] { return countLive("WindTrap") > traps; }));
        EXPECT_EQ(countLive("WindTrap") - traps, S::kTrapCount);
    }
    EXPECT_GT(strikes, 5);
    EXPECT_LT(strikes, tries - 5);

    // The row, placed left to right from 70 behind to 50 in front, plays one sound.
    std::vector<float> xs;
    int withSound = 0;
    eng::Object* first = nullptr;
    world->forEachObject([&](eng::Object& o) {
        if (o.destroyed() || o.isTemplate() || o.name() != "WindTrap") return;
        auto* relay = o.get<playSoundEvent>();
        if (xs.size() < 7) {
            xs.push_back(o.position().x);
            if (!first) first = &o;
            withSound += relay && relay->sound ? 1 : 0;
            EXPECT_EQ(o.get<EnemyDamage>()->hero.get(), hero);
            EXPECT_EQ(relay->hero.get(), hero);
        }
    });
    ASSERT_EQ(xs.size(), 7u);
    EXPECT_EQ(withSound, 1);
    EXPECT_TRUE(first->get<playSoundEvent>()->sound);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_NEAR(xs.back() - xs.front(), 120, 0.01f);
}

// --- the rear strike's conditions, called as his clips call them ---------------------------

TEST_F(SvyatogorFight, RearStrikeConditions) {
    struct Row {
        const char* name;
        float f;  // the hero's offset along his facing
        int event;
        bool hurt;
        bool strikes;
    };
    const Row rows[] = {
        {"behind, event 1", -40, 1, false, true},
        {"at the reach behind", -90, 1, false, true},
        {"beyond the reach", -91, 1, false, false},
        {"in front, event 1", 10, 1, false, false},
        {"just in front, event 0", 25, 0, false, true},
        {"too far in front, event 0", 26, 0, false, false},
        {"another event number", -40, 2, false, false},
        {"the hero hurt", -40, 1, true, false},
    };
    begin();
    boss->speed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int strikes = 0;
        const int tries = 40;
        for (int i = 0; i < tries; ++i) {
            boss->StopAction();
            heroAt(30);
            boss->openChain(S::kLongLunge);
            ASSERT_TRUE(boss->rotateRight);
            heroAt(row.f);
            hc->DamageTaken = row.hurt;
            rb->setVelocity({50, 0});
            event("ATTACK_3_AFTER", row.event);
            if (!attacking(S::kRearStrike)) continue;
            ++strikes;
            EXPECT_FALSE(attacking(S::kLongLunge));
            EXPECT_TRUE(boss->rotateRight);
            EXPECT_EQ(boss->combo(), 2);
        }
        hc->DamageTaken = false;
        if (row.strikes) {
            EXPECT_GT(strikes, tries / 5);
            EXPECT_LT(strikes, tries - tries / 5);
        } else {
            EXPECT_EQ(strikes, 0);
        }
    }
    // Outside an attack it may cut short (in the loop, or mid-leap) nothing happens.
    boss->StopAction();
    heroAt(-40);
    for (int i = 0; i < 20; ++i) event("ATTACK_3_AFTER", 1);
    EXPECT_EQ(currentAttack(), 0);
    boss->openChain(S::kJump);
    heroAt(-40);
    for (int i = 0; i < 20; ++i) event("ATTACK_3_AFTER", 1);
    EXPECT_EQ(currentAttack(), S::kJump);
}

TEST_F(SvyatogorFight, ChainsNeverRunPastFourBlows) {
    begin();
    boss->speed = 0;
    for (int trial = 0; trial < 40; ++trial) {
        boss->StopAction();
        heroAt(30);
        boss->openChain(S::kLongLunge);
        // Every chance the clips give: the strike behind, then a chain, over and over.
        for (int i = 0; i < 6; ++i) {
            heroAt(-30);
            event("ATTACK_3_AFTER", 0);
            heroAt(boss->rotateRight ? 30 : -30);
            event("ATTACK_AFTER");
        }
        EXPECT_LE(boss->combo(), 4);
    }
}

// --- landings, dusts and wind ---------------------------------------------------------------

TEST_F(SvyatogorFight, LeapAimsAtTheHeroButNeverFallsShort) {
    struct Row {
        float d;
        bool right;  // his facing when the leap starts
        float vx;
    };
    const Row rows[] = {{120, true, 210},
                        {50, true, 160},
                        {-50, false, -160},
                        {-120, false, -210},
                        {-30, true, 160}};
    begin();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        boss->StopAction();
        heroAt(r.right ? 50 : -50);
        boss->openChain(S::kJump);
        heroAt(r.d);
        event("ATTACK_ACTION", 0);
        EXPECT_NEAR(rb->velocity().x, r.vx, 0.01f);
        EXPECT_FLOAT_EQ(rb->velocity().y, S::kJumpRise);
        EXPECT_FALSE(boss->OnGround);
        EXPECT_FALSE(shadow->activeSelf());
        rb->setVelocity({0, 0});
    }
}

TEST_F(SvyatogorFight, LeapAndDropLandings) {
    begin();
    boss->speed = 0;
    // The leap: it lands, leaves a harmless dust and goes on into its slam.
    heroAt(120);
    boss->openChain(S::kJump);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(played("JumpSound"), 1);
    step(3);
    event("ATTACK_ACTION", 1);
    EXPECT_TRUE(boss->airborneMark(S::kJump));
    ASSERT_GT(holdHero(120, 120, [&] { return attacking(S::kJumpSlam); }), 0);
    EXPECT_FALSE(attacking(S::kJump));
    EXPECT_FALSE(boss->airborneMark(S::kJump));
    EXPECT_TRUE(boss->OnGround);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_EQ(countLive("Dust"), 1);
    EXPECT_EQ(hurtingDusts("Dust"), 0);
    EXPECT_EQ(played("SlamSound"), 1);
    EXPECT_FLOAT_EQ(rb->velocity().x, 0);

    // The drop: its opening slam hurts unless parried, then up, down, and two blades.
    boss->StopAction();
    heroAt(30);
    boss->openChain(S::kDrop);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(hurtingDusts("Dust"), 1);
    hitbox[2]->get<EnemyDamage>()->Parried = true;
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("Dust"), 3);
    EXPECT_EQ(hurtingDusts("Dust"), 1);
    event("ATTACK_ACTION", 1);
    EXPECT_FLOAT_EQ(rb->velocity().y, S::kDropRise);
    step(12);
    EXPECT_FALSE(boss->OnGround);
    event("ATTACK_ACTION", 2);
    EXPECT_FLOAT_EQ(rb->velocity().y, -S::kDropFall);
    ASSERT_GT(holdHero(30, 60, [&] { return attacking(S::kDropSlam); }), 0);
    EXPECT_EQ(countLive("Dust"), 4);
    EXPECT_EQ(hurtingDusts("Dust"), 1);  // the landing's dust only shows
    eng::Object* right = findLive("WindBladeRight");
    eng::Object* left = findLive("WindBladeLeft");
    ASSERT_TRUE(right && left);
    EXPECT_FLOAT_EQ(right->position().y, level->position().y);
    EXPECT_NEAR(right->position().x, boss->SpawnPos->position().x, 1);
    EXPECT_NEAR(right->euler().y, 0, 0.01f);
    EXPECT_NEAR(left->euler().y, 180, 0.01f);
    EXPECT_EQ(right->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_EQ(played("WindBladeSpawn"), 1);

    // A scene with fewer hitboxes than the order promises: the drop's slam simply hurts.
    boss->hitboxes.resize(1);
    boss->StopAction();
    boss->openChain(S::kDrop);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(hurtingDusts("Dust"), 2);
}

TEST_F(SvyatogorFight, SlamWithWindAndTheLongLunge) {
    begin();
    boss->speed = 0;
    heroAt(-50);
    boss->openChain(S::kSlamWind);
    ASSERT_FALSE(boss->rotateRight);
    event("ATTACK_ACTION", 3);  // any step of this clip is the slam
    EXPECT_EQ(hurtingDusts("DustBig"), 0);
    EXPECT_EQ(played("ExpSpawn"), 1);
    std::vector<float> xs;
    world->forEachObject([&](eng::Object& o) {
        if (!o.destroyed() && !o.isTemplate() && o.name() == "WindExp")
            xs.push_back(o.position().x - bx());
    });
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-140, -120, -100, -80, -60, -40}));

    boss->StopAction();
    heroAt(40);
    int smoke = countLive("OnGroundSmoke");
    boss->openChain(S::kLongLunge);
    struct Step {
        int n;
        float vx;
    };
    for (Step s : {Step{0, S::kLongLungeStart}, {1, S::kLongLungeRush}, {2, S::kLongLungeSlide}}) {
        event("ATTACK_ACTION", s.n);
        EXPECT_FLOAT_EQ(rb->velocity().x, s.vx) << s.n;
    }
    EXPECT_EQ(countLive("OnGroundSmoke") - smoke, 2);
    EXPECT_EQ(played("SlamSound"), 1);
}

TEST_F(SvyatogorFight, WindSetsAtHalfAndThirtyPercent) {
    struct Row {
        float health;
        int slamWind;  // explosions each slam dust adds
        bool traps;    // the rear strike leaves its row
    };
    const Row rows[] = {{0.8f, 0, false}, {0.5f, 4, false}, {0.31f, 4, false}, {0.3f, 4, true}};
    begin();
    boss->speed = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.health);
        hitTo(r.health);
        auto newWind = [&](auto fn) {
            int before = countLive("WindExp");
            fn();
            return countLive("WindExp") - before;
        };
        int delays = played("WindDelay");
        // The lunge slam's dust and its wind delay.
        boss->StopAction();
        heroAt(30);
        boss->openChain(S::kLungeSlam);
        EXPECT_EQ(newWind([&] { event("ATTACK_ACTION", 1); }), r.slamWind);
        event("ATTACK_ACTION", 2);
        // The slam after the leap.
        boss->StopAction();
        boss->setAttack(S::kJumpSlam, true);
        EXPECT_EQ(newWind([&] { event("ATTACK_ACTION", 0); }), r.slamWind);
        event("ATTACK_ACTION", 1);
        // The stagger's slam.
        boss->StopAction();
        boss->stagger();
        EXPECT_EQ(newWind([&] { event("DMG_TAKEN_DUST"); }), r.slamWind);
        event("DMG_TAKEN_WIND_DELYAY");
        EXPECT_EQ(played("WindDelay") - delays, r.slamWind ? 3 : 0);
        // The rear strike.
        boss->StopAction();
        boss->setAttack(S::kRearStrike, true);
        int traps = countLive("WindTrap");
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("WindTrap") - traps, r.traps ? S::kTrapCount : 0);
        delays = played("WindDelay");
        event("ATTACK_ACTION", 1);
        EXPECT_EQ(played("WindDelay") - delays, r.traps ? 1 : 0);
    }
}

// --- hits, stuns and the quest --------------------------------------------------------------

TEST_F(SvyatogorFight, OrdinaryHitsNeverStaggerHim) {
    begin();
    heroAt(200);
    for (int i = 0; i < 20; ++i) swordHit(4);  // 80 balance in all, strong enough for any other
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_FALSE(boss->Stunned);
    EXPECT_FALSE(anim->isTriggerSet("DmgTaken_2"));
    EXPECT_EQ(played("DmgTakenSound"), 0);
    EXPECT_FLOAT_EQ(es->health, 3000 - 20 * kWeaponDamage);
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(SvyatogorFight, AHitDuringTheStunStaggersHimAway) {
    struct Row {
        const char* name;
        float d;
        float push;
        float dType;
    };
    const Row rows[] = {
        {"hero on his left, behind", -20, 15, 1},
        {"hero on his right, in front", 20, -15, 0},
        {"hero at his x", 0, -15, 0},
    };
    begin();
    boss->speed = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boss->face(true);
        heroAt(200);
        swordHit(100);  // breaks his balance
        ASSERT_TRUE(boss->Stunned);
        EXPECT_TRUE(anim->getBool("Stunned"));
        EXPECT_FLOAT_EQ(rb->velocity().x, 0);
        int hurting = hurtingDusts("Dust");
        event("STUNNED_DUST");  // his collapse hurts
        EXPECT_EQ(hurtingDusts("Dust"), hurting + 1);

        heroAt(r.d);
        swordHit(0);
        EXPECT_TRUE(boss->DmgTaken);
        EXPECT_FALSE(boss->Stunned);
        EXPECT_FLOAT_EQ(rb->velocity().x, r.push);
        EXPECT_FLOAT_EQ(anim->getFloat("dType"), r.dType);
        EXPECT_TRUE(anim->isTriggerSet("DmgTaken_2"));
        anim->resetTrigger("DmgTaken_2");

        event("STUNNED_END");  // the stun is over already: nothing
        EXPECT_TRUE(boss->DmgTaken);
        EXPECT_FALSE(boss->cooldown);
        // Back on his feet with the hero close by: an attack at once.
        event("DMG_TAKEN_END");
        EXPECT_FALSE(boss->DmgTaken);
        EXPECT_NE(currentAttack(), 0);
        EXPECT_EQ(boss->combo(), 1);
        rb->setVelocity({0, 0});
        boss->StopAction();
    }
    // With the hero away he goes back to the loop instead, in any of his three ways.
    std::set<int> ways;
    for (int i = 0; i < 30; ++i) {
        heroAt(150);
        boss->stagger();
        event("DMG_TAKEN_END");
        EXPECT_TRUE(boss->cooldown);
        EXPECT_EQ(currentAttack(), 0);
        ways.insert(boss->runType());
        if (boss->runType() == S::kBackOff) {
            EXPECT_LE(boss->cooldownDuration, boss->cooldownDurationMax / 1.6f + 1e-4f);
        }
    }
    EXPECT_EQ(ways, (std::set<int>{0, 1, 2}));
}

TEST_F(SvyatogorFight, QuestCountsBalanceBreaksUntilTheStarIsLit) {
    begin();
    boss->speed = 0;
    heroAt(200);
    auto recover = [&] {
        event("STUNNED_END");
        EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
    };
    swordHit(100);
    EXPECT_EQ(boss->stuns(), 1);
    // A parry during the stun is ignored: no balance, no count.
    boss->Parried(100, true, 10);
    EXPECT_EQ(boss->stuns(), 1);
    // A hit turns the stun into a stagger; a parry during the stagger still costs balance.
    swordHit(0);
    ASSERT_TRUE(boss->DmgTaken);
    boss->Parried(100, true, 10);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(es->stunned);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_EQ(boss->stuns(), 2);
    recover();
    swordHit(100);
    EXPECT_EQ(boss->stuns(), 3);
    recover();
    boss->Parried(60, true, 10);  // balance left: no more than the cost
    EXPECT_FALSE(boss->Stunned);
    EXPECT_EQ(boss->stuns(), 3);
    boss->Parried(60, false, 10);  // a block empties it
    EXPECT_EQ(boss->stuns(), 4);
    EXPECT_FALSE(star->interactable);
    recover();
    swordHit(100);
    EXPECT_EQ(boss->stuns(), 5);
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
    // The sixth break changes nothing.
    recover();
    swordHit(100);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_EQ(boss->stuns(), 5);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
}

TEST_F(SvyatogorFight, QuestMetSilentlyWhileItsLineIsHidden) {
    boss->NeedStuns = 1;
    questLine->setActive(false);
    begin();
    swordHit(100);
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 0);
}

TEST_F(SvyatogorFight, VictorySequenceReachesTheStarsAndTheEndPanel) {
    star->interactable = true;  // the quest met
    begin();
    ASSERT_TRUE(ls->timerOn);
    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_2);
    EXPECT_TRUE(ls->star_3);
    EXPECT_TRUE(ls->star_4);
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    // Nothing of the loop or his attacks is left.
    step(30);
    EXPECT_EQ(currentAttack(), 0);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("DustBig"), 0);

    event("DEAD_DUST", 0);
    event("DEAD_DUST", 1);
    EXPECT_EQ(played("SlamSound"), 1);
    EXPECT_EQ(played("SlamBigSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    EXPECT_EQ(played("VictorySound"), 1);
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
    EXPECT_FALSE(hc->ControlOn);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(SvyatogorFight, BackOffStopsAtTheWallAndIdlesThere) {
    begin();
    bossObj->setPosition(eng::Vec2{240, kFloorY + 0.5f});
    hero->setPosition(eng::Vec2{190, kFloorY});
    boss->rot();
    ASSERT_FALSE(boss->rotateRight);
    boss->setRunType(S::kBackOff);
    boss->cooldownDuration = 10;
    boss->cooldownTimer = 0;
    boss->cooldown = true;
    step();
    EXPECT_TRUE(anim->getBool("Run"));  // backing off runs even while the hero is near
    float x0 = bx();
    seconds(0.5f);
    EXPECT_NEAR(bx() - x0, 0.8f * boss->speed * 0.5f, 2);  // away from the hero
    seconds(2);
    ASSERT_TRUE(boss->r_wall);
    float atWall = bx();
    seconds(1);
    EXPECT_NEAR(bx(), atWall, 0.5f);
    EXPECT_TRUE(anim->getBool("Idle"));
    EXPECT_FALSE(anim->getBool("Run"));

    // An attack's end far from the hero always walks; near, it backs off half the time, with
    // the wait shortened by 1.6.
    std::set<int> near, far;
    for (int i = 0; i < 40; ++i) {
        for (float d : {40.0f, 120.0f}) {
            boss->StopAction();
            boss->setAttack(S::kSlamWind, true);
            heroAt(d);
            event("ATTACK_OFF");
            EXPECT_TRUE(boss->cooldown);
            (d < 75 ? near : far).insert(boss->runType());
            float top = boss->cooldownDurationMax / (boss->runType() == S::kBackOff ? 1.6f : 1);
            EXPECT_LE(boss->cooldownDuration, top + 1e-4f);
        }
    }
    EXPECT_EQ(near, (std::set<int>{0, 1}));
    EXPECT_EQ(far, (std::set<int>{0}));
}

TEST_F(SvyatogorFight, StepsSoundDuringAStaggerButNotAStun) {
    begin();
    heroAt(200);
    int smoke = countLive("OnGroundSmoke");
    event("STEP_SOUND");
    EXPECT_EQ(countLive("OnGroundSmoke") - smoke, 1);
    boss->stagger();
    event("STEP_SOUND");
    EXPECT_EQ(countLive("OnGroundSmoke") - smoke, 2);
    swordHit(100);
    ASSERT_TRUE(boss->Stunned);
    event("STEP_SOUND");
    EXPECT_EQ(countLive("OnGroundSmoke") - smoke, 2);
    EXPECT_EQ(played("step_1") + played("step_2") + played("step_3"), 2);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(SvyatogorFight, ALeapArmedBeforeItLeftTheFloorLandsAtOnce) {
    begin();
    boss->speed = 0;
    step(10);
    heroAt(120);
    boss->openChain(Svyatogor::kJump);
    event("ATTACK_ACTION", 0);  // takes off: OnGround cleared by hand
    event("ATTACK_ACTION", 1);  // armed in the same frame, the sensor still on the floor
    step();
    EXPECT_TRUE(attacking(Svyatogor::kJumpSlam));
    EXPECT_TRUE(boss->OnGround);
    EXPECT_TRUE(shadow->activeSelf());
}

}  // namespace
}  // namespace game::test
