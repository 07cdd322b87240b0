// The Minotaur's fight on a small bridge with real physics: what he starts at which distance and
// height in each stage, his combo windows and the leap after a combo the hero escaped, the
// rampages by health mark, the charge's bounce or stun at the wall, the spikes, the stage-2 run
// to a lower platform, the collapse and the landing that starts his second bar, the parry
// stagger, the quest and the victory.
#include <cmath>
#include <set>

#include "minotaur_fixture.h"

namespace game::test {
namespace {

using M = MinotaurController;

struct MinotaurFight : MinotaurFixture {
    // The loop's pick with the hero `d` away and `h` above, the pause `timer` of a 1 s wait.
    int pick(float d, float h, float timer) {
        bossObj->setPosition(eng::Vec2{0, by()});
        rb->setVelocity({0, 0});
        heroAt(d, h);
        boss->face(d >= 0);
        boss->cooldown = true;
        boss->cooldownDuration = 1;
        boss->cooldownTimer = timer;
        hc->DamageTaken = false;
        step();
        int a = running();
        if (a) boss->StopAction();
        return a;
    }
    std::set<int> picks(float d, float h, float timer = 1.05f) {
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) seen.insert(pick(d, h, timer));
        return seen;
    }
    // The second bar under way on the lower floor, as the collapse and landing leave it.
    void toStage2() {
        hitTo(0);
        ASSERT_TRUE(boss->attacking(M::kToStage2));
        event("DESTR_PLATFORMS");
        bridgeFalls();
        hero->setPosition(eng::Vec2{60, kLowerY});
        ASSERT_TRUE(until([&] { return boss->attacking(M::kToStage2_2); }, 3));
        event("ATTACK_OFF");
        ASSERT_TRUE(boss->stage2());
        step();
    }
    // A rampage begun by the loop at the health mark `fraction`.
    void rampageAt(float fraction) {
        hitTo(fraction);
        boss->StopAction();
        boss->cooldown = true;
        ASSERT_TRUE(until([&] { return boss->attacking(M::kRampage); }, 1));
    }
};

TEST_F(MinotaurFight, ChoiceByDistanceAndHeightInEachStage) {
    begin();
    struct Row {
        const char* name;
        float d, h, timer;
        std::set<int> attacks;
    };
    const Row stage1[] = {
        {"axe reach", 30, 0, 1.05f, {M::kAxe1, M::kAxe2}},
        {"axe reach, left", -30, 0, 1.05f, {M::kAxe1, M::kAxe2}},
        {"axe reach, still waiting", 30, 0, 0.9f, {0}},
        {"past the axe, short of the leap", 40, 0, 1.05f, {0}},
        {"leap", 100, 0, 1.05f, {M::kLeap}},
        {"beyond the leap", 170, 0, 1.05f, {0}},
        {"above him, in jump reach", 60, 60, 1.05f, {M::kJump}},
        {"above him, past jump reach", 100, 60, 1.05f, {0}},
    };
    for (const Row& r : stage1) EXPECT_EQ(picks(r.d, r.h, r.timer), r.attacks) << r.name;
    // The walk: on at floor height beyond 20, and always under a hero above him.
    pick(40, 0, 0);
    EXPECT_TRUE(boss->run);
    pick(15, 0, 0);
    EXPECT_FALSE(boss->run);
    pick(15, 50, 0);
    EXPECT_TRUE(boss->run);

    toStage2();
    const Row stage2[] = {
        {"wider axe reach", 50, 0, 1.05f, {M::kAxe1, M::kAxe2}},
        {"wider jump reach", 100, 60, 1.05f, {M::kJump}},
        {"leap", 120, 0, 1.05f, {M::kLeap}},
    };
    for (const Row& r : stage2) EXPECT_EQ(picks(r.d, r.h, r.timer), r.attacks) << r.name;
}

TEST_F(MinotaurFight, ComboWindowsAndTheLeapAfterAnEscapedCombo) {
    begin();
    struct Row {
        const char* check;
        int from, to;
        float d, h;  // the hero along his facing (negative: behind him), above him
        bool chains;
    };
    const Row rows[] = {
        {"ATTACK_1_1", M::kAxe1, M::kAxe1_1, 25, 0, true},
        {"ATTACK_1_1", M::kAxe1, M::kAxe1_1, 30, 0, false},  // too far in front
        {"ATTACK_1_1", M::kAxe1, M::kAxe1_1, -50, 0, true},  // behind him, within 55
        {"ATTACK_1_1", M::kAxe1, M::kAxe1_1, -60, 0, false},
        {"ATTACK_1_1", M::kAxe1, M::kAxe1_1, 10, 40, false},  // above 35
        {"ATTACK_2_1", M::kAxe2, M::kAxe2_1, 60, 0, true},
        {"ATTACK_2_1", M::kAxe2, M::kAxe2_1, -70, 0, false},
        {"ATTACK_2_2", M::kAxe2_1, M::kAxe2_2, -55, 0, true},
        {"ATTACK_2_2", M::kAxe2_1, M::kAxe2_2, 65, 0, false},
    };
    for (const Row& r : rows) {
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{0, by()});
        boss->face(true);
        heroAt(r.d, r.h);
        boss->setAttack(r.from, true);
        event(r.check);
        EXPECT_EQ(boss->attacking(r.to), r.chains) << r.check << " at " << r.d;
        EXPECT_NE(boss->attacking(r.from), r.chains) << r.check << " at " << r.d;
    }
    // A hurt hero never gets combo 1's second strike.
    boss->StopAction();
    heroAt(10);
    boss->setAttack(M::kAxe1, true);
    hc->DamageTaken = true;
    event("ATTACK_1_1");
    EXPECT_FALSE(boss->attacking(M::kAxe1_1));
    hc->DamageTaken = false;

