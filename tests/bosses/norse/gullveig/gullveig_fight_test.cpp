// Gullveig on a real world: her spell by the hero's side of the arena's centre, what each cast
// places and hands the hero, her stages' road to the summoning spots and the minions she wakes
// there, her leaving once they are dead, the faults of that road mended (the spot's loop waits
// out a stagger or stun and survives them, a stun in the teleport keeps the teleport), minions
// that stop with her, the quest only under reversed controls, and victory.
#include <gtest/gtest.h>

#include "gullveig_fixture.h"

namespace game::test {
namespace {

struct GullveigFight : GullveigFixture {
    void SetUp() override { begin(); }
    // A cast of attack `n` now: its start, then the clip's cast event.
    void cast(int n) {
        boss->StopAction();
        boss->ATTACK(n);
        event("FIREBALLS_SPAWN");
    }
    eng::Vec3 at(const std::string& name) const { return findLive(name)->position(); }
};

TEST_F(GullveigFight, TheSpellOfTheHerosPlaceFollowsHisSideOfTheCentre) {
    struct Row {
        float toCentre;
        int spell;
    };
    const Row rows[] = {{-80, G::kFireballs}, {-30, G::kFireballs}, {-29.9f, G::kPoison},
                        {0, G::kPoison},      {29.9f, G::kPoison},  {30, G::kLightning},
                        {95, G::kLightning}};
    for (const Row& r : rows) EXPECT_EQ(G::placeSpell(r.toCentre), r.spell) << r.toCentre;

    // In the loop: the hero near her on the left of the centre; whatever the draw gives, a spell
    // of his place is the fire cauldron's.
    int fire = 0;
    for (int i = 0; i < 40 && !fire; ++i) {
        bossObj->setPosition(eng::Vec2{-70, kFloorY + 0.5f});
        readyToChoose(-20);
        step();
        EXPECT_NEAR(boss->toCentre(), -90, 1);
        EXPECT_FALSE(boss->attacking(G::kPoison) || boss->attacking(G::kLightning));
        fire += boss->attacking(G::kFireballs);
    }
    EXPECT_GT(fire, 0);
}

TEST_F(GullveigFight, EachCastPlacesItsSpellAtItsPointWithTheHero) {
    cast(G::kFireballs);
    eng::Object* group = findLive("Fireballs1");
    ASSERT_TRUE(group);
    EXPECT_NEAR(group->position().x, -140, 1e-3f);
    EXPECT_EQ(group->get<GullveigFireballs>()->hero.get(), hero);

    cast(G::kPoison);
    eng::Object* blob = findLive("PoisonBig");
    ASSERT_TRUE(blob);
    EXPECT_NEAR(blob->position().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(blob->get<eng::Rigidbody2D>()->linearVelocity.y, G::kPoisonRise);
    EXPECT_EQ(blob->get<EnemyDamage>()->hero.get(), hero);

    cast(G::kLightning);
    eng::Object* strike = findLive("Lightning");
    ASSERT_TRUE(strike);
    EXPECT_NEAR(strike->position().x, 140, 1e-3f);
    EXPECT_EQ(strike->get<GullveigLightning>()->hero.get(), hero);

    cast(G::kReverse);
    ASSERT_TRUE(findLive("Reverse"));
    EXPECT_EQ(findLive("Reverse")->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_EQ(played("ReverseSpawn"), 1);

    // The homing missile: at her hand, the hero on the hitbox its link names, and the flash.
    cast(G::kMissile);
    eng::Object* missile = findLive("Missile");
    ASSERT_TRUE(missile);
    EXPECT_NEAR(missile->position().x, boss->SpawnPos->position().x, 1e-3f);
    EXPECT_EQ(missile->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_EQ(countLive("MissileFlash"), 1);
    EXPECT_EQ(countLive("Missile2"), 0) << "no extras before her third stage";
}

TEST_F(GullveigFight, HerLaterStagesAddHomingMissilesToHerSpells) {
    struct Row {
        int stage;
        int extras;
    };
    for (const Row r : {Row{2, 0}, Row{3, 1}, Row{4, 2}}) {
        boss->stage = r.stage;
        const int before = countLive("Missile2");
        cast(G::kLightning);
        EXPECT_EQ(countLive("Missile2") - before, r.extras) << r.stage;
    }
}

TEST_F(GullveigFight, TheTrapsFallAboutTheHeroAtHerHeight) {
    heroAt(-50);
    const float hx = hero->position().x;
    boss->StopAction();
    boss->ATTACK(G::kTraps);
    for (int n : {1, 2, 3}) event("TRAP_SPAWM", n);
    std::vector<float> xs;
    world->forEachObject([&](eng::Object& o) {
        if (o.name().rfind("Trap", 0) == 0 && !o.isTemplate()) xs.push_back(o.position().x - hx);
    });
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_TRUE(xs[0] >= -40 && xs[0] < 0) << xs[0];
    EXPECT_TRUE(xs[1] >= -25 && xs[1] < 25) << xs[1];
    EXPECT_TRUE(xs[2] >= 0 && xs[2] < 40) << xs[2];
    boss->StopAction();
    event("TRAP_SPAWM", 1);
    EXPECT_EQ(countLive("Trap"), 3) << "only in the trap spell";
}

// Stage 2: the step asks for the teleport; she dashes, teleports to the fire cauldron's x, casts
// there and wakes the fire thrower; she leaves once it is dead, and fights on.
TEST_F(GullveigFight, StageTwoWakesTheFireThrowerAtItsSpotAndSheLeavesOnceItIsDead) {
    stageTo(0.74f);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_TRUE(boss->teleportDue());
    toSpot();
    EXPECT_NEAR(bx(), -140, 1e-3f);
    EXPECT_TRUE(boss->atSpot());
    EXPECT_FALSE(boss->teleportDue());
    // Her first cast there comes at once: the spot's timer starts past its wait.
    step();
    ASSERT_TRUE(boss->attacking(G::kSummon));
    event("FIREBALLS_SPAWN");
    EXPECT_TRUE(mc[0]->enabled());
    EXPECT_EQ(played("BoilerSpawnSound"), 1);
    boss->ATTACK_OFF();
    EXPECT_TRUE(boss->atSpot());
    // The next cast finds it awake: a fireball group instead.
    seconds(1.75f * boss->cooldownDurationMax + 1.6f);
    ASSERT_TRUE(boss->attacking(G::kSummon));
    event("FIREBALLS_SPAWN");
    EXPECT_EQ(countLive("Fireballs1"), 1);
    boss->ATTACK_OFF();

    killMinion(0);
    seconds(0.35f);
    EXPECT_TRUE(boss->attacking(G::kLeave));
    EXPECT_FALSE(boss->atSpot());
    boss->ATTACK_OFF();
    EXPECT_TRUE(boss->cooldown) << "back in her normal loop";
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(mc[static_cast<size_t>(i)]->enabled());
}

TEST_F(GullveigFight, StageThreeWakesTheSecondLobberOnlyOnceTheFirstIsHalfGone) {
    stageTo(0.49f);  // two stages in one hit: one teleport, to the poison cauldron
    EXPECT_EQ(boss->stage, 3);
    toSpot();
    EXPECT_NEAR(bx(), 0, 1e-3f);
    step();
    event("FIREBALLS_SPAWN");
    boss->ATTACK_OFF();
    EXPECT_TRUE(mc[1]->enabled());
    EXPECT_FALSE(mc[2]->enabled());
    EXPECT_FALSE(mc[0]->enabled()) << "the skipped stage's minion is never woken";
    // The second is not due: the next cast lobs two blobs at the hero.
    seconds(1.75f * boss->cooldownDurationMax + 1.6f);
    event("FIREBALLS_SPAWN");
    boss->ATTACK_OFF();
    EXPECT_EQ(countLive("PoisonDrop"), 2);
    EXPECT_FALSE(mc[2]->enabled());
    // The first at half its health: the second is woken half a second after.
    minionStats(1).health = 200;
    seconds(0.55f);
    ASSERT_TRUE(boss->attacking(G::kSummon));
    event("FIREBALLS_SPAWN");
    EXPECT_TRUE(mc[2]->enabled());
}

TEST_F(GullveigFight, StageFourWakesBothFightersHalfASecondApartThenStrikes) {
    stageTo(0.24f);  // three stages in one hit
    toSpot();
    EXPECT_NEAR(bx(), 140, 1e-3f);
    step();
    event("FIREBALLS_SPAWN");
    boss->ATTACK_OFF();
    EXPECT_TRUE(mc[3]->enabled());
    EXPECT_FALSE(mc[4]->enabled());
    seconds(0.45f);
    EXPECT_FALSE(boss->attacking(G::kSummon));
    seconds(0.1f);
    ASSERT_TRUE(boss->attacking(G::kSummon));
    event("FIREBALLS_SPAWN");
    EXPECT_TRUE(mc[4]->enabled());
    EXPECT_EQ(countLive("Lightning"), 0);
    boss->ATTACK_OFF();
    seconds(1.75f * boss->cooldownDurationMax + 1.6f);
    event("FIREBALLS_SPAWN");
    EXPECT_EQ(countLive("Lightning"), 1) << "both awake: the cast is a strike";
}

// The road's faults mended: a stagger or stun at the spot neither starts a cast in it nor ends
// the spot's loop, and a stun in the teleport clip keeps the teleport due.
TEST_F(GullveigFight, HurtAtTheSpotSheStaysThereAndCastsOnlyOnceUpAgain) {
    stageTo(0.74f);
    toSpot();
    boss->DmgTakenNumber = boss->BalanceDamageToStagger;
    swordHit(10);
    ASSERT_TRUE(boss->DmgTaken);
    seconds(0.5f);
    EXPECT_FALSE(boss->attacking(G::kSummon)) << "no cast in a stagger";
    boss->DMG_TAKEN_END();
    EXPECT_TRUE(boss->atSpot());
    EXPECT_FALSE(boss->attacking(G::kDash));
    EXPECT_FALSE(boss->cooldown);

    es->balance = 0;
    swordHit(5);
    ASSERT_TRUE(boss->Stunned);
    seconds(7);
    EXPECT_FALSE(boss->attacking(G::kSummon)) << "no cast in a stun";
    boss->STUNNED_END();
    EXPECT_TRUE(boss->atSpot());
    seconds(1.75f * boss->cooldownDurationMax + 1.6f);
    EXPECT_TRUE(boss->attacking(G::kSummon));
}

TEST_F(GullveigFight, AStunInTheTeleportKeepsItDue) {
    stageTo(0.74f);
    boss->DMG_TAKEN_END();
    boss->ATTACK(G::kDash);
    boss->ATTACK_OFF();
    ASSERT_TRUE(boss->attacking(G::kTeleport));
    ASSERT_FALSE(boss->teleportDue());
    // No stagger in the teleport, however much balance it has taken.
    boss->DmgTakenNumber = boss->BalanceDamageToStagger;
    swordHit(10);
    EXPECT_FALSE(boss->DmgTaken);
    es->balance = 0;
    swordHit(5);
    ASSERT_TRUE(boss->Stunned);
    EXPECT_TRUE(boss->teleportDue());
    boss->STUNNED_END();
    EXPECT_TRUE(boss->attacking(G::kDash)) << "on her way to the spot again";
}

TEST_F(GullveigFight, AMinionNeverWokenTakesNoHitAndADeadOneIsNeverWoken) {
    EnemyStats& e = minionStats(0);
    EXPECT_FALSE(e.enabled()) << "its intake is held while it sleeps";
    e.health = 0;  // as if it had been emptied somehow
    boss->stage = 2;
    boss->StopAction();
    boss->ATTACK(G::kSummon);
    event("FIREBALLS_SPAWN");
    EXPECT_FALSE(mc[0]->enabled());
    EXPECT_EQ(countLive("Fireballs1"), 1) << "the cast finds nothing to wake: a spell";
}

TEST_F(GullveigFight, AtHerDeathHerMinionsStopAndWhatTheyAndSheThrewIsGone) {
    boss->stage = 2;
    mc[0]->wake("Start");
    step();
    mc[0]->START_END();
    mc[0]->StopAction();
    mc[0]->ATTACK(M::kAttack2);
    call(*mc[0], "ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("MinionShot"), 1);
    cast(G::kLightning);
    ASSERT_EQ(countLive("Lightning"), 1);

    boss->stage = 4;
    es->health = 1;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    step(2);
    EXPECT_EQ(countLive("Lightning"), 0);
    EXPECT_EQ(countLive("MinionShot"), 0);
    EXPECT_FALSE(mc[0]->cooldown);
    seconds(3);
    EXPECT_FALSE(mc[0]->cooldown) << "it never takes up its fight again";
    EXPECT_TRUE(ls->star_1);
    EXPECT_FALSE(mc[1]->enabled()) << "a sleeping one sleeps on";
}

TEST_F(GullveigFight, TheQuestIsHerBalanceBrokenWhileTheHeroIsReversed) {
    es->balance = 0;
    swordHit(5);
    ASSERT_TRUE(boss->Stunned);
    EXPECT_FALSE(star->interactable);
    EXPECT_FALSE(questLost->activeSelf()) << "the quest cannot fail";
    boss->STUNNED_END();

    hc->ControlReverse = true;
    boss->StopAction();
    es->balance = 0;
    swordHit(5);
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);

    boss->stage = 4;
    es->health = 1;
    swordHit(0);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);
    EXPECT_FLOAT_EQ(rb->linearVelocity.y, -BossController::kAirFall);
}

}  // namespace
}  // namespace game::test
