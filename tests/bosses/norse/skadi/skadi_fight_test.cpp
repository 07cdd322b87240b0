// Skadi's fight with her wolf in a small snow forest: her three bars with their immunity and
// refill and the platform between them; her near and far choices by stage, height and the
// volley still in the air; the volley's hover and launch; the ultimate marks and the rain,
// with the mark that passes while the rain still falls; the turns she and the wolf take; the
// wolf's stages; whoever falls second awarding the stars, and the quest.
#include <cmath>
#include <set>

#include "skadi_fixture.h"

namespace game::test {
namespace {

struct SkadiFight : SkadiFixture {
    std::set<int> choices(float d, float timer, float height = 0) {
        return drawChoices(d, timer, [&] { return currentAttack(); }, {.each = [&] {
            hero->setPosition(eng::Vec2{bx() + d, boss->object().position().y + height});
        }});
    }
};

TEST_F(SkadiFight, EachBarEmptiedPlaysItsChangeImmuneThenRefills) {
    begin();
    hitTo(0);
    EXPECT_TRUE(boss->ToStage_2);
    EXPECT_TRUE(boss->attacking(S::kToStage2));
    EXPECT_FALSE(boss->DmgTaken || boss->Stunned) << "the hit that empties a bar only changes it";
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    // Immune through the change: hits change nothing, and a parry that would break her balance
    // is ignored too, so no stun can leave her at zero health.
    swordHit(500);
    EXPECT_LE(es->health, 0);
    EXPECT_FALSE(boss->DmgTaken);
    const float balance = es->balance;
    boss->Parried(1000, true, 10);
    EXPECT_FALSE(boss->Stunned);
    EXPECT_EQ(es->balance, balance);

    event("ATTACK_ACTION", 10);
    EXPECT_TRUE(platform->activeSelf()) << "the ice platform rises at the change's event 10";
    event("ATTACK_ACTION", 11);
    EXPECT_EQ(played("SlamSound"), 1);
    event("ATTACK_OFF");
    EXPECT_EQ(boss->stage, 2);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 2);
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
    EXPECT_TRUE(es->HealthBar->object().activeSelf());
    EXPECT_TRUE(boss->cooldown);
    EXPECT_FALSE(boss->ToStage_2);

    hitTo(0);
    EXPECT_TRUE(boss->ToStage_3);
    EXPECT_TRUE(platformAnim->getBool("Destr")) << "the platform breaks as the last bar begins";
    EXPECT_FALSE(wolfObj->activeSelf());
    event("ATTACK_ACTION", 1);
    EXPECT_TRUE(wolfObj->activeSelf()) << "the change to her third bar wakes the wolf";
    event("ATTACK_OFF");
    EXPECT_EQ(boss->stage, 3);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 1) << "stage 3 plays stage 1's clips";
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_FALSE(boss->Dead);
}

TEST_F(SkadiFight, ChoicesByStageHeightAndTheVolleyInTheAir) {
    begin();
    boss->speed = 0;
    EXPECT_EQ(choices(30, 1), (std::set<int>{S::kArrow, S::kJumpShot, S::kStep, S::kVolley}));
    EXPECT_EQ(choices(40, 1), (std::set<int>{S::kArrow, S::kJumpShot, S::kStep, S::kVolley}));
    EXPECT_TRUE(choices(30, 0.9f).empty()) << "still waiting";
    EXPECT_TRUE(choices(45, 2).empty()) << "between the near and far reach";
    EXPECT_EQ(choices(-120, 1.5f), (std::set<int>{S::kArrow, S::kTriple, S::kDash, S::kVolley}));
    EXPECT_TRUE(choices(120, 1.4f).empty());
    EXPECT_TRUE(choices(201, 3).empty());

    // A missile of the last volley still about: no new volley.
    boss->IM[2] = &world->create("StillFlying");
    EXPECT_EQ(choices(30, 1), (std::set<int>{S::kArrow, S::kJumpShot, S::kStep}));
    EXPECT_EQ(choices(120, 1.5f), (std::set<int>{S::kArrow, S::kTriple, S::kDash}));
    world->destroy(boss->IM[2].get());
    step();

    passBar();
    ASSERT_EQ(boss->stage, 2);
    EXPECT_EQ(choices(30, 1), (std::set<int>{S::kArrow, S::kStep, S::kVolley}));
    EXPECT_EQ(choices(30, 1, 80), (std::set<int>{S::kStep, S::kVolley}))
        << "a hero high above her on the platform gets the step, not the arrow";
    // Far and high: the arrow and the dash only restart her wait.
    std::set<int> far = choices(120, 1.5f, 80);
    EXPECT_EQ(far, (std::set<int>{S::kTriple, S::kVolley}));
}

