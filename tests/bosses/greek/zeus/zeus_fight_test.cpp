// Zeus's fight on a small summit with real physics: his choices by distance and weather, the
// charges, the follow-ups and the back dash that ends a chain, the three bars with every change
// of weather, his death and the first win's way to the ending, the dashes that end at the hero or
// at the edge ahead, the dive a stun clears, his attacks' steps, and the quest.
#include <cmath>
#include <set>

#include "zeus_fixture.h"

namespace game::test {
namespace {

struct ZeusFight : ZeusFixture {};

struct ChoiceRow {
    const char* name;
    int stage;
    float d;      // the hero's range
    float timer;  // in waits of 1 s
    std::set<int> attacks;  // empty: none is chosen
};

TEST_F(ZeusFight, ChoicesByDistanceAndWeather) {
    const ChoiceRow rows[] = {
        {"near, first weather", 1, 30, 1, {Z::kRod, Z::kRain, Z::kTurret, Z::kLunge, Z::kDash}},
        {"exactly 35 is near", 1, -35, 1, {Z::kRod, Z::kRain, Z::kTurret, Z::kLunge, Z::kDash}},
        {"near, still waiting", 1, 30, 0.9f, {}},
        {"38: neither band", 1, 38, 3, {}},
        {"mid, waited once: not yet", 1, 80, 1.4f, {}},
        {"mid, first weather", 1, 80, 1.5f, {Z::kRod, Z::kTurret, Z::kLunge, Z::kJump}},
        {"exactly 120 is mid", 1, 120, 1.5f, {Z::kRod, Z::kTurret, Z::kLunge, Z::kJump}},
        {"near, storm", 2, 30, 1,
         {Z::kRod, Z::kRain, Z::kTurret, Z::kLunge, Z::kSweep, Z::kBolts}},
        {"mid, storm", 2, 80, 1.5f, {Z::kRod, Z::kTurret, Z::kLunge, Z::kJump, Z::kSweep}},
        {"near, last weather", 3, 30, 1, {Z::kRain, Z::kLunge, Z::kJump, Z::kDash, Z::kRush}},
        {"mid, last weather", 3, 80, 1.5f, {Z::kLunge, Z::kRush, Z::kLeap}},
    };
    begin();
    for (const ChoiceRow& row : rows) {
        SCOPED_TRACE(row.name);
        boss->stage = row.stage;
        std::set<int> chosen = drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                                           {.tries = 120, .charges = true});
        const bool charged = chosen.erase(Z::kChargeChoice) > 0;
        EXPECT_EQ(chosen, row.attacks);
        // One mid draw in a few is the charge rather than an attack.
        if (row.d > Z::kMidFrom && row.timer >= Z::kMidFactor) {
            EXPECT_TRUE(charged);
        }
    }
}

TEST_F(ZeusFight, TheChargesComeLaterWhileHisCloudLives) {
    begin();
    for (bool cloud : {false, true}) {
        SCOPED_TRACE(cloud ? "a cloud lives" : "no cloud");
        boss->currentCloud = cloud ? &world->create("LiveCloud") : nullptr;
        // The late charge: 38 away, the wait run 3.4 (4.9) times, then past 3.5 (5).
        float late = cloud ? Z::kLateChargeCloud : Z::kLateCharge;
        readyToChoose(38, late - 0.1f);
        step();
        EXPECT_EQ(boss->runType(), Z::kWalk);
        readyToChoose(38, late + 0.05f);
        step();
        EXPECT_EQ(boss->runType(), Z::kCharge);
        // The far charge: beyond 240 (350).
        float far = cloud ? Z::kChargeBeyondCloud : Z::kChargeBeyond;
        readyToChoose(far - 5, 0);
        step();
        EXPECT_EQ(boss->runType(), Z::kWalk);
        readyToChoose(far + 5, 0);
        step();
        EXPECT_EQ(boss->runType(), Z::kCharge);
    }
}

TEST_F(ZeusFight, FollowUpsByTheEndedMoveAndTheChainsLength) {
    begin();
    struct Row {
        const char* name;
        int stage, from, combo;
        float d;
        std::set<int> next;  // what may follow (a back dash that cuts in counts too)
    };
    const Row rows[] = {
        {"lunge, near", 1, Z::kLunge, 1, 50,
         {Z::kRod, Z::kRain, Z::kTurret, Z::kBackDash, Z::kDash}},
        {"lunge, mid", 1, Z::kLunge, 1, 100, {Z::kRod, Z::kTurret, Z::kJump}},
        {"lunge, beyond the mid row", 1, Z::kLunge, 1, 130, {}},
        {"lunge, third blow: none", 1, Z::kLunge, 3, 50, {}},
        {"landing, first weather", 1, Z::kJumpLand, 1, 50,
         {Z::kRod, Z::kRain, Z::kTurret, Z::kLunge, Z::kDash, Z::kBackDash}},
        {"landing, storm: only the back dash", 2, Z::kJumpLand, 1, 50, {Z::kBackDash}},
        {"sweep, near", 2, Z::kSweep, 2, 40, {Z::kRod, Z::kRain, Z::kBackDash}},
        {"back dash, mid, last weather", 3, Z::kBackDash, 1, 100, {Z::kRush, Z::kLeap}},
        {"rod strike: only the back dash", 1, Z::kRod, 1, 40, {Z::kBackDash}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boss->stage = row.stage;
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) {
            readyToChoose(row.d, 0);
            boss->ATTACK(row.from);
            boss->comboNumber = row.combo;
            event("ATTACK_AFTER");
            int now = currentAttack();
            if (now != row.from) seen.insert(now);
            // The back dash that cuts a rod strike short ends the chain: ten more on the count.
            if (now == Z::kBackDash && row.from == Z::kRod) {
                EXPECT_GE(boss->combo(), row.combo + 10);
            }
        }
        EXPECT_EQ(seen, row.next);
    }
}

TEST_F(ZeusFight, ThreeBarsEachEndInAChangeOfWeatherAndOnlyTheLastKills) {
    begin();
    auto* music = camera->get<eng::AudioSource>();
    music->setEnabled(true);
    // The first bar: he kneels, takes no hit, and the summit turns to the storm.
    emptyBar();
    EXPECT_FALSE(boss->Dead);
    EXPECT_TRUE(boss->changingBar());
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    EXPECT_FALSE(music->enabled());
    swordHit();
    EXPECT_LE(es->health, 0.0f);  // immune through the change
    EXPECT_FALSE(ls->star_1);
    event("STAGE_TRANS", 0);
    EXPECT_TRUE(boss->LightFlash->activeSelf());
    event("STAGE_TRANS", 2);
    for (const eng::ObjectRef& on : {boss->Lightning_2_stage, boss->Sky_3_stage,
                                     boss->FrontColor_2_stage, boss->Background_2_stage,
                                     boss->LevelParticles_1, boss->LevelParticles_2})
        EXPECT_TRUE(on->activeSelf()) << on->name();
    EXPECT_FALSE(boss->FrontColor->activeSelf());
    EXPECT_FALSE(boss->Background_1_stage->activeSelf());
    EXPECT_EQ(clipOf(*ambient), boss->Ambient_2_stage);
    event("STAGE_TRANS_END");
    EXPECT_EQ(boss->stage, 2);
    EXPECT_FLOAT_EQ(anim->getFloat("Stage"), 2);
    EXPECT_FALSE(anim->getBool("Dead"));
    EXPECT_FLOAT_EQ(es->health, es->maxHealth);
    EXPECT_TRUE(es->HealthBar->object().activeSelf());
    EXPECT_TRUE(music->enabled());
    EXPECT_EQ(clipOf(*camera), boss->music_2_stage);
    EXPECT_FALSE(boss->LightFlash->activeSelf());
    EXPECT_TRUE(boss->cooldown);

    // The second: the storm's lightning breaks and the night of its heart comes, with the
    // ground's steps and the parapets' colliders.
    emptyBar();
    EXPECT_FALSE(boss->Lightning_2_stage->activeSelf());
    EXPECT_TRUE(boss->LightningDestr_L_2->activeSelf());
    event("STAGE_TRANS", 2);
    EXPECT_FALSE(boss->GRAPHIC_START->activeSelf());
    EXPECT_TRUE(boss->GRAPHIC_3_STAGE->activeSelf());
    EXPECT_TRUE(boss->Lightning_3_stage_R->activeSelf());
    EXPECT_TRUE(boss->Lightning_3_stage_L->activeSelf());
    EXPECT_EQ(ground->get<HeroSteps>()->step_2, boss->step_5);
    EXPECT_FALSE(boss->Collider_1->activeSelf());
    EXPECT_FALSE(boss->Collider_2->activeSelf());
    event("STAGE_TRANS_END");
    EXPECT_EQ(boss->stage, 3);
    EXPECT_EQ(clipOf(*camera), boss->music_3_stage);
    sounds.played.clear();
    boss->STEP_SOUND();
    EXPECT_EQ(played("step_4") + played("step_5") + played("step_6"), 1);

    // The third kills him: the stars, the pillars of lightning gone, their bursts shown.
    emptyBar();
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);  // no item was used
    EXPECT_FALSE(boss->Lightning_3_stage_R->activeSelf());
    EXPECT_TRUE(boss->LightningDestr_R->activeSelf());
    EXPECT_TRUE(boss->LightningDestr_L_3->activeSelf());
    EXPECT_FALSE(music->enabled());
}

