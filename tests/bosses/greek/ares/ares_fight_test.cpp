// The war god's fight in a small arena with real physics: what he chooses at which distance
// with and without his shield, the passive mode's waits, the guard and its counter, the thrown
// and returning shield and the stagger its parry brings, the ultimates and their two groups,
// the passive mode's two ends, the warriors, the quest by weapon, and the victory.
#include <map>
#include <set>

#include "ares_fixture.h"

namespace game::test {
namespace {

using A = AresCont;

// A second arena inside a test, for rows that each need a fight of their own.
struct Fresh : AresFixture {
    void TestBody() override {}
};

struct AresFight : AresFixture {
    // What the loop starts from a standstill, over many tries.
    std::set<int> chosen(float d, float timer, int runType = A::kWalk, int tries = 120) {
        std::set<int> got;
        for (int i = 0; i < tries; ++i) {
            readyToChoose(d, timer, runType);
            fightBoss->cooldownDuration = 1;
            step();
            for (int n : {A::kThrust, A::kSwing, A::kJumpSlam, A::kLunge, A::kThrow})
                if (running(n)) got.insert(n);
            if (boss->runType() == A::kCharge && runType != A::kCharge && !boss->anyAttack())
                got.insert(0);  // the mid draw's charge
        }
        return got;
    }
};

TEST_F(AresFight, ChoicesByDistanceWithAndWithoutHisShield) {
    begin();
    struct Row {
        const char* name;
        float d, timer;
        int runType;
        bool shield;
        std::set<int> attacks;  // 0: a charge
    };
    const Row rows[] = {
        {"near, waited", 30, 1.1f, A::kWalk, true, {1, 2, 3, 5}},
        {"near, charging before the wait", -30, 0.1f, A::kCharge, true, {1, 2, 3, 5}},
        {"near, still waiting", 30, 0.5f, A::kWalk, true, {}},
        {"near, shield away", 30, 1.1f, A::kWalk, false, {1, 2}},
        {"between near and mid", 40, 3, A::kWalk, true, {}},
        {"mid, waited 1.65 x", 100, 1.7f, A::kWalk, true, {3, 4, 5, 0}},
        {"mid, not yet 1.65 x", 100, 1.5f, A::kWalk, true, {}},
        {"mid, shield away", -100, 1.7f, A::kWalk, false, {4, 0}},
        {"beyond mid", 130, 3, A::kWalk, true, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        shield->setActive(r.shield);
        EXPECT_EQ(chosen(r.d, r.timer, r.runType), r.attacks);
    }
}

TEST_F(AresFight, PassiveModeWaitsThriceAndNeverCharges) {
    begin();
    boss->NotAgr = true;
    EXPECT_TRUE(chosen(30, 2.9f).empty());
    EXPECT_EQ(chosen(30, 3.1f), (std::set<int>{1, 2, 3, 5}));
    // The mid draw's charge does nothing; the rest wait 1.65 x 3.
    EXPECT_TRUE(chosen(100, 4.9f).empty());
    EXPECT_EQ(chosen(100, 5.0f), (std::set<int>{3, 4, 5}));
    // Far off, or waiting long (3.4 waits, not tripled), he walks instead of charging.
    readyToChoose(250, 0.1f, A::kBackOff);
    step();
    EXPECT_EQ(boss->runType(), A::kWalk);
    readyToChoose(150, 3.45f, A::kBackOff);
    step();
    EXPECT_EQ(boss->runType(), A::kWalk);
    boss->NotAgr = false;
    readyToChoose(250, 0.1f);
    step();
    EXPECT_EQ(boss->runType(), A::kCharge);
    readyToChoose(150, 3.45f);
    step();
    EXPECT_EQ(boss->runType(), A::kCharge);
}

TEST_F(AresFight, GuardRisesAgainstASwingWoundUpCloseAndItsHitCounters) {
    begin();
    // Back-pedalling from 0.2 s into his wait, a swing wound up within 40 meets his guard.
    readyToChoose(35, 0.1f, A::kBackOff);
    windUp();
    step();
    EXPECT_FALSE(boss->guardUp());  // not before 0.2 s
    boss->cooldownTimer = 0.3f;
    step();
    ASSERT_TRUE(boss->guardUp());
    EXPECT_EQ(played("parrySound"), 1);
    // No guard with the swing already cutting, the hero too far, or the shield away.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        readyToChoose(c == 1 ? 45 : 35, 0.3f, A::kBackOff);
        shield->setActive(c != 2);
        hc->attackSwipe = c == 0;
        step();
        EXPECT_FALSE(boss->guardUp());
        hc->attackSwipe = false;
        shield->setActive(true);
    }

    // The guard's active frames: a hit there costs no health, and he takes the hit stance.
    readyToChoose(35, 0.3f, A::kBackOff);
    step();
    ASSERT_TRUE(boss->guardUp());
    event("BLOCK_ACTIVE", 0);
    EXPECT_TRUE(es->block);
    const float health = es->health, balance = es->balance;
    guardedHit();
    EXPECT_FLOAT_EQ(es->health, health);
    EXPECT_LT(es->balance, balance);
    EXPECT_TRUE(boss->inGuardHit());
    EXPECT_FALSE(boss->guardUp());
    EXPECT_FALSE(es->block);
    EXPECT_FALSE(boss->DmgTaken);

    // From the stance's chain point: a counter (combo 5) or nothing, by the distance.
    std::map<int, int> counters;
    for (int i = 0; i < 200; ++i) {
        boss->StopAction();
        boss->setAttack(A::kGuardHit, true);
        heroAt(i % 2 ? 30 : -80);
        windUp(false);
        event("ATTACK_AFTER");
        int got = 0;
        for (int n : {A::kThrust, A::kSwing, A::kJumpSlam, A::kLunge, A::kThrow, A::kBackJump})
            if (running(n)) got = n;
        if (got) {
            EXPECT_EQ(boss->combo(), A::kCounterCombo);
            EXPECT_FALSE(boss->inGuardHit());
        } else {
            EXPECT_TRUE(boss->inGuardHit());  // held until its clip's end
        }
        ++counters[(i % 2 ? 100 : 200) + got];
    }
    EXPECT_GT(counters[100], 0);  // a fifth of the time he holds
    EXPECT_GT(counters[100 + A::kBackJump], counters[100 + A::kThrust]);
    EXPECT_EQ(counters[200 + A::kThrust] + counters[200 + A::kSwing] +
                  counters[200 + A::kBackJump],
              0);  // far: slam, lunge or throw only
    EXPECT_GT(counters[200 + A::kLunge], 0);
    // Between the reaches no counter comes.
    boss->StopAction();
    boss->setAttack(A::kGuardHit, true);
    heroAt(56);
    for (int i = 0; i < 20; ++i) event("ATTACK_AFTER");
    EXPECT_TRUE(boss->inGuardHit());
}

TEST_F(AresFight, GuardHitThatEmptiesHisBalanceStunsInstead) {
    begin();
    readyToChoose(35, 0.3f, A::kBackOff);
    windUp();
    step();
    event("BLOCK_ACTIVE", 0);
    es->balance = 1;
    guardedHit();
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->inGuardHit());
}

TEST_F(AresFight, ThrownShieldReturnsAndAWeaponParryStaggersHimOnArrival) {
    begin();
    struct Row {
        const char* name;
        bool stnd;
        bool staggers;
    };
    for (const Row& r : {Row{"parried with the sword", true, true},
                         Row{"blocked, grounded or hit the hero", false, false}}) {
        SCOPED_TRACE(r.name);
        eng::Object* thrown = throwShield();
        ASSERT_NE(thrown, nullptr);
        EXPECT_FALSE(shield->activeSelf());
        EXPECT_FALSE(shieldSpine->activeSelf());
        EXPECT_FALSE(boss->holdsShield());
        EXPECT_EQ(played("ShieldThrowSound") > 0, true);
        event("ATTACK_ACTION", 0);  // a second step throws nothing more
        EXPECT_EQ(copies("ShieldThrown"), 1);
        // It flies along his facing.
        const float x0 = thrown->position().x;
        step(5);
        EXPECT_GT(thrown->position().x, x0 + 5);
        boss->ATTACK_OFF();
        thrown->get<AresShield>()->ShieldRet(r.stnd);
        step();
        EXPECT_EQ(copies("ShieldThrown"), 0);
        ASSERT_EQ(copies("ShieldBack"), 1);
        EXPECT_TRUE(copyOf("ShieldBack")->get<AresShield>()->stunnedShield == r.stnd);
        // It homes on his arm wherever he goes.
        for (int i = 0; i < 240 && copies("ShieldBack"); ++i) step();
        EXPECT_EQ(copies("ShieldBack"), 0);
        EXPECT_TRUE(shield->activeSelf());
        EXPECT_TRUE(shieldSpine->activeSelf());
        EXPECT_EQ(boss->DmgTaken, r.staggers);
        boss->DMG_TAKEN_END();
        boss->StopAction();
    }
}

TEST_F(AresFight, ShieldStaggersNoOneDeadStunnedOrMidCry) {
    begin();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        eng::Object* thrown = throwShield();
        ASSERT_NE(thrown, nullptr);
        if (c == 0) {
            boss->stun();
        } else if (c == 1) {
            boss->StopAction();
            boss->ATTACK(A::kUltimate);
        } else {
            kill();
            ASSERT_TRUE(boss->Dead);
            // Dead, his shield in the air falls with him and is back on his arm.
            EXPECT_EQ(copies("ShieldThrown"), 0);
            EXPECT_TRUE(shield->activeSelf());
            continue;
        }
        thrown->get<AresShield>()->ShieldRet(true);
        for (int i = 0; i < 240 && copies("ShieldBack"); ++i) step();
        EXPECT_TRUE(shield->activeSelf());
        EXPECT_FALSE(boss->DmgTaken);
        boss->STUNNED_END();
        boss->StopAction();
    }
}

