// Deaths a boss can postpone, on a boss of the tests' own: several health bars with a stage
// change between them, a revival, a fall and rise, a boss that never staggers and whose stun
// decides its death, and a flying boss that keeps its velocity when stunned in the air.
#include "boss_world.h"

namespace game::test {
namespace {

// Its stage change is attack 3; every death is counted instead of ending the level.
class LifeBoss : public eng::ComponentOf<LifeBoss, ParryableBoss> {
public:
    std::vector<int> barsEmptied;
    int deaths = 0;
    bool flying = false;
    LifeBoss() {
        declareAttack(3, "Attack_3");
        ultimateMarks = {0.5f};
    }

protected:
    void onBarEmptied(int nextBar) override {
        barsEmptied.push_back(nextBar);
        ATTACK(3);
    }
    void onDeath() override { ++deaths; }
    bool keepsAirVelocity() const override { return flying; }
};

struct Death : BossWorld<LifeBoss> {
    void SetUp() override {
        BossWorld<LifeBoss>::SetUp();
        boss->START_END();
        boss->speed = 0;
    }
    // A sword hit with the boss's health at `health` first.
    void hitAt(float health) {
        es->health = health;
        swordHit();
    }
};

TEST_F(Death, SeveralBarsChangeStageImmuneAndRefillUntilTheLastDies) {
    boss->healthBars = 3;
    for (int bar = 1; bar <= 2; ++bar) {
        SCOPED_TRACE(bar);
        boss->ultimateMarks.use(0);
        hitAt(50);
        EXPECT_FLOAT_EQ(es->health, 0);
        EXPECT_FALSE(boss->Dead);
        EXPECT_EQ(boss->deaths, 0);
        EXPECT_TRUE(boss->changingBar());
        EXPECT_EQ(boss->barsEmptied.back(), bar + 1);
        EXPECT_TRUE(boss->attacking(3));  // the stage change plays
        EXPECT_FALSE(es->HealthBar->object().activeSelf());
        // Immune while it plays: hits find no health, a parry costs nothing and takes nothing.
        swordHit();
        float stamina = hs->stamina;
        boss->Parried(1000, true, 30);
        EXPECT_FLOAT_EQ(hs->stamina, stamina);
        EXPECT_FLOAT_EQ(es->balance, es->maxBalance - kWeaponBalance);
        EXPECT_FALSE(boss->Stunned);
        EXPECT_TRUE(boss->attacking(3));

        boss->refillBar();
        EXPECT_FALSE(boss->changingBar());
        EXPECT_EQ(boss->bar(), bar + 1);
        EXPECT_FLOAT_EQ(es->health, es->maxHealth);
        EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
        EXPECT_TRUE(es->HealthBar->object().activeSelf());
        EXPECT_FALSE(boss->attacking(3));
        EXPECT_TRUE(boss->cooldown);
        EXPECT_FALSE(boss->ultimateMarks.used(0));  // the new bar has its ultimate again
    }
    hitAt(50);  // the last bar
    EXPECT_TRUE(boss->Dead);
    EXPECT_EQ(boss->deaths, 1);
    EXPECT_EQ(boss->barsEmptied.size(), 2u);
    EXPECT_TRUE(anim->getBool("Dead"));
}

TEST_F(Death, ARevivalAndAFallAndRise) {
    hitAt(50);
    ASSERT_TRUE(boss->Dead);
    boss->revive(1, 1);
    EXPECT_FALSE(boss->Dead);
    EXPECT_FALSE(anim->getBool("Dead"));
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_TRUE(es->BalanceBar->object().activeSelf());

    // Down again; while it rises a hit lands, stops the rise and fells it once more.
    hitAt(50);
    boss->beginRise();
    EXPECT_TRUE(boss->rising());
    swordHit();
    EXPECT_TRUE(anim->isTriggerSet("DeadRise"));
    EXPECT_FALSE(boss->rising());
    EXPECT_TRUE(boss->Dead);
    EXPECT_EQ(boss->deaths, 3);

    // It rises with a fifth of its health and a third of its balance, walks, and reels at the
    // next hit.
    boss->BalanceDamageToStagger = 1000;  // out of reach of one hit: only the rise's debt
    boss->beginRise();
    boss->rise(0.2f, 1.0f / 3);
    EXPECT_FALSE(boss->Dead);
    EXPECT_FLOAT_EQ(es->health, 200);
    EXPECT_NEAR(es->balance, 33.3f, 0.1f);
    EXPECT_FLOAT_EQ(es->HealthBarBack->value, es->HealthBar->value);
    EXPECT_TRUE(boss->cooldown);
    EXPECT_EQ(boss->runType(), BossController::kWalk);
    swordHit();
    EXPECT_TRUE(boss->DmgTaken);
}

TEST_F(Death, WithoutStaggerOnlyAnEmptyBarStunsAndTheStunDecidesDeath) {
    boss->staggers = false;
    boss->BalanceDamageToStagger = 10;
    boss->stageThresholds = {0.5f};
    hitAt(400);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 0);
    EXPECT_EQ(boss->stage, 0);  // stages pass elsewhere (its stun's own clip)

    es->balance = kWeaponBalance;  // this hit empties it
    swordHit();
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->diesInStun());
    swordHit();  // a hit during the stun changes nothing
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->DmgTaken);
    boss->STUNNED_END();

    hitAt(50);  // emptied health stuns it; it lives until its stun says otherwise
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->Dead);
    EXPECT_EQ(boss->deaths, 0);
    EXPECT_TRUE(boss->diesInStun());
}

TEST_F(Death, AFlyingBossStunnedInTheAirKeepsItsVelocity) {
    auto* rb = bossObj->get<eng::Rigidbody2D>();
    for (bool flying : {true, false}) {
        SCOPED_TRACE(flying);
        boss->STUNNED_END();
        boss->flying = flying;
        boss->OnGround = false;
        rb->setVelocity({20, 5});
        boss->stun();
        EXPECT_FLOAT_EQ(rb->velocity().x, flying ? 20 : 0);
        EXPECT_FLOAT_EQ(rb->velocity().y, flying ? 5 : -BossController::kAirFall);
    }
}

}  // namespace
}  // namespace game::test