    // The combo ends with the hero beyond 75: the leap follows at once, with no pause.
    boss->StopAction();
    boss->setAttack(M::kAxe2_1, true);
    heroAt(90);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->attacking(M::kLeap));
    EXPECT_FALSE(boss->cooldown);
    // Within it, the loop resumes.
    boss->StopAction();
    boss->setAttack(M::kAxe1_1, true);
    heroAt(40);
    event("ATTACK_OFF");
    EXPECT_EQ(running(), 0);
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(MinotaurFight, ARampageComesOnceAtEachMark) {
    begin();
    heroAt(120);
    rampageAt(0.6f);
    EXPECT_TRUE(boss->rampageUsed(0));
    boss->StopAction();
    boss->cooldown = true;
    step(30);
    EXPECT_FALSE(boss->attacking(M::kRampage)) << "one rampage per mark";
    rampageAt(0.3f);
    EXPECT_TRUE(boss->rampageUsed(1));

}

TEST_F(MinotaurFight, OneHitPastBothMarksPlaysOnlyTheSecondRampage) {
    begin();
    heroAt(120);
    rampageAt(0.3f);
    EXPECT_FALSE(boss->rampageUsed(0));
    EXPECT_TRUE(boss->rampageUsed(1));
    boss->StopAction();
    boss->cooldown = true;
    step(60);
    EXPECT_FALSE(boss->attacking(M::kRampage));
}

TEST_F(MinotaurFight, TheChargeBouncesOffTheWallOrIsStunnedByIt) {
    begin();
    heroAt(100);
    for (bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "balance to spare" : "a quarter left");
        bossObj->setPosition(eng::Vec2{0, by()});
        rb->setVelocity({0, 0});
        boss->StopAction();
        boss->STUNNED_END();
        es->balance = enough ? es->maxBalance : 0.25f * es->maxBalance;
        es->healthChange(0, 0);
        boss->ATTACK(M::kRampage);
        event("ATTACK_SMOKE_INST");
        EXPECT_TRUE(boss->spikesUp());
        event("ATTACK_6_1");
        ASSERT_TRUE(boss->attacking(M::kCharge));
        // The charge runs at 4.25 x his speed until the wall ahead stops it.
        step(5);
        EXPECT_NEAR(bx(), 5 * 4.25f * 40 / 60, 1.5f);
        ASSERT_TRUE(until([&] { return boss->wallHit(); }, 3));
        EXPECT_NEAR(es->balance, enough ? 0.75f * es->maxBalance : 0, 0.5f);
        EXPECT_FALSE(boss->attacking(M::kCharge));
        if (enough) {
            EXPECT_TRUE(boss->DmgTaken);
            EXPECT_FALSE(boss->Stunned);
            EXPECT_NEAR(rb->velocity().x, -55, 1e-3);
            // The bounce's reel ends and the spikes go down with it.
            event("DMG_TAKEN_END");
            EXPECT_FALSE(boss->spikesUp());
        } else {
            EXPECT_TRUE(boss->Stunned);
            EXPECT_TRUE(es->stunned);
            EXPECT_FALSE(boss->spikesUp());
        }
        EXPECT_FALSE(star->interactable) << "the wall was hit first";
    }
    EXPECT_EQ(played("BalanceBreakSound"), 1);
    EXPECT_EQ(liveCopies("WallDmgSmoke"), 2);
}

