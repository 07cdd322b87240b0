// The enemy side of a hero hit: the weapon road's attack-kind, stun, buff and block factors,
// the missile road, the once-per-swing guard, the shown numbers, difficulty, balance
// regeneration and the balance break.
#include <cmath>

#include "combat_fixture.h"

namespace game::test {
namespace {

using Intake = CombatFixture;

// The rows below fill this struct by position, and eight bools in a row would accept a swapped or
// inserted column without a compile error. A new field needs a value placed at the same spot in
// each row.
struct WeaponRow {
    const char* name;
    bool attack, jump, roll, strong, stunned, balanceBuff, hitBuff, block;
    // Checked apart from what remains on the enemy, because the two can differ: the strong hit on
    // a stunned enemy hands over a balance of 45 while the enemy's own balance stays at 100.
    float damage, balance;   // handed to the controller
    float health, balanceLeft;  // on the enemy afterwards
    const char* number;      // shown text; "" for none
    bool strongNumber;
};

// Sword hits of 100 damage and 20 balance on an enemy of 1000 health and 100 balance.
const WeaponRow kWeaponRows[] = {
    {"plain", true, false, false, false, false, false, false, false, 100, 20, 900, 80, "-100", false},
    {"jump", false, true, false, false, false, false, false, false, 80, 24, 920, 76, "-80", false},
    {"roll", false, false, true, false, false, false, false, false, 120, 16, 880, 84, "-120", false},
    {"strong", true, false, false, true, false, false, false, false, 200, 45, 800, 55, "-200", true},
    // Stunned: triple damage, the balance found full and kept, the stun cleared.
    {"strong on stunned", true, false, false, true, true, false, false, false, 600, 45, 400, 100,
     "-600", true},
    {"balance buff", true, false, false, false, false, true, false, false, 100, 30, 900, 70, "-100",
     false},
    {"hit buff", true, false, false, false, false, false, true, false, 200, 20, 800, 80, "-200", true},
    // Blocked: no health damage and no number, half the balance.
    {"blocked", true, false, false, false, false, false, false, true, 0, 10, 1000, 90, "", false},
};

// The expected numbers are factors on 100 damage and 20 balance: jump 0.8 and 1.2, roll 1.2 and
// 0.8, strong 2 and 2.25. Stun and buffs multiply on top, so the strong hit on a stunned enemy is
// 100 x 2 x 3 = 600, with the balance handed over still 20 x 2.25 = 45.
TEST_F(Intake, WeaponRoadFactorsByTable) {
    for (const WeaponRow& row : kWeaponRows) {
        SCOPED_TRACE(row.name);
        // A new world per row keeps numbers, effects and spent buffs of one row out of the counts
        // of the next. makeHero must follow it, since it points hc, hs and weapon at the new
        // world's objects.
        newWorld();
        makeHero();
        hc->attack = row.attack;
        hc->attackJump = row.jump;
        hc->attRoll = row.roll;
        hc->strong = row.strong;
        hs->balanceBuff = row.balanceBuff;
        hs->HitBuff = row.hitBuff;
        eng::Object& e = makeEnemy({20, 0});
        auto& es = *e.get<EnemyStats>();
        es.stunned = row.stunned;
        es.block = row.block;
        step();  // the enemy starts
        // Created only after the enemy has started, right on top of its body, so that the next
        // step reports a fresh overlap.
        triggerBox("Blade", "Weapon", {20, 0});
        step();

        auto& log = *e.get<HitLog>();
        ASSERT_EQ(log.hits.size(), 1u);
        EXPECT_FLOAT_EQ(log.hits[0].damage, row.damage);
        EXPECT_FLOAT_EQ(log.hits[0].balance, row.balance);
        EXPECT_FALSE(log.hits[0].weight);
        EXPECT_FLOAT_EQ(es.health, row.health);
        // Regeneration at a balance of 80 is 80 x 10 / 1000 = 0.8 per second, or about 0.013 a
        // frame, so the tolerance covers a few frames but no wrong factor.
        EXPECT_NEAR(es.balance, row.balanceLeft, 0.05);  // a frame of regeneration
        EXPECT_FALSE(es.stunned);
        EXPECT_TRUE(es.dmgCd);
        eng::Object* shown = findLive(row.strongNumber ? "StrongDamageText" : "DamageText");
        if (*row.number) {
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->get<eng::Text>()->text, row.number);
            // The number hangs beside the spawn parent, under the same canvas, and not beneath the
            // spawn parent itself.
            EXPECT_EQ(shown->parent(), hs->WorldCanvasSpawnParent->parent());
            // The weapon's damage point is at x 10 while the blade and the body are both at 20, so
            // this tells the weapon's point from the place of contact.
            EXPECT_FLOAT_EQ(shown->position().x, dmgPos->position().x);
        } else {
            EXPECT_EQ(countLive("DamageText") + countLive("StrongDamageText"), 0);
        }
        if (row.block) { EXPECT_EQ(countLive("blockEffect"), 1); }
        if (row.hitBuff) {
            // The hit buff pays for one hit: landing it clears the flag and switches off the
            // hero's buff object.
            EXPECT_FALSE(hs->HitBuff);
            EXPECT_FALSE(hs->HitBuff_R->activeSelf());
            EXPECT_EQ(countLive("EnemyHitEffectHitBuff"), 1);
        }
        if (row.balanceBuff) { EXPECT_EQ(countLive("EnemyHitEffectBalanceBuff"), 1); }
        // A strong number makes the effect larger.
        const char* fx = row.block ? "blockEffect"
                         : row.hitBuff ? "EnemyHitEffectHitBuff"
                         : row.balanceBuff ? "EnemyHitEffectBalanceBuff"
                                           : "EnemyHitEffect";
        // No row sets more than one of block, hit buff and balance buff, so the order of the
        // choice above is not itself put to the test.
        eng::Object* effect = findLive(fx);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->localScale().x, row.strongNumber ? 1.75f : 1.0f);
    }
}