TEST_F(AresFight, ShieldThatMeetsNothingTurnsBackAtTheEdgeOrInTime) {
    begin();
    // Toward the right edge: it turns there.
    eng::Object* thrown = throwShield(80);
    ASSERT_NE(thrown, nullptr);
    hero->setPosition(eng::Vec2{0, 200});  // out of its way
    bool turned = false;
    for (int i = 0; i < 300 && !turned; ++i) {
        step();
        turned = copies("ShieldThrown") == 0;
    }
    ASSERT_TRUE(turned);
    EXPECT_LT(boss->shieldInFlight()->position().x, kEdge);
    for (int i = 0; i < 400 && copies("ShieldBack"); ++i) step();
    EXPECT_TRUE(boss->holdsShield());
    // With no edge ahead it turns after its longest flight.
    world->forEachObject([](eng::Object& o) {
        if (o.compareTag("EnemyDecor_2")) o.setActive(false);
    });
    thrown = throwShield(80);
    hero->setPosition(eng::Vec2{0, 200});
    seconds(AresShield::kMaxFlight + 0.1f);
    EXPECT_EQ(copies("ShieldThrown"), 0);
    EXPECT_EQ(copies("ShieldBack"), 1);
}

TEST_F(AresFight, ParryStaggersHimOnlyOnSomeBlowsBeforeStageThree) {
    begin();
    struct Row {
        const char* name;
        int attack;
        bool notParry;
        int stage;
        bool staggers;
    };
    const Row rows[] = {
        {"thrust, early", A::kThrust, false, 1, true},
        {"thrust, past its mark", A::kThrust, true, 1, false},
        {"swing", A::kSwing, false, 2, true},
        {"the swing's dash", A::kSwingDash, false, 1, false},
        {"the cry", A::kUltimate, false, 1, true},
        {"lunge", A::kLunge, false, 1, false},
        {"swing in stage 3", A::kSwing, false, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boss->StopAction();
        boss->DmgTaken = false;
        boss->stage = r.stage;
        boss->attack_1_NOTPARRY = r.notParry;
        boss->ATTACK(r.attack);
        boss->Parried(5, true, 10);
        EXPECT_EQ(boss->DmgTaken, r.staggers);
    }
}

TEST_F(AresFight, ChainsFromTheirPoints) {
    begin();
    struct Row {
        const char* name;
        int from, combo;
        float d;
        bool passive;
        std::set<int> next;  // 0: none
    };
    const Row rows[] = {
        {"thrust, near", A::kThrust, 1, 40, false, {A::kSwing}},
        {"thrust, second link", A::kThrust, 2, 40, false, {0}},
        {"thrust, passive", A::kThrust, 1, 40, true, {0}},
        {"swing, hero in front", A::kSwing, 3, 90, true, {A::kSwingDash}},
        {"swing, hero behind and near", A::kSwing, 1, -30, false, {A::kThrust}},
        {"swing, hero behind and far", A::kSwing, 1, -120, false, {A::kJumpSlam, A::kThrow}},
        {"slam landing, near", A::kSlamLand, 1, 30, false,
         {A::kThrust, A::kSwing, A::kBackJump}},
        {"slam landing, between", A::kSlamLand, 1, 56, false, {0}},
        {"slam landing, far", A::kSlamLand, 1, 80, false, {A::kLunge, A::kThrow}},
        {"lunge, near", A::kLunge, 1, 30, false, {A::kThrust, A::kSwing, A::kBackJump}},
        {"lunge, chained", A::kLunge, 2, 30, false, {0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::set<int> got;
        for (int i = 0; i < 60; ++i) {
            readyToChoose(r.d);
            boss->NotAgr = r.passive;
            boss->ATTACK(r.from);
            boss->face(r.d > 0 || r.from != A::kSwing);
            if (r.from == A::kSwing && r.d < 0) boss->face(true);  // the hero behind him
            boss->comboNumber = r.combo;
            windUp(false);
            event("ATTACK_AFTER");
            int next = 0;
            for (int n : {A::kThrust, A::kSwing, A::kJumpSlam, A::kLunge, A::kThrow,
                          A::kBackJump, A::kSwingDash})
                if (n != r.from && running(n)) next = n;
            got.insert(next);
            if (next) {
                EXPECT_EQ(boss->combo(), r.combo + 1);
            }
        }
        EXPECT_EQ(got, r.next);
    }
    // A swing wound up at the chain point meets his guard rather than a chain.
    readyToChoose(30);
    boss->ATTACK(A::kThrust);
    boss->comboNumber = 1;
    windUp();
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->guardUp());
    EXPECT_FALSE(running(A::kSwing));
}

TEST_F(AresFight, JumpSlamLandsOnlyOnTheFloorAndOffIsNotItsEnd) {
    begin();
    readyToChoose(30);
    boss->ATTACK(A::kJumpSlam);
    event("ATTACK_ACTION", 0);
    step(10);
    EXPECT_FALSE(boss->OnGround);
    boss->ATTACK_OFF();  // no end in the air
    EXPECT_TRUE(running(A::kJumpSlam));
    swordHit(150);  // no stagger in the air either
    EXPECT_FALSE(boss->DmgTaken);
    event("ATTACK_ACTION", 1);
    for (int i = 0; i < 120 && !running(A::kSlamLand); ++i) step();
    ASSERT_TRUE(running(A::kSlamLand));
    EXPECT_FALSE(running(A::kJumpSlam));
    EXPECT_EQ(copies("SlamDust"), 1);
    EXPECT_EQ(played("SlamSound"), 1);
}

TEST_F(AresFight, UltimatesWakeTheNextGroupEvenWhenAHitSkipsTheFirstMark) {
    begin();
    struct Row {
        const char* name;
        std::vector<float> hits;  // health fractions, one hit each, an ultimate after each
        int groups;
    };
    // A hit from above 2/3 to below 1/3 passes both stages and plays one ultimate: it still
    // brings the first group.
    for (const Row& r : {Row{"both marks", {0.6f, 0.3f}, 2}, Row{"one hit past both", {0.3f}, 1}}) {
        SCOPED_TRACE(r.name);
        Fresh f;
        f.begin();
        for (float h : r.hits) {
            f.readyToChoose(150);
            f.hitTo(h);
            f.boss->DMG_TAKEN_END();
            f.readyToChoose(150);
            f.seconds(0.3f);
            ASSERT_TRUE(f.boss->attacking(A::kUltimate)) << h;
            f.call(*f.boss, "ATTACK_ACTION", 0);
            f.call(*f.boss, "ATTACK_ACTION", 0);  // a second step wakes no more
            EXPECT_TRUE(f.boss->NotAgr);
            EXPECT_EQ(f.boss->runType(), A::kBackOff);
            f.boss->ATTACK_OFF();
        }
        EXPECT_EQ(f.boss->groupsWoken(), r.groups);
        EXPECT_EQ(f.boss->stage, 3);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(f.warriors[static_cast<size_t>(i)]->activeSelf(), i < 4 * r.groups) << i;
    }
}

TEST_F(AresFight, PassiveModeEndsAfter500DamageOrWithAWholeGroup) {
    begin();
    boss->NotAgr = true;
    for (int i = 0; i < 4; ++i) swordHit(0);  // 400
    EXPECT_TRUE(boss->NotAgr);
    swordHit(0);
    EXPECT_FALSE(boss->NotAgr);
    EXPECT_FLOAT_EQ(boss->agrDamageNumber, 0);

    // Both groups up; the second one wiped out ends it while the first fights on.
    for (eng::Object* w : warriors) w->setActive(true);
    step();
    boss->NotAgr = true;
    for (int i : {4, 6, 7}) {
        killWarrior(i);
        EXPECT_TRUE(boss->NotAgr) << i;
    }
    killWarrior(0);  // the other group's
    EXPECT_TRUE(boss->NotAgr);
    killWarrior(5);
    EXPECT_FALSE(boss->NotAgr);
    EXPECT_TRUE(boss->groupDown(1));
    EXPECT_FALSE(boss->groupDown(0));
    EXPECT_FALSE(ls->star_1);  // warriors award nothing
}

TEST_F(AresFight, WarriorsFightStaggerOnAParryAndStopAtHisDeath) {
    begin();
    eng::Object& o = *warriors[0];
    AresWarrior& w = *wc[0];
    o.setActive(true);
    step();
    EXPECT_FALSE(w.cooldown);  // its entry runs
    const float start = o.get<eng::Animator>()->getFloat("StartSpeed");
    EXPECT_GE(start, 1);
    EXPECT_LE(start, 99);
    w.START_END();
    EXPECT_TRUE(w.cooldown);

    auto near = [&](float d, float timer) {
        w.StopAction();
        w.setRunType(A::kWalk);
        hero->setPosition(eng::Vec2{o.position().x + d, kFloorY});
        w.rot();
        w.cooldownDuration = 1;
        w.cooldownTimer = timer;
        w.cooldown = true;
        step();
    };
    std::set<int> got;
    for (int i = 0; i < 80; ++i) {
        near(15, 1.1f);
        if (w.attacking(AresWarrior::kStab)) got.insert(1);
        if (w.backPedalling()) got.insert(-1);
        near(50, 2.3f);
        if (w.attacking(AresWarrior::kJumpStrike)) got.insert(3);
        near(25, 3);
        if (w.anyAttack()) got.insert(99);  // between its reaches: nothing
    }
    EXPECT_EQ(got, (std::set<int>{-1, 1, 3}));

    // A block costs it balance only; a parry staggers it.
    near(15, 1.1f);
    if (!w.attacking(AresWarrior::kStab)) w.ATTACK(AresWarrior::kStab);
    w.Parried(5, false, 10);
    EXPECT_FALSE(w.DmgTaken);
    w.Parried(5, true, 10);
    EXPECT_TRUE(w.DmgTaken);
    w.DMG_TAKEN_END();

    // His death stops it for good.
    kill();
    step();
    near(15, 5);
    step(5);
    EXPECT_FALSE(w.anyAttack());
}

TEST_F(AresFight, QuestFailsOnARollOrAParryWithABlade) {
    struct Row {
        const char* name;
        bool roll, parry;
        float weaponType;
        bool fails;
    };
    const Row rows[] = {
        {"sword parry", false, true, 1, true},
        {"great sword parry", false, true, 2, true},
        {"halberd parry", false, true, 4, true},
        {"shield raised", false, true, 3, false},
        {"a blow on the shield", false, true, 7, false},
        {"rod", false, true, 5, false},
        {"fists", false, true, 6, false},
        {"a roll", true, false, 1, true},
        {"nothing", false, false, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Fresh f;
        f.begin();
        f.weaponType(r.weaponType);
        f.hc->roll = r.roll;
        f.hc->parry = r.parry;
        f.step();
        EXPECT_EQ(f.questLost->activeSelf(), r.fails);
        f.hc->roll = f.hc->parry = false;
        f.kill();
        EXPECT_EQ(f.star->interactable, !r.fails);
    }
}

TEST_F(AresFight, VictoryAwardsTheStars) {
    begin();
    kill();
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(ls->star_1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
}

}  // namespace
}  // namespace game::test