TEST_F(MinotaurFight, BreakingHisBalanceInARampageBeforeTheWallMeetsTheQuest) {
    begin();
    heroAt(100);
    // Not outside a rampage ...
    es->balance = 10;
    swordHit(20);
    ASSERT_TRUE(boss->Stunned);
    EXPECT_FALSE(star->interactable);
    event("STUNNED_END");

    // ... but by a parry during its charge: met, and the spikes stay up through the stun.
    boss->ATTACK(M::kRampage);
    event("ATTACK_SMOKE_INST");
    event("ATTACK_6_1");
    es->balance = 10;
    boss->Parried(20, true, 5);
    ASSERT_TRUE(boss->Stunned);
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
    EXPECT_TRUE(boss->spikesUp());
    event("STUNNED_END");
    EXPECT_FALSE(boss->spikesUp()) << "the rampage is over";

    // A hit's stun during the slam lowers the spikes at once.
    boss->ATTACK(M::kRampage);
    event("ATTACK_SMOKE_INST");
    es->balance = 10;
    swordHit(20);
    ASSERT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->spikesUp());
    EXPECT_EQ(played("QuestCompleteSound"), 1) << "met once";
}

TEST_F(MinotaurFight, ATrueParryStaggersHisFirstStrikesInStageOneOnly) {
    begin();
    heroAt(20);
    struct Row {
        int attack;
        bool parry;
        bool staggers;
    };
    const Row rows[] = {{M::kAxe1, true, true},    {M::kAxe2, true, true},
                        {M::kAxe2_1, true, true},  {M::kAxe1_1, true, false},
                        {M::kAxe2_2, true, false}, {M::kAxe1, false, false}};
    for (const Row& r : rows) {
        boss->StopAction();
        boss->DmgTaken = false;
        es->balance = es->maxBalance;
        boss->setAttack(r.attack, true);
        boss->Parried(5, r.parry, 5);
        EXPECT_EQ(boss->DmgTaken, r.staggers) << r.attack << (r.parry ? " parried" : " blocked");
    }
    boss->StopAction();
    toStage2();
    boss->setAttack(M::kAxe1, true);
    boss->Parried(5, true, 5);
    EXPECT_FALSE(boss->DmgTaken);
}

TEST_F(MinotaurFight, OnlyALandingAfterTheCollapseStartsTheSecondBar) {
    begin();
    heroAt(60);
    // Killed in a jump: he comes down on the bridge with the first phase set, and stays in it.
    boss->ATTACK(M::kJump);
    event("ATTACK_3_JUMP");
    step(3);
    boss->ATTACK(M::kRampage);
    event("ATTACK_SMOKE_INST");
    hitTo(0);
    ASSERT_TRUE(boss->attacking(M::kToStage2));
    EXPECT_FALSE(boss->spikesUp()) << "the stage change lowers the spikes";
    ASSERT_TRUE(until([&] { return boss->OnGround; }, 3));
    step(10);
    EXPECT_TRUE(boss->attacking(M::kToStage2));
    EXPECT_FALSE(boss->attacking(M::kToStage2_2));
    // Hits do nothing while the bridge breaks.
    float h = es->health;
    swordHit();
    EXPECT_FALSE(boss->Dead);

    event("DESTR_PLATFORMS");
    EXPECT_TRUE(collapsing(*bridge));
    EXPECT_TRUE(collapsing(*topLeft));
    EXPECT_TRUE(collapsing(*topRight));
    EXPECT_FALSE(collapsing(*botLeft));
    EXPECT_EQ(played("BridgeDestroy"), 1);
    bridgeFalls();
    ASSERT_TRUE(until([&] { return boss->attacking(M::kToStage2_2); }, 3));
    EXPECT_LT(by(), kLowerY + 2);
    EXPECT_LE(es->health, h);

    // The rise's end begins the second bar: full, faster, both rampages back.
    hero->setPosition(eng::Vec2{bx() + 60, kLowerY});
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->stage2());
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
    EXPECT_FLOAT_EQ(boss->speed, 40 * 1.2f);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 1);
    EXPECT_FALSE(boss->rampageUsed(0));
    EXPECT_TRUE(boss->cooldown);
    EXPECT_TRUE(es->HealthBar->object().activeSelf());
}

TEST_F(MinotaurFight, FallingOntoASlabHisSensorDoesNotFeelStillStartsTheSecondBar) {
    begin();
    heroAt(60);
    hitTo(0);
    event("DESTR_PLATFORMS");
    bridgeFalls();
    // A lower slab's solid, on for the hero above it, is no "Ground" to his sensor.
    eng::Object& slab = world->create("Slab");
    slab.setPosition(eng::Vec2{bx(), kLowerY + 30});
    slab.add<eng::BoxCollider2D>().size = {60, 4};
    ASSERT_TRUE(until([&] { return boss->attacking(M::kToStage2_2); }, 3));
    EXPECT_FALSE(boss->OnGround);
    EXPECT_NEAR(by(), kLowerY + 32, 1.5f);
}