TEST_F(SkadiFight, TheVolleyHoversBesideHerUntilTheHeroComesNear) {
    seconds(1.8f);  // past the opening pan, whose camera point is the hero's aim point
    event("START_CAM_END");
    begin();
    readyToChoose(190, 0);
    boss->cooldown = false;
    boss->ATTACK(S::kVolley);
    for (int k = 1; k <= 5; ++k) event("ATTACK_ACTION", k);
    step();
    std::vector<SkadiIceMissile*> ms;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.name() == "IceMissile")
            if (auto* m = o.get<SkadiIceMissile>()) ms.push_back(m);
    });
    ASSERT_EQ(ms.size(), 5u);
    std::set<float> waits;
    for (auto* m : ms) waits.insert(std::round(m->TimeToShot * 10) / 10);
    EXPECT_EQ(waits, (std::set<float>{1, 1.2f, 1.4f, 1.6f, 1.8f}));
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(boss->IM[k]) << k;
    EXPECT_FALSE(boss->missilesGone());

    // She moves; the hero stays far: they follow her and wait, however long.
    bossObj->setPosition(eng::Vec2{-60, kFloorY + 0.5f});
    seconds(3);
    for (auto* m : ms) {
        EXPECT_TRUE(m->enabled());
        EXPECT_NEAR(m->object().position().x, bx() + m->posX, 1);
    }
    // Within reach they launch one after another.
    hero->setPosition(eng::Vec2{bx() + 40, kFloorY});
    step();
    int launched = 0;
    for (auto* m : ms) launched += !m->enabled();
    EXPECT_EQ(launched, 5) << "all of them have waited their time";
}

TEST_F(SkadiFight, OneUltimatePerMarkAndTheMarkThatPassesUnderTheRain) {
    begin();
    readyToChoose(150, 0);
    hitTo(0.3f);  // past both marks in one hit
    seconds(0.3f);
    EXPECT_TRUE(boss->attacking(S::kUltimate));
    event("ATTACK_ACTION", 1);
    EXPECT_TRUE(boss->ultOn);
    EXPECT_TRUE(boss->ultimateUsed(0) || boss->ultimateUsed(1));
    event("ATTACK_OFF");
    EXPECT_EQ(boss->runType(), S::kBackOff) << "she backs off under her rain";
    // Only the lower mark was due: no second ultimate for this bar.
    seconds(0.5f);
    EXPECT_FALSE(boss->attacking(S::kUltimate));
    // The rain falls after a second, an arrow every cycle, above the hero, and then stops.
    int before = countLive("RainArrow");
    seconds(1.6f);
    EXPECT_GT(countLive("RainArrow"), before + 1);
    seconds(1);
    EXPECT_FALSE(boss->ultOn);
}

TEST_F(SkadiFight, AMarkReachedUnderTheRainPassesAndSheFightsOn) {
    begin();
    // The 2/3 ultimate's rain falls.
    hitTo(0.5f);
    seconds(0.3f);
    ASSERT_TRUE(boss->attacking(S::kUltimate));
    event("ATTACK_ACTION", 1);
    event("ATTACK_OFF");
    ASSERT_TRUE(boss->ultOn);

    // A stun that ends at the 1/3 mark under the rain: the mark passes, and she is back in
    // her loop rather than standing idle for good.
    es->balance = 0;
    hitTo(0.3f);
    ASSERT_TRUE(boss->Stunned);
    event("STUNNED_END");
    EXPECT_TRUE(boss->ultimateUsed(1));
    EXPECT_FALSE(boss->attacking(S::kUltimate));
    EXPECT_TRUE(boss->cooldown);

    // The same at a chain point: the mark passes and the attack ends by itself.
    passBar();
    passBar();  // bar 3, marks fresh
    wolf->Dead = true;
    hitTo(0.5f);
    seconds(0.3f);
    event("ATTACK_ACTION", 1);
    event("ATTACK_OFF");
    ASSERT_TRUE(boss->ultOn);
    boss->StopAction();
    boss->ATTACK(S::kArrow);
    boss->comboNumber = 1;
    es->health = 0.3f * es->maxHealth;
    heroAt(30);
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->ultimateUsed(1));
    EXPECT_TRUE(boss->attacking(S::kArrow)) << "no chain and no ultimate: the shot runs on";
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(SkadiFight, TheJumpBackShotLeavesAWallAndLandsIntoItsLanding) {
    begin();
    boss->speed = 0;
    bossObj->setPosition(eng::Vec2{-kEdge + 12, kFloorY + 0.5f});
    readyToChoose(-5, 0);  // the hero between her and the wall
    boss->cooldownDuration = 20;
    seconds(0.1f);
    ASSERT_TRUE(boss->l_wall);
    boss->cooldown = false;
    boss->ATTACK(S::kJumpShot);
    EXPECT_FALSE(boss->rotateRight) << "at the left wall she faces it";
    event("ATTACK_ACTION", 1);
    EXPECT_GT(rb->velocity().x, 0) << "so the jump carries her into the arena";
    seconds(1.5f);
    EXPECT_TRUE(boss->grounding);
    EXPECT_FALSE(boss->attacking(S::kJumpShot));
    EXPECT_TRUE(anim->getBool("Grounding"));
}

