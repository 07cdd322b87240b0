// The skeleton's loop pieces on a boss of the tests' own: run types, a stretched wait and a gate
// before the choice, chain tables with the combo number, ultimates at health marks.
#include <set>

#include "boss_world.h"

namespace game::test {
namespace {

constexpr int kWalk = BossController::kWalk, kBackOff = BossController::kBackOff,
              kCharge = BossController::kCharge;

// Near the hero (within 20) attack 1, from 40 to 90 away attack 2. Beyond 150 it charges, and
// after three waits out of reach. It backs off at half its speed and charges at twice it.
// Chains: attack 1 into 2 near, into 3 far, once; attack 2 into 1 near, one time in two, while
// the chain has at most two blows. Its ultimate (attack 4) comes at 2/3 and 1/3 health.
class LoopBoss : public eng::ComponentOf<LoopBoss, BossController> {
public:
    std::vector<int> started;
    float stretch = 1;  // the wait x this
    bool open = true;   // the gate before the choice
    bool farOpen = true;  // the far choice's own gate
    UltimateGate gate = UltimateGate::Open;
    LoopBoss() {
        runBand = 10;
        nearBand = {-1, 20};
        farBand = {40, 90};
        nearTable = {{1, 1}};
        farTable = {{2, 1}};
        runTypes.backOffFactor = 0.5f;
        runTypes.chargeFactor = 2;
        runTypes.beyond = {150, kCharge};
        runTypes.after = {3, kCharge};
        declareAttack(1, "Attack_1");
        declareAttack(2, "Attack_2");
        declareAttack(3, "Attack_3");
        declareAttack(4, "Attack_Ult");
        ultimateMarks = {2.0f / 3, 1.0f / 3};
        ultimateAttack = 4;
    }
    const ChainTable chains = {
        {1, 1, {{Band::upTo(20), {{2, 1}}}, {Band::atLeast(40), {{3, 1}}}}},
        {2, 2, {{Band::upTo(20), {{1, 1}}}}, 50},
        // A link with a chance of its own: likely near, certain far off.
        {3, 2, {{Band::upTo(20), {{1, 1}}, 50}, {Band::atLeast(40), {{2, 1}}}}},
    };

protected:
    void onAttack(int numb) override { started.push_back(numb); }
    float effectiveWait() const override { return cooldownDuration * stretch; }
    bool choiceOpen() const override { return open; }
    bool farChoiceOpen() const override { return farOpen; }
    UltimateGate ultimateGate() const override { return gate; }
};

struct Loop : BossWorld<LoopBoss> {
    void SetUp() override {
        BossWorld<LoopBoss>::SetUp();
        boss->START_END();
    }
    // The loop from a standstill at x 0, facing the hero at `heroX`, `type` set, a wait of
    // `wait` s of which nothing has run yet.
    void loopFrom(float heroX, int type, float wait = 100) {
        boss->started.clear();
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{0, 0});
        bossObj->get<eng::Rigidbody2D>()->setVelocity({0, 0});
        moveHero(heroX);
        boss->rot();
        boss->setRunType(type);
        boss->cooldown = true;
        boss->cooldownDuration = wait;
    }
    float bx() const { return bossObj->position().x; }
};

TEST_F(Loop, RunTypesMoveByTheirFactorsAndABackOffStopsAtAWall) {
    struct Row {
        const char* name;
        int type;
        float heroX;
        bool wall;
        float dx;   // units moved in one second
        bool runs;  // the "Run" pose
    };
    const Row rows[] = {
        {"walk toward a far hero", kWalk, 60, false, 30, true},
        {"walk: a near hero stops it", kWalk, 5, false, 0, false},
        {"back off, near or far", kBackOff, 5, false, -15, true},
        {"back off, facing left", kBackOff, -60, false, 15, true},
        {"back off against a wall: idles", kBackOff, 60, true, 0, false},
        {"charge", kCharge, -140, false, -60, true},
    };
    boss->speed = 30;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        loopFrom(r.heroX, r.type);
        boss->l_wall = boss->r_wall = false;
        if (r.wall) boss->l_wall = true;
        seconds(1);
        EXPECT_NEAR(bx(), r.dx, 1);
        EXPECT_EQ(anim->getBool("Run"), r.runs);
        EXPECT_EQ(anim->getBool("Idle"), !r.runs);
        EXPECT_FLOAT_EQ(anim->getFloat("RunType"), static_cast<float>(r.type));
        EXPECT_TRUE(boss->started.empty());
    }
}