TEST_F(MinotaurFight, StageTwoRampagesBreakTheHerosPlatformThenTheOther) {
    begin();
    toStage2();
    // The hero on the left half: the left platform first.
    for (eng::Object* expect : {botLeft, botRight}) {
        SCOPED_TRACE(expect->name());
        bossObj->setPosition(eng::Vec2{0, by()});
        hero->setPosition(eng::Vec2{-30, kLowerY});
        boss->StopAction();
        boss->cooldown = false;
        boss->ATTACK(M::kRampage);
        event("ATTACK_SMOKE_INST");
        EXPECT_TRUE(boss->spikesUp());
        event("ATTACK_6_1");
        ASSERT_EQ(boss->currentBotPlat(), expect);
        EXPECT_EQ(boss->rotateRight, expect == botRight);
        // He runs at 1.2 x his (stage-2) speed and jumps once within 9 of its x.
        ASSERT_TRUE(until([&] { return boss->attacking(M::kPlatformJump); }, 4));
        EXPECT_LT(std::fabs(expect->position().x - bx()), 9.5f);
        event("ATTACK_6_2_JUMP");
        EXPECT_GT(rb->velocity().y, 100);
        event("ATTACK_6_2_PLAT_DESTROY");
        EXPECT_TRUE(collapsing(*expect));
        EXPECT_FALSE(boss->spikesUp());
        ASSERT_TRUE(until([&] { return boss->attacking(M::kRecovery); }, 3));
        event("ATTACK_OFF");
        EXPECT_TRUE(boss->cooldown);
    }
}

TEST_F(MinotaurFight, TheRunToAPlatformEndsWhenHePassesIt) {
    begin();
    toStage2();
    hero->setPosition(eng::Vec2{60, kLowerY});
    boss->ATTACK(M::kRampage);
    event("ATTACK_6_1");
    ASSERT_EQ(boss->currentBotPlat(), botRight);
    // Pushed past the platform in one step (a hit's slide, a long frame): the run still ends.
    bossObj->setPosition(eng::Vec2{kBotPlatX + 30, by()});
    step();
    EXPECT_TRUE(boss->attacking(M::kPlatformJump));
    EXPECT_FALSE(boss->attacking(M::kCharge));
}

TEST_F(MinotaurFight, HeTouchesAWallAndPushesOffItUnlessTheHeroIsHighOrHurt) {
    begin();
    struct Row {
        float h;
        bool hurt;
        bool pushes;
    };
    for (const Row& r : {Row{0, false, true}, Row{60, false, false}, Row{0, true, false}}) {
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{kRightWall - 15, by()});
        boss->face(false);
        hero->setPosition(eng::Vec2{kRightWall - 100, by() - 0.5f + r.h});
        hc->DamageTaken = r.hurt;
        boss->cooldown = true;
        boss->cooldownTimer = 0;
        step(2);
        EXPECT_EQ(boss->attacking(M::kWallPush), r.pushes) << r.h << " " << r.hurt;
        if (r.pushes) {
            EXPECT_FALSE(boss->rotateRight) << "faces away from the right wall";
            event("ATTACK_4_PUSH");
            EXPECT_NEAR(rb->velocity().x, -400, 1e-3);
        }
    }
}

TEST_F(MinotaurFight, TheAxeSlamsShockWaveHurtsUnlessTheSwingWasParried) {
    begin();
    heroAt(30);
    boss->ATTACK(M::kAxe2);
    event("ATTACK_SMOKE_INST");
    EXPECT_EQ(liveCopies("AttackDust"), 1);
    EXPECT_FALSE(boss->spikesUp()) << "only the rampage raises the spikes";
    for (size_t i : {0, 1, 3, 4}) axe[i]->get<EnemyDamage>()->Parried = true;
    event("ATTACK_SMOKE_INST");
    EXPECT_EQ(liveCopies("AttackDust_2"), 1);
    EXPECT_EQ(played("AxeSlam"), 2);
}

TEST_F(MinotaurFight, VictoryInTheSecondBarWithTheQuestMet) {
    begin();
    toStage2();
    heroAt(100);
    boss->ATTACK(M::kRampage);
    event("ATTACK_6_1");
    // The blow that empties his bar also breaks his balance in the rampage: met at the death.
    es->balance = 1;
    es->health = kWeaponDamage;
    swordHit(10);
    ASSERT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(boss->spikesUp());
}

}  // namespace
}  // namespace game::test
