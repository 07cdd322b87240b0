// The hut and the witch on a small real world: the hut's choices and hit model, its stun that
// takes a third, death in the stun, the witch's entry and her two paces, the hut's body taken
// away, whoever falls last awarding the stars, the volleys and the slime quest.
#include <gtest/gtest.h>

#include "hut_fixture.h"

namespace game::test {
namespace {

using Hut = IzbaCont;

struct HutFight : HutFixture {};

TEST_F(HutFight, ChoiceByDistanceFromTheLoop) {
    begin();
    struct Case {
        float d;
        float timer;
        std::vector<int> allowed;  // attacks the loop may open; empty: none, or the fast run
    };
    for (const Case& c : {Case{20, 1.1f, {Hut::kSlam, Hut::kCharge, Hut::kStomp}},
                          Case{-25, 1.1f, {Hut::kSlam, Hut::kCharge, Hut::kStomp}},
                          Case{70, 1.1f, {}},  // far waits 1.75 waits
                          Case{70, 1.8f, {Hut::kStomp, Hut::kThrow}},
                          Case{35, 1.8f, {}}}) {  // between the bands: no choice
        std::set<int> seen = drawChoices(c.d, c.timer, [&] {
            int n = 0;
            for (int a : {Hut::kSlam, Hut::kCharge, Hut::kStomp, Hut::kThrow})
                if (hut->attacking(a)) n = a;
            return n;
        }, {.tries = 40, .charges = true});
        const bool ran = seen.erase(Hut::kChargeChoice) > 0;
        std::set<int> allowed(c.allowed.begin(), c.allowed.end());
        EXPECT_EQ(seen, allowed) << "d " << c.d << " timer " << c.timer;
        if (c.d == 70 && c.timer > 1.75f) {
            EXPECT_TRUE(ran) << "the far table's fast run";
        }
    }
}

// Both bodies walk by their loops' steps alone: a push left on either (a shove, a slime's bump,
// a reel no clip stopped) would hold it running on the spot for good, as nothing rubs it away.
TEST_F(HutFight, APushLeftOnEitherBodyIsSpentWhileItsLoopRuns) {
    begin();
    witchIn();
    for (BossController* b : {static_cast<BossController*>(hut), static_cast<BossController*>(witch)}) {
        SCOPED_TRACE(b->object().name());
        fightBoss = b;
        readyToChoose(-80, 0);  // far off to its left: it walks to him, no choice yet
        b->cooldownDuration = 10;
        b->object().get<eng::Rigidbody2D>()->setVelocity({b->speed * 2, 0});  // away from him
        const float x0 = bx();
        seconds(0.5f);
        EXPECT_LT(bx(), x0 - b->speed * 0.3f) << "it comes on toward him";
    }
}

TEST_F(HutFight, HitsNeverStaggerItTheyWearBalanceAndHealth) {
    begin();
    readyToChoose(20);
    step();
    int attack = 0;
    for (int a : {Hut::kSlam, Hut::kCharge, Hut::kStomp})
        if (hut->attacking(a)) attack = a;
    ASSERT_NE(attack, 0);
    float health = hutStats->health, balance = hutStats->balance;
    swordHit(20);
    step();
    EXPECT_LT(hutStats->health, health);
    EXPECT_LT(hutStats->balance, balance);
    EXPECT_TRUE(hut->attacking(attack)) << "the attack runs on";
    EXPECT_FALSE(hut->DmgTaken);
    EXPECT_FALSE(hut->Stunned);
    EXPECT_EQ(hut->stage, 1);
}

TEST_F(HutFight, EachStunTakesAThirdAndRaisesTheStageUpToThree) {
    begin();
    float min = hut->cooldownDurationMin, vmin = hut->TimeAttackMin;
    for (int stun = 1; stun <= 3; ++stun) {
        hutStats->health = hutStats->maxHealth;  // only the stun's third counts here
        breakHut();
        ASSERT_TRUE(hut->Stunned) << stun;
        EXPECT_FALSE(hutObj->get<eng::BoxCollider2D>()->enabled()) << "a hit's stun";
        float before = hutStats->health;
        call(*hut, "STUN_DUST");
        EXPECT_NEAR(before - hutStats->health, hutStats->maxHealth / 3, 0.5f);
        EXPECT_EQ(hut->stage, std::min(stun + 1, 3));
        call(*hut, "DEAD_CHECK");
        EXPECT_FALSE(hut->Dead);
        call(*hut, "STUNNED_END");
        EXPECT_FALSE(hut->Stunned);
        EXPECT_TRUE(hutObj->get<eng::BoxCollider2D>()->enabled());
        EXPECT_FLOAT_EQ(hutStats->balance, hutStats->maxBalance);
    }
    // Two stage changes divided the ranges twice; the stun in stage 3 changed nothing.
    EXPECT_NEAR(hut->cooldownDurationMin, min / 1.15f / 1.15f, 1e-4f);
    EXPECT_NEAR(hut->TimeAttackMin, vmin / 1.125f / 1.125f, 1e-4f);
    EXPECT_EQ(played("SlamSound"), 6);
}

TEST_F(HutFight, TheStompComesDownWhereTheHeroStoodAsItLeaptAndMarksIt) {
    begin();
    readyToChoose(40);
    hut->ATTACK(Hut::kStomp);
    float aimed = hero->position().x;
    call(*hut, "ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("StompMark"), 1);
    EXPECT_FLOAT_EQ(findLive("StompMark")->position().x, aimed);
    heroAt(100);  // he runs off as it rises
    call(*hut, "ATTACK_ACTION", 1);
    EXPECT_FLOAT_EQ(hutObj->position().x, aimed);
    EXPECT_FLOAT_EQ(hutObj->position().y, kFloorY + Hut::kStompHeight);
    EXPECT_TRUE(hut->attack_3_NONGROUND);
}

// The hero stands where the witch and a slime stand: the stomp comes down through both of them
// to the floor and lands there (on her head, or on the slime, it would hang and never land).
TEST_F(HutFight, TheStompComesDownThroughTheWitchAndASlimeToTheFloor) {
    begin();
    witchIn();
    readyToChoose(40);
    const float x = hero->position().x;
    witchObj->setPosition(eng::Vec2{x, kFloorY + 0.5f});
    eng::Object& s = world->create("Slime");
    s.setPosition(eng::Vec2{x, kFloorY + 0.5f});
    s.add<eng::Rigidbody2D>().freezeRotation = true;
    auto& foot = s.add<eng::BoxCollider2D>();
    foot.size = {4, 12};  // taller than the fixture's ground sensor reaches
    foot.offset = {0, 6};
    auto& slime = s.add<SlimeCont>();
    slime.Hitbox = &world->create("SlimeHitbox", &s);
    slime.Hitbox->add<EnemyDamage>();
    slime.adoptSlime(hero, hutObj, witchObj);
    step(2);
    hut->ATTACK(Hut::kStomp);
    call(*hut, "ATTACK_ACTION", 0);
    call(*hut, "ATTACK_ACTION", 1);
    for (int i = 0; i < 90 && !hut->attacking(Hut::kStompLand); ++i) step(1);
    EXPECT_TRUE(hut->attacking(Hut::kStompLand));
    EXPECT_NEAR(hutObj->position().y, kFloorY, 1.0f);
}

TEST_F(HutFight, AParryStunKeepsItsColliderOn) {
    begin();
    hutStats->balance = 5;
    hut->Parried(10, true, 0);
    EXPECT_TRUE(hut->Stunned);
    EXPECT_TRUE(hutObj->get<eng::BoxCollider2D>()->enabled());
}

TEST_F(HutFight, ItDiesAtTheDeadCheckOfTheStunThatEmptiesIt) {
    begin();
    hutStats->health = hutStats->maxHealth / 3;
    breakHut();
    call(*hut, "STUN_DUST");
    EXPECT_LE(hutStats->health, 0);
    EXPECT_FALSE(hutStats->HealthBar->object().activeSelf());
    EXPECT_FALSE(hut->Dead) << "not before its check";
    call(*hut, "DEAD_CHECK");
    EXPECT_TRUE(hut->Dead);
    EXPECT_FALSE(hutAnim->enabled());
    EXPECT_TRUE(witchObj->activeSelf()) << "its death brings the witch in";
    EXPECT_FALSE(ls->star_1) << "she still stands";
}

TEST_F(HutFight, AHitAfterTheDeadCheckThatEmptiesItKillsItAtTheStunsEnd) {
    begin();
    // Stunned by a parry: its collider stays on, so the hero's blows still land.
    hutStats->health = hutStats->maxHealth / 3 + 100;
    hutStats->balance = 5;
    hut->Parried(10, true, 0);
    ASSERT_TRUE(hut->Stunned);
    call(*hut, "STUN_DUST");
    call(*hut, "DEAD_CHECK");
    ASSERT_FALSE(hut->Dead);
    hutStats->health = 1;
    swordHit(0);
    EXPECT_LE(hutStats->health, 0);
    call(*hut, "STUNNED_END");
    EXPECT_TRUE(hut->Dead) << "no fight at zero health";
    EXPECT_FALSE(hut->cooldown);
}

TEST_F(HutFight, TheWitchEntersBesideItAtAThird) {
    begin();
    hut->face(false);
    hutStats->health = hutStats->maxHealth / 3 + 10;
    hut->Stunned = true;
    call(*hut, "DEAD_CHECK");
    EXPECT_FALSE(witchObj->activeSelf()) << "above a third";
    hutStats->health = hutStats->maxHealth / 3;
    call(*hut, "DEAD_CHECK");
    EXPECT_TRUE(witchObj->activeSelf());
    EXPECT_TRUE(houseFront->activeSelf());
    EXPECT_FLOAT_EQ(witchObj->position().x, hutObj->position().x - 30);
    EXPECT_FALSE(witch->rotateRight);
}

TEST_F(HutFight, WhileTheHutStandsTheWitchWaitsTwiceAndChainsNothing) {
    begin();
    witchIn();
    witch->cooldownDuration = 1;
    EXPECT_FLOAT_EQ(witch->effectiveWait(), 2);
    // After the dash with the hero near, nothing follows while the hut lives.
    witch->StopAction();
    hero->setPosition(eng::Vec2{witchObj->position().x + 20, kFloorY});
    witch->ATTACK(BabaCont::kDash);
    for (int i = 0; i < 30; ++i) {
        call(*witch, "ATTACK_AFTER");
        EXPECT_TRUE(witch->attacking(BabaCont::kDash));
        EXPECT_FALSE(witch->attacking(BabaCont::kBroom));
    }
    // Her dash drops no flasks and her broom blast stays small.
    for (int e = 0; e <= 4; ++e) call(*witch, "ATTACK_ACTION", e);
    EXPECT_EQ(flasks(), 0);
    witch->ATTACK_OFF();
    witch->ATTACK(BabaCont::kBroom);
    call(*witch, "ATTACK_ACTION", 0);
    eng::Object* blast = findLive("BroomExp");
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->localScale().x, 1);
    // The blast is her broom's own blow: the hero's parry of it reaches her.
    EXPECT_EQ(blast->get<EnemyDamage>()->Enemy.get(), witchObj);
    // A true parry of the blast staggers her; a block does not.
    witch->Parried(1, false, 0);
    EXPECT_FALSE(witch->DmgTaken);
    witch->Parried(1, true, 0);
    EXPECT_TRUE(witch->DmgTaken);
}

TEST_F(HutFight, OnceTheHutIsDeadSheTakesItsBodyAwayThenFightsAtFullPace) {
    begin();
    witchIn();
    killHut();
    ASSERT_TRUE(hut->Dead);
    witch->StopAction();
    witch->cooldown = true;
    step(30);  // the loop's first quarter second starts the teleport
    EXPECT_TRUE(witch->attacking(BabaCont::kTeleport));
    call(*witch, "ATTACK_ACTION", 0);
    EXPECT_TRUE(teleportFx->activeSelf());
    EXPECT_TRUE(hutObj->activeSelf());
    seconds(0.8f);
    EXPECT_FALSE(hutObj->activeSelf()) << "gone 0.75 s after the teleport";
    EXPECT_EQ(played("IzbaTeleportSound"), 1);
    witch->ATTACK_OFF();
    witch->cooldownDuration = 1;
    EXPECT_FLOAT_EQ(witch->effectiveWait(), 1);
    // The blast is big now, and her throw has five flasks.
    witch->ATTACK(BabaCont::kBroom);
    call(*witch, "ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(findLive("BroomExp")->localScale().x, 10);
    witch->ATTACK_OFF();
    witch->ATTACK(BabaCont::kThrow);
    call(*witch, "ATTACK_ACTION", 0);
    EXPECT_EQ(flasks(), 5);
    EXPECT_EQ(played("IzbaTeleportSound"), 1) << "once";
}

// Whoever falls last awards the stars; the first only lies down.
TEST_F(HutFight, TheWitchFallingLastAwardsTheStars) {
    begin();
    witchIn();
    killHut();
    EXPECT_FALSE(ls->star_1);
    EXPECT_EQ(witchStats->health > 0, true);
    killWitch();
    EXPECT_TRUE(witch->Dead);
    EXPECT_TRUE(ls->star_1);
}

TEST_F(HutFight, TheHutFallingLastAwardsTheStarsAndOpensThePanelSixSecondsOn) {
    begin();
    witchIn();
    killWitch();
    EXPECT_TRUE(witch->Dead);
    EXPECT_FALSE(ls->star_1);
    EXPECT_FALSE(hut->Dead) << "the hut fights on";
    killHut();
    EXPECT_TRUE(ls->star_1);
    seconds(0.1f);
    EXPECT_TRUE(hut->Victory->activeSelf());
    auto* canvas = canvasObj->get<CanvasScript>();
    EXPECT_FALSE(canvas->EndLevel->activeSelf());
    seconds(6);
    EXPECT_TRUE(canvas->EndLevel->activeSelf());
}

TEST_F(HutFight, NoVolleyBeforeTheHeroHasControl) {
    heroAt(80);
    step();
    hut->TimeAttack = 0.1f;
    step(120);  // the intro: the pan, no START_END yet
    EXPECT_EQ(flasks(), 0);
    hut->START_END();
    hero->setPosition(eng::Vec2{hutObj->position().x + 80, kFloorY});
    hut->face(true);
    step(10);
    EXPECT_GT(flasks(), 0);
}

TEST_F(HutFight, AVolleyWaitsForAHeroInFrontBeyondThirty) {
    begin();
    hut->StopAction();
    hut->face(true);
    hut->TimeAttack = 0.1f;
    hut->TimeAttackTimer = 1;
    for (float d : {-80.0f, 20.0f}) {
        hero->setPosition(eng::Vec2{hutObj->position().x + d, kFloorY});
        step();
        EXPECT_EQ(flasks(), 0) << d;
    }
    hero->setPosition(eng::Vec2{hutObj->position().x + 80, kFloorY});
    step();
    int n = flasks();
    EXPECT_TRUE(n == 2 || n == 3 || n == 5) << n << " flasks in stage 1";
    EXPECT_FLOAT_EQ(hut->TimeAttackTimer, 0);
}

TEST_F(HutFight, SlimesCountOnceAndOnlyByTheHerosHand) {
    begin();
    auto slime = [&]() -> SlimeCont& {
        eng::Object& s = world->create("Slime");
        s.add<eng::Rigidbody2D>();
        s.add<eng::BoxCollider2D>().isTrigger = true;
        auto& c = s.add<SlimeCont>();
        eng::Object& hb = world->create("SlimeHitbox", &s);
        hb.add<EnemyDamage>();
        c.Hitbox = &hb;
        c.adoptSlime(hero, hutObj, witchObj);
        return c;
    };
    eng::Object& blade = triggerBox("Blade", "Weapon", {500, 500});
    eng::Object& floor = triggerBox("Mud", "Ground", {500, 500});
    // Two of the hero's colliders in one step: one kill.
    SlimeCont& a = slime();
    a.onTriggerEnter(*blade.get<eng::Collider>());
    a.onTriggerEnter(*blade.get<eng::Collider>());
    EXPECT_EQ(hut->slimeKills(), 1);
    // One that lands after its last hop goes uncounted.
    SlimeCont& b = slime();
    b.MaxJumps = 1;
    call(b, "JUMP");
    b.onTriggerEnter(*floor.get<eng::Collider>());
    EXPECT_TRUE(b.gone());
    // One whose hitbox is spent goes with it, uncounted.
    SlimeCont& c = slime();
    world->destroy(c.Hitbox.get());
    step(2);
    EXPECT_EQ(hut->slimeKills(), 1);
    // The quest star on the kill that reaches the need (3 here).
    for (int i = 0; i < 2; ++i) slime().onTriggerEnter(*blade.get<eng::Collider>());
    EXPECT_EQ(hut->slimeKills(), 3);
    EXPECT_TRUE(star->interactable);
}

}  // namespace
}  // namespace game::test