TEST_F(Loop, RunTypesSwitchByDistanceAndWaitAndAChargeStrikesAtOnce) {
    boss->speed = 0;  // the distance holds
    // Beyond 150: a charge at once, whatever the timer.
    loopFrom(-160, kBackOff);
    step();
    EXPECT_EQ(boss->runType(), kCharge);
    EXPECT_FLOAT_EQ(anim->getFloat("RunType"), kCharge);
    // Out of reach of both bands: a walk turns into a charge after three waits, not before.
    loopFrom(30, kWalk, 0.5f);
    seconds(1.4f);
    EXPECT_EQ(boss->runType(), kWalk);
    seconds(0.2f);
    EXPECT_EQ(boss->runType(), kCharge);
    EXPECT_TRUE(boss->started.empty());
    // Charging, a hero in the near band is struck before the wait is over; one in the far band
    // gets no far choice however long it waited.
    loopFrom(15, kCharge);
    step();
    EXPECT_EQ(boss->started, std::vector<int>{1});
    EXPECT_EQ(boss->combo(), 1);
    loopFrom(60, kCharge, 0.1f);
    seconds(1);
    EXPECT_TRUE(boss->started.empty());
    loopFrom(60, kWalk, 0.1f);
    seconds(0.2f);
    EXPECT_EQ(boss->started, std::vector<int>{2});
}

TEST_F(Loop, ABackOffWaitsLessAfterAnAttack) {
    boss->cooldownDurationMin = boss->cooldownDurationMax = 1.6f;
    for (int type : {kWalk, kBackOff, kCharge}) {
        boss->setRunType(type);
        boss->resumeLoop();
        EXPECT_FLOAT_EQ(boss->cooldownDuration, type == kBackOff ? 1.0f : 1.6f) << type;
    }
}

TEST_F(Loop, RunTypeDrawsAndTheReengageAfterAReaction) {
    boss->speed = 0;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        loopFrom(30, kWalk);
        boss->drawRunType(3);
        seen.insert(boss->runType());
        loopFrom(100, kBackOff);
        boss->drawRunType(2, 60);  // a far hero is walked at
        EXPECT_EQ(boss->runType(), kWalk);
    }
    EXPECT_EQ(seen, (std::set<int>{kWalk, kBackOff, kCharge}));

    // A hero within reach is struck at once; a farther one gets the loop, with the wait of the
    // run type drawn.
    boss->cooldownDurationMin = boss->cooldownDurationMax = 1.6f;
    for (float heroX : {15.0f, -60.0f}) {
        SCOPED_TRACE(heroX);
        for (int i = 0; i < 20; ++i) {
            loopFrom(heroX, kWalk);
            boss->stagger();
            boss->DMG_TAKEN_END();
            boss->reengage(2, 20);
            EXPECT_EQ(boss->rotateRight, heroX > 0);
            EXPECT_FLOAT_EQ(boss->cooldownDuration, boss->runType() == kBackOff ? 1 : 1.6f);
            EXPECT_EQ(boss->attacking(1), heroX > 0);
            if (heroX > 0) {
                EXPECT_EQ(boss->combo(), 1);
            }
            EXPECT_EQ(boss->cooldown, heroX < 0);
        }
    }
}

TEST_F(Loop, AStretchedWaitAndAClosedGateHoldTheChoice) {
    boss->speed = 0;
    boss->stretch = 2;
    loopFrom(15, kWalk, 1);
    seconds(1.5f);
    EXPECT_TRUE(boss->started.empty());  // past the plain wait, short of the stretched one
    seconds(0.6f);
    EXPECT_EQ(boss->started, std::vector<int>{1});

    // Closed, the loop runs on and still turns to the hero, but chooses nothing.
    boss->stretch = 1;
    boss->open = false;
    loopFrom(15, kWalk, 0.1f);
    moveHero(-15);
    seconds(2);
    EXPECT_TRUE(boss->started.empty());
    EXPECT_TRUE(boss->cooldown);
    EXPECT_FALSE(boss->rotateRight);
    boss->open = true;
    step();
    EXPECT_EQ(boss->started, std::vector<int>{1});

    // The far choice's own gate holds only the far choice.
    boss->farOpen = false;
    loopFrom(60, kWalk, 0.1f);
    seconds(1);
    EXPECT_TRUE(boss->started.empty());
    loopFrom(15, kWalk, 0.1f);
    seconds(0.2f);
    EXPECT_EQ(boss->started, std::vector<int>{1});
}