TEST_F(ZeusFight, TheUltimateOnceABarAtHalfHealth) {
    begin();
    hitTo(0.5f);
    readyToChoose(100, 0.3f);
    step();
    EXPECT_TRUE(boss->attacking(Z::kUltimate));
    event("ATTACK_ACTION", 0);
    ASSERT_TRUE(boss->cloudLives());
    EXPECT_EQ(boss->currentCloud->get<CloudCont>()->stage, 1);
    event("ATTACK_OFF");
    readyToChoose(100, 0.3f);
    step();
    EXPECT_FALSE(boss->attacking(Z::kUltimate));  // never twice in a bar
    changeWeather();
    EXPECT_FALSE(boss->ultimateCast());  // the next bar has its own
    EXPECT_FALSE(boss->cloudLives());    // the old cloud died with the bar
}

TEST_F(ZeusFight, TheDashesEndAtTheHeroOrAtTheEdgeAhead) {
    begin();
    for (int attack : {Z::kDash, Z::kRush}) {
        const int then = attack == Z::kDash ? Z::kDashRise : Z::kRushStrike;
        SCOPED_TRACE(attack);
        // At the hero: within 30 (35) along his facing.
        readyToChoose(100, 0);
        boss->ATTACK(attack);
        boss->setDash(attack, true);
        step();
        EXPECT_TRUE(boss->attacking(attack));
        heroAt(attack == Z::kDash ? 29 : 34);
        step();
        EXPECT_TRUE(boss->attacking(then));
        // At the edge: a hero beyond it can never be reached, and the dash stops there.
        bossObj->setPosition(eng::Vec2{kEdge - 8, kFloorY + 0.5f});
        readyToChoose(400, 0);
        boss->ATTACK(attack);
        boss->setDash(attack, true);
        step(3);
        EXPECT_TRUE(boss->attacking(then)) << "the dash hangs at the edge";
        bossObj->setPosition(eng::Vec2{30, kFloorY + 0.5f});
        step(3);
    }
}

