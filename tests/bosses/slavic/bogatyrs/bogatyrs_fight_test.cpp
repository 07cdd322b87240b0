// The trio's fight in a small arena with real physics: the walk-in, the partner calls, the
// stretched waits and the combo ban, the fall and the rise, the victory only when all three
// lie down with none rising (and one outcome when the hero has fallen), the quest in one frame,
// Dobrynya's guard, counter and dragon, Ilya's harmless waves after a parry.
#include <cmath>

#include "bogatyrs_fixture.h"

namespace game::test {
namespace {

using A = AlyoshaCont;
using D = DobrynyaCont;
using I = IlyaCont;

struct Trio : BogatyrsFixture {};

TEST_F(Trio, WalkInOnHisOwnClockThenTheIntroAttackStartsTheLoop) {
    hc->ControlOn = false;
    const float x0 = al.obj->position().x;
    seconds(1.7f);
    EXPECT_FALSE(al.anim->enabled());  // his machine waits for the walk-in
    seconds(0.5f);
    EXPECT_TRUE(al.anim->enabled());
    EXPECT_EQ(a->introSteps(), 1);
    EXPECT_NEAR(hc->CenterHero->position().x, x0 - A::kIntroCamBack, 0.5f);
    EXPECT_LT(al.obj->position().x, x0 - 10);  // walking toward lower x
    seconds(1.0f);  // 3.2 s
    EXPECT_EQ(a->introSteps(), 2);
    EXPECT_TRUE(al.anim->getBool("Attack_1"));
    seconds(2.2f);  // 5.4 s
    EXPECT_TRUE(a->started());
    EXPECT_TRUE(hc->ControlOn);
    EXPECT_TRUE(ls->timerOn);
    EXPECT_TRUE(camera->get<eng::AudioSource>()->enabled());
    // The start did not open the loop: the intro attack's end does.
    EXPECT_FALSE(a->cooldown);
    call(*a, "ATTACK_ACTION", 0);  // the dash ...
    heroFrom(al, -10);
    step();
    EXPECT_TRUE(al.anim->getBool("Attack_1_2"));  // ... meets the hero: the strike
    call(*a, "ATTACK_OFF");
    EXPECT_TRUE(a->cooldown);
}

TEST_F(Trio, PartnersComeInAtTheirMarksOrAtAFall) {
    struct Case {
        const char* what;
        float before, health;  // AllDamage before the hit, Alyosha's health before it
        bool dragon, ilya;
    };
    const Case cases[] = {
        {"990 and a hit of 100 passes 1000", 990, kHealth, true, false},
        {"a hit from 3250 passes both marks at once", 3250, kHealth, true, true},
        {"his fall before 1000 calls both", 0, 1, true, true},
        {"below both marks nobody comes", 0, kHealth, false, false},
    };
    for (const Case& c : cases) {
        newWorld();
        build();
        beginFight();
        a->AllDamage = c.before;
        al.es->health = c.health;
        hitOn(al);
        step();
        EXPECT_EQ(dragonObj->activeSelf(), c.dragon) << c.what;
        EXPECT_EQ(a->IlyaCalled, c.ilya) << c.what;
        EXPECT_EQ(ilya.obj->activeSelf(), c.ilya) << c.what;
        // Dobrynya waits for the dragon's entry clip, whatever called it.
        EXPECT_FALSE(dob.obj->activeSelf()) << c.what;
        if (!c.dragon) continue;
        dragon->StartDobrynya();
        EXPECT_TRUE(dob.obj->activeSelf()) << c.what;
    }
}

TEST_F(Trio, DobrynyasShareAndFallCallIlya) {
    beginFight();
    a->callIn(false);
    a->AllDamage = 1000;
    dragon->StartDobrynya();
    step(2);
    d->START_END();
    a->AllDamage = 3250;
    hitOn(dob);
    EXPECT_TRUE(a->IlyaCalled);  // his hits count toward the trio's total

    newWorld();
    build();
    beginFight();
    a->AllDamage = 1000;
    a->callIn(false);
    dragon->StartDobrynya();
    step(2);
    fell(dob);
    EXPECT_TRUE(d->Dead);
    EXPECT_TRUE(a->IlyaCalled);  // his fall before 3300
}

TEST_F(Trio, StandingPartnersStretchTheWaitAndForbidCombos) {
    beginFight();
    auto waits = [&](Bogatyr& b) {
        b.cooldownDuration = 1;
        return b.waitNow();
    };
    EXPECT_FLOAT_EQ(waits(*a), 1);
    callAll();
    EXPECT_FLOAT_EQ(waits(*a), 4);
    EXPECT_FLOAT_EQ(waits(*d), 4);
    EXPECT_FLOAT_EQ(waits(*i), 4.5f);
    fell(ilya);
    EXPECT_FLOAT_EQ(waits(*a), 2.25f);
    EXPECT_FLOAT_EQ(waits(*d), 2.25f);
    fell(al);
    EXPECT_FLOAT_EQ(waits(*d), 1);  // both partners down: the plain wait

    // A bogatyr alone links one attack into the next, once; with a partner standing, never.
    auto linksLeap = [&] {
        fightBoss = a;
        readyToChoose(10);
        a->ATTACK(A::kLeapBlade);
        a->comboNumber = 1;
        heroFrom(al, 20);
        call(*a, "ATTACK_AFTER");
        return a->attacking(A::kLightLine);
    };
    newWorld();
    build();
    beginFight();
    EXPECT_TRUE(linksLeap());
    EXPECT_EQ(a->comboNumber, 2);
    heroFrom(al, 80);  // the light line's far link ...
    call(*a, "ATTACK_AFTER");
    EXPECT_TRUE(a->attacking(A::kLightLine));  // ... not a second time in one chain

    newWorld();
    build();
    beginFight();
    callAll();
    EXPECT_FALSE(linksLeap());
}

TEST_F(Trio, TheDragonOverheadHoldsBandAttacksBack) {
    beginFight();
    callAll();
    fightBoss = i;
    readyToChoose(20, 20);
    dragon->attack = true;
    step(5);
    EXPECT_TRUE(i->cooldown);
    EXPECT_FALSE(i->anyAttack());
    EXPECT_NE(i->runType(), BossController::kCharge);  // nor his timed fast run
    dragon->attack = false;
    step(2);
    EXPECT_TRUE(i->attacking(I::kSpikes) || i->attacking(I::kLeapSlam));
}

TEST_F(Trio, AFallenBogatyrRisesWithAFifthUnlessHitWhileRising) {
    beginFight();
    fell(al);
    EXPECT_TRUE(a->Dead);
    EXPECT_FALSE(al.es->HealthBar->object().activeSelf());
    call(*a, "RISE", 0);
    EXPECT_TRUE(a->Rise());
    EXPECT_FLOAT_EQ(al.es->health, 1);
    // A hit while he rises fells him again.
    hitOn(al);
    EXPECT_TRUE(a->Dead);
    EXPECT_FALSE(a->Rise());
    EXPECT_TRUE(trigger(al, "DeadRise"));
    call(*a, "RISE", 1);  // the old clip's late event does not stand him up
    EXPECT_TRUE(a->Dead);

    call(*a, "RISE", 0);
    call(*a, "RISE", 1);
    EXPECT_FALSE(a->Dead);
    EXPECT_FLOAT_EQ(al.es->health, kHealth * A::kRiseHealth);
    EXPECT_NEAR(al.es->balance, kBalance / 3, 0.01f);
    EXPECT_TRUE(al.es->HealthBar->object().activeSelf());
    EXPECT_TRUE(a->cooldown);
    hitOn(al, 1);
    EXPECT_TRUE(a->DmgTaken);  // the next hit staggers
    // Risen at 1/5 (below 1/3), he never uses his ultimate again.
    call(*a, "DMG_TAKEN_END");
    EXPECT_FALSE(a->attacking(A::kUltimate));
}

TEST_F(Trio, WonOnlyWhenAllThreeLieDownWithNoneRising) {
    beginFight();
    callAll();
    fell(al);
    fell(dob);
    call(*d, "RISE", 0);  // Dobrynya is getting up
    fell(ilya);
    step(2);
    EXPECT_FALSE(a->VICTORED);  // all three Dead, one rising: no victory
    hitOn(dob);                 // felled again while rising
    step();
    EXPECT_TRUE(a->VICTORED);
    EXPECT_TRUE(ls->star_1);
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    EXPECT_FALSE(dragonObj->activeSelf() && !dragonAnim->getBool("Leave"));
    seconds(0.9f);
    EXPECT_FALSE(a->Victory->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(a->Victory->activeSelf());
    EXPECT_EQ(played("VictorySound"), 1);
    // Beaten, a body that reaches its rise stays down.
    call(*i, "RISE", 0);
    EXPECT_TRUE(i->Dead);
    EXPECT_FALSE(i->Rise());
    EXPECT_FALSE(ilya.anim->enabled());
    seconds(6);
    EXPECT_TRUE(hc->Victored);
    EXPECT_TRUE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(Trio, AHeroWhoHasFallenSeesHisLossAloneNeverTheBanner) {
    // Beaten while the hero lies dead: stars flagged, but neither banner nor end panel.
    beginFight();
    callAll();
    hc->Dead = true;
    fell(al);
    fell(dob);
    fell(ilya);
    seconds(8);
    EXPECT_TRUE(a->VICTORED);
    EXPECT_FALSE(a->Victory->activeSelf());
    EXPECT_EQ(played("VictorySound"), 0);
    EXPECT_FALSE(hc->Victored);
    EXPECT_FALSE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());

    // A hero who falls after the banner: the banner goes, the end panel never comes.
    newWorld();
    build();
    beginFight();
    callAll();
    fell(al);
    fell(dob);
    fell(ilya);
    seconds(1.5f);
    ASSERT_TRUE(a->Victory->activeSelf());
    hc->Dead = true;
    seconds(7);
    EXPECT_FALSE(a->Victory->activeSelf());
    EXPECT_FALSE(hc->Victored);
}

TEST_F(Trio, QuestMetInTheFrameAllThreeAreStunned) {
    beginFight();
    callAll();
    // Alyosha's stun ends before the others begin: no star.
    al.es->balance = 1;
    hitOn(al, 50);
    ASSERT_TRUE(a->Stunned);
    call(*a, "STUNNED_END");
    dob.es->balance = 1;
    hitOn(dob, 50);
    ilya.es->balance = 1;
    i->Parried(50, true, 0);  // a parry that breaks balance stuns too
    ASSERT_TRUE(d->Stunned);
    ASSERT_TRUE(i->Stunned);
    step(2);
    EXPECT_FALSE(star->interactable);
    al.es->balance = 1;
    a->Parried(50, true, 0);
    ASSERT_TRUE(a->Stunned);
    step();
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
}

TEST_F(Trio, DobrynyaRaisesHisShieldOnlyAtAHeroSwingingClose) {
    beginFight();
    callAll();
    fightBoss = d;
    struct Case {
        const char* what;
        float dx;
        bool swings;
        bool shield;
    };
    const Case cases[] = {{"swinging within 40", 30, true, true},
                          {"standing within 40", 30, false, false},
                          {"swinging at 60", 60, true, false}};
    for (const Case& c : cases) {
        readyToChoose(c.dx, 0.3f, BossController::kBackOff);
        d->cooldownDuration = 5;  // still in his wait
        heroWindsUp(c.swings);
        step();
        EXPECT_EQ(d->blocking(), c.shield) << c.what;
        heroWindsUp(false);
        d->StopAction();
    }
}

TEST_F(Trio, AHitOnTheShieldTurnsIntoTheCounter) {
    beginFight();
    callAll();
    fightBoss = d;
    readyToChoose(30, 0.3f, BossController::kBackOff);
    d->cooldownDuration = 5;
    heroWindsUp();
    step();
    ASSERT_TRUE(d->blocking());
    call(*d, "BLOCK_ACTIVE", 0);
    const float health = dob.es->health, balance = dob.es->balance;
    weapon->setTag("Weapon");
    auto& blade = weapon->add<eng::BoxCollider2D>();
    blade.isTrigger = true;
    dob.es->dmgCd = false;
    dob.es->onTriggerEnter(blade);  // the sword meets the shield
    EXPECT_FLOAT_EQ(dob.es->health, health);
    EXPECT_NEAR(dob.es->balance, balance - kWeaponBalance * EnemyStats::kBlockBalance, 0.01f);
    EXPECT_TRUE(d->counterStance());
    EXPECT_FALSE(d->DmgTaken);
    EXPECT_LT(dob.obj->get<eng::Rigidbody2D>()->velocity().x, 0);  // slid away from the hero
    heroWindsUp(false);
    heroFrom(dob, 40);
    call(*d, "ATTACK_AFTER");
    EXPECT_FALSE(d->counterStance());
    EXPECT_GE(d->attackNumber(), D::kLunge);
    EXPECT_LE(d->attackNumber(), D::kJumpSlam);
    EXPECT_EQ(d->comboNumber, 5);
}

TEST_F(Trio, DobrynyasLungeParryStaggersOnlyBeforeItsHop) {
    beginFight();
    callAll();
    fightBoss = d;
    readyToChoose(20);
    d->ATTACK(D::kLunge);
    d->Parried(5, true, 0);
    EXPECT_TRUE(d->DmgTaken);
    EXPECT_FLOAT_EQ(dob.anim->getFloat("dType"), 2);
    call(*d, "DMG_TAKEN_END");
    readyToChoose(20);
    d->ATTACK(D::kLunge);
    call(*d, "ATTACK_ACTION", 1);  // the hop
    d->Parried(5, true, 0);
    EXPECT_FALSE(d->DmgTaken);
}

TEST_F(Trio, DobrynyasHealthSendsTheDragonOncePerMark) {
    beginFight();
    callAll();
    dob.es->health = kHealth * 0.3f;  // from above 2/3 to below 1/3 at once
    step();
    EXPECT_TRUE(dragonAnim->isTriggerSet("Attack_2"));
    EXPECT_FALSE(dragonAnim->isTriggerSet("Attack"));
    EXPECT_TRUE(d->dragonSent(1));
    dragonAnim->resetTrigger("Attack_2");
    step(5);
    EXPECT_FALSE(dragonAnim->isTriggerSet("Attack_2"));  // once
    // Felled and risen, he sends it no more.
    fell(dob);
    call(*d, "RISE", 0);
    call(*d, "RISE", 1);
    ASSERT_FALSE(d->Dead);
    step(5);
    EXPECT_FALSE(dragonAnim->isTriggerSet("Attack"));
}

TEST_F(Trio, DobrynyasJumpSlamIsStaggerImmuneUntilItLandsInFire) {
    beginFight();
    callAll();
    fightBoss = d;
    readyToChoose(40);
    d->ATTACK(D::kJumpSlam);
    call(*d, "ATTACK_ACTION", 0);
    step(10);
    call(*d, "ATTACK_ACTION", 1);
    hitOn(dob, 100);
    EXPECT_FALSE(d->DmgTaken);
    ASSERT_TRUE(d->attacking(D::kJumpSlam));
    for (int k = 0; k < 120 && !d->attacking(D::kSlamLanding); ++k) step();
    EXPECT_TRUE(d->attacking(D::kSlamLanding));
    EXPECT_EQ(countLive("FireExp"), D::kFireExplosions);
    hitOn(dob, 10);
    EXPECT_TRUE(d->DmgTaken);
}

TEST_F(Trio, IlyasWavesCarryNoHarmAfterTheirSwingWasParried) {
    beginFight();
    callAll();
    fightBoss = i;
    auto armedWaves = [&] {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && o.name() == "WaveHurt") ++n;
        });
        return n;
    };
    struct Case {
        const char* what;
        int attack, step;
        size_t parried;  // hitbox marked parried (4: none)
        int armed;
    };
    const Case cases[] = {{"leap slam, unparried", I::kLeapSlam, 3, 4, 1},
                          {"leap slam, its swing parried", I::kLeapSlam, 3, 2, 0},
                          {"leap slam judged by element 2 alone", I::kLeapSlam, 4, 3, 1},
                          {"charge, its swing parried", I::kRunningCharge, 2, 3, 0},
                          {"charge judged by element 3 alone", I::kRunningCharge, 2, 2, 1}};
    for (const Case& c : cases) {
        readyToChoose(20);
        for (eng::Object* h : ilya.hitbox) h->get<EnemyDamage>()->Parried = false;
        if (c.parried < 4) ilya.hitbox[c.parried]->get<EnemyDamage>()->Parried = true;
        const int before = armedWaves();
        i->ATTACK(c.attack);
        call(*i, "ATTACK_ACTION", c.step);
        EXPECT_EQ(armedWaves() - before, c.armed) << c.what;
        EXPECT_EQ(countLive("Wave") > 0, true) << c.what;
        i->StopAction();
    }
    // Balance never staggers him in the leap slam.
    readyToChoose(20);
    i->ATTACK(I::kLeapSlam);
    hitOn(ilya, 100);
    EXPECT_FALSE(i->DmgTaken);
}

}  // namespace
}  // namespace game::test