TEST_F(SkadiFight, SheAndTheWolfTakeTurns) {
    toStage3();
    ASSERT_TRUE(wolf->isActiveAndEnabled());
    ASSERT_TRUE(wolf->besideHer());
    boss->speed = wolf->speed = 0;
    wolfObj->setPosition(eng::Vec2{bx() + 60, kFloorY + 0.5f});
    auto wolfReady = [&] {
        wolf->StopAction();
        wolf->face(false);
        wolf->setRunType(W::kWalk);
        wolf->cooldownDuration = 1;
        wolf->cooldownTimer = 1;
        wolf->cooldown = true;
        hero->setPosition(eng::Vec2{wolfObj->position().x - 30, kFloorY});
    };
    // Skadi busy with an attack: the wolf waits however long.
    boss->StopAction();
    boss->ATTACK(S::kStep);
    wolfReady();
    seconds(1);
    EXPECT_EQ(wolfAttack(), 0);
    EXPECT_TRUE(wolf->cooldown);
    // Skadi in her loop: the wolf strikes.
    event("ATTACK_OFF");
    boss->cooldownTimer = 0;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        wolfReady();
        boss->cooldown = true;
        step();
        if (int a = wolfAttack()) seen.insert(a);
    }
    EXPECT_EQ(seen, (std::set<int>{W::kLunge, W::kBreath, W::kSlam}));

    // Her far choice waits three waits, and only while the wolf waits in its loop.
    wolf->StopAction();
    wolf->ATTACK(W::kSlam);
    readyToChoose(120, 3.5f);
    seconds(0.2f);
    EXPECT_EQ(currentAttack(), 0);
    wolf->ATTACK_OFF();
    readyToChoose(120, 2.9f);
    step();
    EXPECT_EQ(currentAttack(), 0) << "three waits beside the wolf, not one and a half";
    readyToChoose(120, 3.1f);
    step();
    EXPECT_NE(currentAttack(), 0);
}

TEST_F(SkadiFight, SkadiFallingFirstMeetsTheQuestAndEnragesTheWolf) {
    toStage3();
    const float minBefore = wolf->cooldownDurationMin;
    hitTo(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable) << "the quest: Skadi before her wolf";
    EXPECT_FLOAT_EQ(anim->getFloat("DeadType"), 1);
    EXPECT_FALSE(ls->star_1) << "the wolf still stands";
    EXPECT_EQ(wolf->stage, 2);
    EXPECT_FLOAT_EQ(wolf->cooldownDurationMin, minBefore - 0.3f);
    EXPECT_FALSE(wolf->besideHer());
    // Enraged, its near draw holds no back-pedal.
    wolf->speed = 0;
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i) {
        wolf->StopAction();
        wolf->rot();
        wolf->setRunType(W::kWalk);
        wolf->cooldownDuration = 1;
        wolf->cooldownTimer = 1;
        wolf->cooldown = true;
        hero->setPosition(eng::Vec2{wolfObj->position().x + 30, kFloorY});
        step();
        kinds.insert(wolfAttack() ? 0 : wolf->runType());
    }
    EXPECT_EQ(kinds, (std::set<int>{0}));

    wolfEs->health = 50;
    hitWolf(0);
    EXPECT_TRUE(wolf->Dead);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4) << "the second to fall awards the stars, the quest's with them";
}

TEST_F(SkadiFight, TheWolfFallingFirstFailsTheQuestAndQuickensHer) {
    toStage3();
    const float maxBefore = boss->cooldownDurationMax;
    wolfEs->health = 50;
    hitWolf(0);
    EXPECT_TRUE(wolf->Dead);
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_FLOAT_EQ(wolfAnim->getFloat("DeadType"), 1);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, maxBefore / 1.3f);
    EXPECT_FALSE(boss->wolfStands());
    EXPECT_FALSE(ls->star_1);
    hitTo(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(ls->star_1);
    EXPECT_FALSE(ls->star_4);
    EXPECT_FALSE(star->interactable);
}

TEST_F(SkadiFight, TheWolfsParriesAndItsBackJumps) {
    toStage3();
    wolf->speed = 0;
    struct Row {
        int attack, stage;
        bool staggers;
        float dType;
    } rows[] = {{W::kLunge, 3, true, 0}, {W::kSlam, 3, true, 2}, {W::kBreath, 3, false, 0},
                {W::kLunge, 2, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attack * 10 + row.stage);
        wolf->StopAction();
        wolf->stage = row.stage;
        wolfEs->balance = wolfEs->maxBalance;
        wolf->ATTACK(row.attack);
        wolf->Parried(10, true, 5);
        EXPECT_EQ(wolf->DmgTaken, row.staggers);
        if (row.staggers) {
            EXPECT_FLOAT_EQ(wolfAnim->getFloat("dType"), row.dType);
        }
        wolf->DmgTaken = false;
    }
    // A back jump lands through its sensor and resumes the loop at the landing's end.
    wolf->stage = 3;
    wolf->StopAction();
    wolf->BACK_JUMP();
    wolfEvent("ATTACK_ACTION", 0);
    EXPECT_TRUE(wolf->backJump);
    seconds(1.5f);
    EXPECT_FALSE(wolf->backJump);
    EXPECT_TRUE(wolf->grounding);
    wolfEvent("ATTACK_OFF");
    EXPECT_TRUE(wolf->cooldown);
}

}  // namespace
}  // namespace game::test