// The weapon object stays the sword from makeHero in all rows; only the hero's weapType changes,
// and with the body's sound type and the block flag it decides what is heard.
TEST_F(Intake, HitSoundsByWeaponBodyAndBlock) {
    using W = HeroController::WeaponType;
    using S = EnemyStats::dmgSoundType;
    struct Row {
        const char* name;
        W weapon;
        S body;
        bool block;
        float balance;  // the body's balance before the blow (the blow takes 20)
        // Compared as one string, so the order of the sounds counts and an extra sound fails the
        // row as much as a missing one.
        const char* played;
        const char* effect;
    };
    const Row rows[] = {
        {"sword", W::Sword, S::blood, false, 100, "SwordDamage BloodDmg", "EnemyHitEffect"},
        {"halberd blocked", W::Halberd, S::blood, true, 100, "SwordDamage blockSound", "blockEffect"},
        {"rod", W::Rod, S::Strike, false, 100, "StrikeDmg", "EnemyHitEffect"},
        {"fists", W::Fists, S::blood, false, 100, "BloodDmg", "EnemyHitEffect"},
        {"fire body", W::GreatSword, S::fire, false, 100, "SwordDamage FireDmg", "EnemyFireHitEffect"},
        {"breaking blow", W::Sword, S::blood, false, 15, "SwordDamage BalanceBreakSound BloodDmg",
         "EnemyHitEffect"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newWorld();
        makeHero();
        hc->weapType = row.weapon;
        hc->attack = true;
        // The row's balance is also the maximum. In the breaking row the enemy starts full at 15,
        // and the blow of 20 takes it to zero, which adds the break sound between the weapon's and
        // the body's.
        eng::Object& e = makeEnemy({20, 0}, 1000, row.balance);
        auto& es = *e.get<EnemyStats>();
        es.SoundDamage = row.body;
        es.block = row.block;
        step();
        // Drops whatever was logged while the world was set up, leaving just the blow's own sounds
        // to compare.
        sounds.played.clear();
        triggerBox("Blade", "Weapon", {20, 0});
        step();
        EXPECT_EQ(sounds.take(), row.played);
        EXPECT_EQ(countLive(row.effect), 1);
        if (row.block) { EXPECT_FLOAT_EQ(e.get<HitLog>()->hits.at(0).damage, 0); }
    }
}

TEST_F(Intake, NoAttackStateOrNoHealthMeansNoHit) {
    makeHero();
    eng::Object& idle = makeEnemy({20, 0});
    eng::Object& dead = makeEnemy({60, 0});
    // Only the current health is zero; the maximum stays at 1000, so it is the current value that
    // turns the hit away.
    dead.get<EnemyStats>()->health = 0;
    hc->attack = false;
    step();
    triggerBox("Blade", "Weapon", {20, 0});
    step();
    // Has to be checked before the attack flag goes up, since the first blade still lies on this
    // enemy afterwards.
    EXPECT_TRUE(idle.get<HitLog>()->hits.empty());
    hc->attack = true;
    triggerBox("Blade2", "Weapon", {60, 0});
    step();
    EXPECT_TRUE(dead.get<HitLog>()->hits.empty());
    // Counts over both enemies, and after the flag went up, so it also shows that a blade already
    // resting in a body does not strike late.
    EXPECT_EQ(countLive("DamageText"), 0);
}

TEST_F(Intake, OneHitPerSwingUntilTheGuardRearms) {
    makeHero();
    hc->attack = true;
    eng::Object& e = makeEnemy({20, 0});
    auto& log = *e.get<HitLog>();
    step();
    triggerBox("BladeA", "Weapon", {20, 0});
    // Both blades enter in the same step. The first contact raises the enemy's guard, dmgCd, and
    // the second finds it up.
    triggerBox("BladeB", "Weapon", {21, 0});
    step();
    EXPECT_EQ(log.hits.size(), 1u);
    // A missile without the guard flag lands in the same swing.
    eng::Object& bolt = triggerBox("Bolt", "Missile", {19, 0});
    auto& sd = bolt.add<SpellDamage>();
    sd.damage = 30;
    step();
    EXPECT_EQ(log.hits.size(), 2u);
    // The swing re-opens: the guard clears in the next frame and the next blade lands.
    hc->attackSwipe = true;
    // The guard needs this frame to clear; a blade arriving in the same step as the flag could
    // still meet it raised.
    step();
    triggerBox("BladeC", "Weapon", {20, 1});
    step();
    // Exactly one more: blades A and B are still inside the body, but their old contacts do not
    // count again when the guard opens.
    EXPECT_EQ(log.hits.size(), 3u);
}

TEST_F(Intake, MissileRoadTakesStunAndBuffFactorsOnly) {
    makeHero();
    hc->strong = true;       // attack-kind factors do not reach missiles
    hc->attackJump = true;
    hs->balanceBuff = true;
    hs->HitBuff = true;
    eng::Object& e = makeEnemy({20, 0});
    auto& es = *e.get<EnemyStats>();
    es.stunned = true;
    es.DamagePosition = &point("DamagePos", {25, 15});
    step();
    eng::Object& bolt = triggerBox("Bolt", "Missile", {18, -3});
    // A checked reference, because the missile is destroyed by its own hit and a plain pointer
    // could not be tested afterwards.
    eng::CRef<SpellDamage> sd = &bolt.add<SpellDamage>();
    sd->damage = 10;
    sd->balanceDamage = 8;
    sd->MissileType = SpellDamage::missileType::Destroy;
    sd->TextOnEnemyX = true;
    sd->GefestWeight = true;
    // With this flag the missile raises the enemy's guard as a sword would, which is why dmgCd is
    // expected below; the bolt in the swing test leaves it unset and does not ask the guard.
    sd->Cd = true;
    step();
    auto& log = *e.get<HitLog>();
    ASSERT_EQ(log.hits.size(), 1u);
    // 10 x 3 x 2 = 60. Were the strong factor of 2 applied as well, this would read 120.
    EXPECT_FLOAT_EQ(log.hits[0].damage, 60);   // x3 stunned, x2 hit buff
    EXPECT_FLOAT_EQ(log.hits[0].balance, 12);  // x1.5 balance buff
    EXPECT_TRUE(log.hits[0].weight);
    EXPECT_FLOAT_EQ(es.health, 940);
    EXPECT_FLOAT_EQ(es.balance, 100);  // found full, not lowered while stunned
    EXPECT_FALSE(es.stunned);
    EXPECT_TRUE(es.dmgCd);
    EXPECT_FALSE(sd) << "the missile is gone";
    eng::Object* shown = findLive("StrongDamageText");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get<eng::Text>()->text, "-60");
    EXPECT_FLOAT_EQ(shown->position().x, 25);  // snapped to the damage point's x
    EXPECT_FLOAT_EQ(shown->position().y, -3);  // y stays the missile's
}