TEST_F(Loop, ChainsByDistanceAndComboCapAtMostOneLinkPerEvent) {
    struct Row {
        const char* name;
        float heroX;
        int combo;
        int next;  // 0: nothing chains
    };
    const Row rows[] = {
        {"near", 10, 1, 2},
        {"near edge", -20, 1, 2},
        {"between the reaches: the attack just ends", 30, 1, 0},
        {"far edge, behind him", -40, 1, 3},
        {"far, beyond any band", 500, 1, 3},
        {"past the cap", 10, 2, 0},
    };
    boss->speed = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        loopFrom(60, kWalk);
        boss->openChain(1);
        ASSERT_EQ(boss->combo(), 1);
        boss->comboNumber = r.combo;
        bossObj->get<eng::Rigidbody2D>()->setVelocity({40, 0});
        moveHero(r.heroX);
        EXPECT_EQ(boss->chainFrom(boss->chains), r.next);
        EXPECT_EQ(boss->attacking(1), r.next == 0);
        if (r.next) {
            EXPECT_TRUE(boss->attacking(r.next));
            EXPECT_FALSE(anim->getBool("Attack_1"));
            EXPECT_TRUE(anim->getBool(r.next == 2 ? "Attack_2" : "Attack_3"));
            EXPECT_EQ(boss->combo(), r.combo + 1);
            EXPECT_EQ(boss->rotateRight, r.heroX > 0);  // turned to the hero
            EXPECT_EQ(boss->started.back(), r.next);
            EXPECT_FLOAT_EQ(bossObj->get<eng::Rigidbody2D>()->velocity().x, 0);
        } else {
            EXPECT_EQ(boss->combo(), r.combo);
        }
    }
    // A row with a chance links about one time in two, and stops at its cap.
    int linked = 0;
    for (int i = 0; i < 200; ++i) {
        loopFrom(10, kWalk, 0);
        boss->openChain(2);
        if (boss->chainFrom(boss->chains) == 1) ++linked;
    }
    EXPECT_NEAR(linked, 100, 25);
    boss->comboNumber = 3;
    boss->setAttack(1, false);
    boss->setAttack(2, true);
    EXPECT_EQ(boss->chainFrom(boss->chains), 0);
    // A link's own chance holds only in its band: the far link of the same row always fires.
    int nearLinked = 0, farLinked = 0;
    for (int i = 0; i < 200; ++i) {
        loopFrom(10, kWalk, 0);
        boss->openChain(3);
        if (boss->chainFrom(boss->chains) == 1) ++nearLinked;
        loopFrom(60, kWalk, 0);
        boss->openChain(3);
        if (boss->chainFrom(boss->chains) == 2) ++farLinked;
    }
    EXPECT_NEAR(nearLinked, 100, 25);
    EXPECT_EQ(farLinked, 200);
}

TEST_F(Loop, UltimatesComeOnceAtEachMarkByItsBand) {
    boss->speed = 0;
    loopFrom(30, kWalk);  // between the bands: only the ultimate can start
    es->health = 600;
    seconds(0.2f);
    EXPECT_TRUE(boss->started.empty());  // the loop has not run long enough
    seconds(0.1f);
    EXPECT_EQ(boss->started, std::vector<int>{4});
    EXPECT_TRUE(anim->getBool("Attack_Ult"));
    EXPECT_FALSE(boss->cooldown);
    boss->ATTACK_OFF();
    seconds(1);
    EXPECT_EQ(boss->started, std::vector<int>{4});  // once per mark
    es->health = 300;
    seconds(0.3f);
    EXPECT_EQ(boss->started, (std::vector<int>{4, 4}));

    // One hit past both marks: one ultimate, and the higher mark never comes.
    boss->ultimateMarks.reset();
    loopFrom(30, kWalk);
    es->health = 200;
    seconds(1);
    EXPECT_EQ(boss->started, std::vector<int>{4});
    boss->ATTACK_OFF();
    seconds(1);
    EXPECT_EQ(boss->started, std::vector<int>{4});
    EXPECT_FALSE(boss->ultimateMarks.used(0));
}

TEST_F(Loop, UltimatesFromAStaggerEndAndAChainPointAndTheirGates) {
    using G = BossController::UltimateGate;
    boss->speed = 0;
    es->health = 600;
    struct Row {
        const char* name;
        G gate;
        bool starts, used;
    };
    for (const Row& r : {Row{"open", G::Open, true, true}, Row{"skip", G::Skip, false, true},
                         Row{"wait", G::Wait, false, false}}) {
        SCOPED_TRACE(r.name);
        boss->ultimateMarks.reset();
        boss->gate = r.gate;
        loopFrom(30, kWalk);
        boss->stagger();
        boss->DMG_TAKEN_END();
        EXPECT_EQ(boss->attacking(4), r.starts);
        EXPECT_EQ(boss->cooldown, !r.starts);  // never left standing without the loop
        EXPECT_EQ(boss->ultimateMarks.used(0), r.used);
    }
    // The mark that waited comes once the gate opens, from the loop.
    boss->gate = G::Open;
    seconds(0.3f);
    EXPECT_TRUE(boss->attacking(4));

    // From a chain point the running attack gives way.
    boss->ultimateMarks.reset();
    loopFrom(10, kWalk);
    boss->openChain(1);
    ASSERT_TRUE(boss->attacking(1));
    EXPECT_TRUE(boss->ultimate());
    EXPECT_FALSE(boss->attacking(1));
    EXPECT_FALSE(anim->getBool("Attack_1"));
    EXPECT_TRUE(boss->attacking(4));
    EXPECT_FALSE(boss->ultimate());  // nothing due any more
}

}  // namespace
}  // namespace game::test