TEST_F(ZeusFight, AStunClearsAnArmedDiveSoNoPhantomLandingFollows) {
    begin();
    boss->stage = 3;
    readyToChoose(30, 0);
    boss->ATTACK(Z::kDash);
    event("ATTACK_ACTION", 2);  // the dive: armed
    EXPECT_TRUE(boss->diveArmed());
    es->balance = 0;
    swordHit(0);  // the hit at zero balance stuns him
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->diveArmed());
    step(2);
    event("STUNNED_END");
    step(2);
    EXPECT_FALSE(boss->attacking(Z::kGrounding));
    EXPECT_FALSE(anim->getBool("Attack_6_2_st3"));
}

TEST_F(ZeusFight, StepsOfHisJumpsAndDashesByEdgeAndHero) {
    begin();
    struct Row {
        const char* name;
        int stage, attack, number;
        float x, d;         // where he stands; the hero's range from there
        bool right;         // his facing before the step
        eng::Vec2 v;        // his velocity after it
        bool rightAfter;
    };
    const Row rows[] = {
        {"jump at the right edge turns away", 1, Z::kJump, 0, kEdge - 8, -40, true, {-225, 110}, false},
        {"jump at the left edge turns away", 1, Z::kJump, 0, -kEdge + 8, 40, false, {225, 110}, true},
        {"storm jump at a hero behind: straight up", 2, Z::kJump, 0, 0, -40, true, {0, 310}, true},
        {"last dive, held at 500", 3, Z::kJump, 2, 0, 200, true, {500, -350}, true},
        {"last dive at the same x", 3, Z::kJump, 2, 0, 0, true, {0, -350}, true},
        {"back dash at the right edge", 1, Z::kBackDash, 0, kEdge - 8, -40, false, {-600, 0}, true},
        {"lunge", 1, Z::kLunge, 0, 0, 40, true, {600, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boss->stage = row.stage;
        bossObj->setPosition(eng::Vec2{row.x, kFloorY + 0.5f});
        step(2);  // the edge triggers report
        boss->StopAction();
        heroAt(row.d);
        boss->face(row.right);
        boss->setAttack(row.attack, true);
        event("ATTACK_ACTION", row.number);
        EXPECT_NEAR(rb->velocity().x, row.v.x, 0.01f);
        EXPECT_NEAR(rb->velocity().y, row.v.y, 0.01f);
        EXPECT_EQ(boss->rotateRight, row.rightAfter);
        boss->StopAction();
        rb->setVelocity({0, 0});
    }
    // A number a step does not list changes nothing.
    boss->StopAction();
    bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
    rb->setVelocity({0, 0});
    boss->setAttack(Z::kRushStrike, true);
    event("ATTACK_ACTION", 2);
    EXPECT_EQ(rb->velocity().x, 0);
}

TEST_F(ZeusFight, BurstsOfTheLungeAndBackDashByWeather) {
    begin();
    struct Row {
        int stage, attack;
        int bursts[4];  // left by the steps 0 .. 3
    };
    const Row rows[] = {
        {1, Z::kLunge, {0, 0, 0, 0}}, {2, Z::kLunge, {1, 0, 1, 0}}, {3, Z::kLunge, {1, 1, 1, 1}},
        {2, Z::kBackDash, {1, 1, 1, 0}}, {3, Z::kBackDash, {1, 1, 1, 1}},
    };
    for (const Row& row : rows)
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(::testing::Message() << "stage " << row.stage << " attack " << row.attack
                                              << " step " << n);
            boss->stage = row.stage;
            boss->StopAction();
            boss->setAttack(row.attack, true);
            int before = countLive("DashExp");
            event("ATTACK_ACTION", n);
            EXPECT_EQ(countLive("DashExp") - before, row.bursts[n]);
        }
}

TEST_F(ZeusFight, TheRainFallsFromBehindHimAndTheTurretStandsHalfway) {
    begin();
    readyToChoose(-30, 0);  // the hero on his left: he faces left
    boss->face(false);
    boss->setAttack(Z::kRain, true);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("Ball"), 24);
    EXPECT_EQ(countLive("Spear"), 6);
    world->forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || (o.name() != "Ball" && o.name() != "Spear")) return;
        float back = o.position().x - bx();  // behind him: to his right
        EXPECT_GE(back, 80);
        EXPECT_LE(back, 149);
        EXPECT_GE(o.position().y - bossObj->position().y, 120);
    });
    boss->StopAction();
    // The turret: the hero 30 ahead and 40 up, 50 away, so 25 ahead of him and 70 up.
    boss->face(true);
    hero->setPosition(eng::Vec2{bx() + 30, bossObj->position().y + 40});
    boss->setAttack(Z::kTurret, true);
    event("ATTACK_ACTION", 0);
    eng::Object* gun = findLive("Turret");
    ASSERT_NE(gun, nullptr);
    EXPECT_NEAR(gun->position().x - bx(), 25, 0.01f);
    EXPECT_NEAR(gun->position().y - bossObj->position().y, 70, 0.01f);
    EXPECT_EQ(gun->get<ZeusLightningGun>()->hero.get(), hero);
}