TEST_F(Intake, ExplosiveMissileOnlyBursts) {
    makeHero();
    eng::Object& e = makeEnemy({20, 0});
    e.get<EnemyStats>()->health = 0;  // bursts even on a body at zero health
    step();
    eng::Object& bomb = triggerBox("Bomb", "Missile", {20, 0});
    eng::CRef<SpellDamage> sd = &bomb.add<SpellDamage>();
    sd->damage = 500;
    // This kind is used up by the contact itself, even on a body whose zero health turns sword
    // hits away, and its 500 damage is never handed to the controller.
    sd->MissileType = SpellDamage::missileType::Explosive;
    step();
    EXPECT_TRUE(e.get<HitLog>()->hits.empty());
    EXPECT_EQ(countLive("DamageText") + countLive("StrongDamageText"), 0);
    EXPECT_FALSE(sd) << "the bomb is gone";
}

// A tie goes to the even neighbour: 12.5 gives 12 but 13.5 gives 14. The minus sign is put on
// whatever the result, so 0.5 shows as -0.
TEST_F(Intake, ShownNumbersRoundHalfToEven) {
    struct Case {
        float v;
        const char* text;
    };
    for (Case c : {Case{12.5f, "-12"}, Case{13.5f, "-14"}, Case{12.49f, "-12"}, Case{2.5f, "-2"},
                   Case{0.5f, "-0"}, Case{99.51f, "-100"}}) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(EnemyStats::damageText(c.v), c.text);
    }
    // Through the weapon road: a jump attack of 15.625 deals 12.5, shown as 12.
    makeHero();
    weapon->get<WeaponScript>()->Damage = 15.625f;
    hc->attackJump = true;
    eng::Object& e = makeEnemy({20, 0}, 1000.5f);
    step();
    auto& es = *e.get<EnemyStats>();
    EXPECT_EQ(es.healthText->text, "1000/1000");  // 1000.5 rounds to the even 1000
    triggerBox("Blade", "Weapon", {20, 0});
    step();
    EXPECT_EQ(findLive("DamageText")->get<eng::Text>()->text, "-12");
    // 1000.5 - 12.5 is exactly 988, so no rounding is involved on this side.
    EXPECT_EQ(es.healthText->text, "988/1000");
    EXPECT_EQ(es.balanceText->text, "100");  // only the maximum
}

TEST_F(Intake, HitKindByWeaponKind) {
    using W = HeroController::WeaponType;
    struct Case {
        W w;
        int kind;
    };
    for (Case c : {Case{W::Sword, 1}, Case{W::GreatSword, 2}, Case{W::Shield, 3},
                   Case{W::Halberd, 4}, Case{W::Rod, 0}, Case{W::Fists, 6}})
        EXPECT_EQ(EnemyStats::hitKindOf(static_cast<int>(c.w)), c.kind);
}

TEST_F(Intake, EasyDifficultyCutsHealthAndEnemyBlows) {
    // Replaces the fixture's normal setting, and must be in the store before the step below starts
    // the enemy and the blows, which is when the cuts are made.
    store().setInt("Difficulty", 0);
    makeHero();
    eng::Object& e = makeEnemy({20, 0});
    eng::Object& blow = world->create("Blow");
    auto& light = blow.add<EnemyDamage>();
    light.Damage = 100;
    light.StaminaDamage = 50;
    eng::Object& crush = world->create("Crush");
    auto& all = crush.add<EnemyDamage>();
    all.StaminaDamage = 100;
    step();
    auto& es = *e.get<EnemyStats>();
    EXPECT_FLOAT_EQ(es.maxHealth, 800);
    EXPECT_FLOAT_EQ(es.health, 800);  // cut by the first refresh that finds the bar
    EXPECT_FLOAT_EQ(es.HealthBar->value, 800);
    EXPECT_FLOAT_EQ(light.Damage, 80);
    // Stamina is cut by a tenth, 50 to 45, where health and damage lose a fifth. A full 100 is
    // exempt; otherwise the crush would come to 90.
    EXPECT_FLOAT_EQ(light.StaminaDamage, 45);
    EXPECT_FLOAT_EQ(all.StaminaDamage, 100);  // still all of the hero's stamina
}