TEST_F(ZeusFight, TheQuestFailsOnAnItemUsedWhileHeLives) {
    begin();
    hc->itemUse = true;
    step();
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    hc->itemUse = false;
    for (int i = 0; i < 2; ++i) changeWeather();
    emptyBar();
    EXPECT_TRUE(boss->Dead);
    EXPECT_FALSE(ls->star_4);
    EXPECT_FALSE(star->interactable);
}

TEST_F(ZeusFight, AnItemAfterHisFallChangesNothing) {
    begin();
    for (int i = 0; i < 2; ++i) changeWeather();
    emptyBar();
    ASSERT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable);
    hc->itemUse = true;
    step();
    EXPECT_FALSE(questLost->activeSelf());
}

TEST_F(ZeusFight, HisFirstWinOffersOnlyTheWayOnToTheEnding) {
    begin();
    auto* store = world->context<eng::SettingsStore>();
    ASSERT_NE(store, nullptr);
    for (bool wonBefore : {false, true}) {
        SCOPED_TRACE(wonBefore ? "a later win" : "the first win");
        if (wonBefore) {
            store->setInt(ls->starKey(1), 1);
            next->setActive(true);
            cont->setActive(false);
            again->setActive(true);
            exit->setActive(true);
            ls->EndLevelNextButton = next;
        }
        event("DEAD_END");
        EXPECT_EQ(cont->activeSelf(), !wonBefore);
        EXPECT_EQ(next->activeSelf(), wonBefore);
        EXPECT_EQ(again->activeSelf(), wonBefore);
        EXPECT_EQ(exit->activeSelf(), wonBefore);
        EXPECT_EQ(ls->EndLevelNextButton.get(), wonBefore ? next : cont);
        world->time().timeScale = 1;
        hc->Victored = false;
    }
}

}  // namespace
}  // namespace game::test