TEST_F(Intake, BalanceRegeneratesInProportionAndNotWhileStunned) {
    makeHero();
    eng::Object& high = makeEnemy({20, 0});
    eng::Object& low = makeEnemy({60, 0});
    eng::Object& stunned = makeEnemy({100, 0});
    eng::Object& barless = makeEnemy({140, 0}, 1000, 100, false);
    step();
    high.get<EnemyStats>()->balance = 90;
    low.get<EnemyStats>()->balance = 10;
    auto& st = *stunned.get<EnemyStats>();
    st.balance = 0;
    st.stunned = true;
    barless.get<EnemyStats>()->balance = 50;
    step(60);
    // balance x baseBalanceRegen / 1000 per second: 10 regains a ninth of what 90 does.
    float gainHigh = high.get<EnemyStats>()->balance - 90;
    float gainLow = low.get<EnemyStats>()->balance - 10;
    // The true ratio is 9; asking for 5 leaves room for float error on such small gains.
    EXPECT_GT(gainHigh, gainLow * 5);
    // The gain compounds, as each frame adds a share of the current balance: at 0.01 per second
    // for 60 steps, 10 grows by about 0.1005.
    EXPECT_NEAR(gainLow, 10 * (std::exp(0.01f) - 1), 0.01);
    EXPECT_FLOAT_EQ(st.balance, 0);
    EXPECT_FLOAT_EQ(barless.get<EnemyStats>()->balance, 50);
    // A bar-less body keeps its balance whatever hits it.
    barless.get<EnemyStats>()->healthChange(-10, -40);
    EXPECT_FLOAT_EQ(barless.get<EnemyStats>()->balance, 50);
}

TEST_F(Intake, ZeroBalanceBreaksButAKillingBlowDoesNot) {
    makeHero();
    eng::Object& e = makeEnemy({20, 0}, 1000, 15);
    // The blow takes exactly the 100 health this enemy has and more than its 15 balance, so death
    // and a break fall due together and death wins.
    eng::Object& k = makeEnemy({60, 0}, 100, 15);
    hc->attack = true;
    step();
    triggerBox("Blade", "Weapon", {20, 0});
    // Both blades can land in one step because the guard belongs to each enemy, not to the hero's
    // swing.
    triggerBox("Blade2", "Weapon", {60, 0});
    step();
    auto& es = *e.get<EnemyStats>();
    // The blow of 20 against 15 stops at zero and does not go to -5.
    EXPECT_FLOAT_EQ(es.balance, 0);
    EXPECT_TRUE(es.stunned);
    eng::Object* pop = findLive("BalanceBreak");
    ASSERT_NE(pop, nullptr);
    // The height of the break anchor makeEnemy sets 20 above the body.
    EXPECT_FLOAT_EQ(pop->position().y, 20);
    EXPECT_FLOAT_EQ(pop->position().z, 0);
    auto& ks = *k.get<EnemyStats>();
    EXPECT_FLOAT_EQ(ks.health, 0);
    EXPECT_FALSE(ks.stunned);
    EXPECT_EQ(countLive("BalanceBreak"), 1);
}

TEST_F(Intake, TrailingBarDrainsAtAFifthOfTheMaximumPerSecond) {
    makeHero();
    eng::Object& e = makeEnemy({20, 0});
    step();
    auto& es = *e.get<EnemyStats>();
    es.healthChange(-100, 0);
    EXPECT_TRUE(es.healthTrailDraining());
    EXPECT_FLOAT_EQ(es.HealthBarBack->value, 1000);
    step(15);  // 0.25 s: 50 of the 100
    // The rate is 1000 / 5 = 200 per second, or 3.3 a frame, so a margin of 1 would notice a
    // single frame too many or too few.
    EXPECT_NEAR(es.HealthBarBack->value, 950, 1);
    // In all 45 steps, enough for 150; the trail must stop at the real health of 900 and not run
    // past it.
    step(30);
    EXPECT_FALSE(es.healthTrailDraining());
    EXPECT_FLOAT_EQ(es.HealthBarBack->value, 900);
}

TEST_F(Intake, FloatingBarAppearsOnFirstChangeAndGoesWithTheEnemy) {
    makeHero();
    eng::Object& barT = templ("EnemyHealthBar");
    barT.add<eng::Slider>();
    eng::Object& backChild = world->create("Back", &barT);
    backChild.add<eng::Slider>();
    auto& be = barT.add<barEnemy>();
    be.healthBarBack = &backChild;
    hs->EnemyHealthBar = &barT;

    eng::Object& e = world->create("Minion");
    // Kept inactive until the hero, health and bar position are set, so that the component starts
    // with them in place.
    e.setActive(false);
    auto& es = e.add<EnemyStats>();
    es.hero = hero;
    es.health = es.maxHealth = 300;
    es.HealthBarPosition = &point("BarPos", {5, 30}, &e);
    e.setActive(true);
    step();
    EXPECT_FALSE(es.HealthBar);  // the start's refresh makes none
    es.healthChange(-50, 0);
    ASSERT_TRUE(es.HealthBar);
    EXPECT_FLOAT_EQ(es.HealthBar->value, 250);
    ASSERT_TRUE(es.HealthBarBack);
    // The template holds two sliders, one on the root and one on the child, and the trailing bar
    // has to be the child's.
    EXPECT_NE(es.HealthBarBack.get(), es.HealthBar.get());
    e.setPosition(eng::Vec2{40, 0});
    step();
    eng::ObjectRef bar = &es.HealthBar->object();
    // The bar follows the position point, a child of the enemy 5 to its right: 40 + 5 = 45.
    EXPECT_FLOAT_EQ(bar->position().x, 45);
    EXPECT_FLOAT_EQ(bar->position().y, 30);
    es.healthChange(-1000, 0);
    EXPECT_FLOAT_EQ(es.health, 0);
    step();
    EXPECT_FALSE(bar);
}

TEST_F(Intake, ADeadEnemyNeitherRegainsBalanceNorGetsItsFloatingBarBack) {
    makeHero();
    eng::Object& barT = templ("FloatingBar");
    barT.add<eng::Slider>();
    barT.add<barEnemy>();
    hs->EnemyHealthBar = &barT;
    eng::Object& e = makeEnemy({20, 0});
    auto& es = *e.get<EnemyStats>();
    // Takes away the overlay bar makeEnemy gave, before the first step, so that the health change
    // below has to make a floating one.
    es.HealthBar = nullptr;  // a minion: its bar floats over it
    es.HealthBarPosition = &point("BarPos", {20, 30}, &e);
    step();
    es.healthChange(-100, -50);
    ASSERT_EQ(countLive("FloatingBar"), 1);
    // No step lies between the two changes, so the balance is still exactly 50 at death.
    es.healthChange(-5000, 0);
    step(120);  // the bar goes; regeneration, and any refresh, must not make another
    es.healthChange(0, 0);
    step();
    EXPECT_EQ(countLive("FloatingBar"), 0);
    // Two seconds of regeneration would have raised 50 to about 51, so an exact match shows that
    // there was none.
    EXPECT_FLOAT_EQ(es.balance, 50);
}

}  // namespace
}  // namespace game::test
