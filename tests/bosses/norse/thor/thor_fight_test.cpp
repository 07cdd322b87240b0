// Thor's fight in a small fjord with real physics: his choices by distance in every stage, the
// charge, his chains, the thrown hammer and its ring of balls, the strike under the hero, the
// emitters that end at the arena's edges, the fan, the parried slam's harmless dust, the sweeping
// lightning and what it holds back, the quest that a light or roll attack fails, and his fall.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "thor_fixture.h"

namespace game::test {
namespace {

struct ThorFight : ThorFixture {};

struct ChoiceRow {
    const char* name;
    float d;
    float timer;            // in waits of 1 s
    std::set<int> attacks;  // empty: none is chosen
    bool charges = false;   // a charge may be drawn instead
};

TEST_F(ThorFight, ChoicesByDistanceInEveryStage) {
    const ChoiceRow rows[] = {
        {"near, waited", 25, 1.0f, {1, 2, 3, 4, 5}},
        {"near edge, hero on the left", -30, 1.0f, {1, 2, 3, 4, 5}},
        {"near, still waiting", 25, 0.9f, {}},
        {"between near and far", 40, 2, {}},
        {"far, waited once: not yet", 60, 1.5f, {}},
        {"far, waited 1.6 times", 60, 1.6f, {2, 3}, true},
        {"far edge, left", -100, 1.7f, {2, 3}, true},
        {"beyond the far band", 101, 2, {}},
    };
    begin();
    boss->speed = 0;
    for (int stage : {1, 2, 3}) {
        if (stage == 2) hitTo(0.6f);
        if (stage == 3) hitTo(0.3f);
        ASSERT_EQ(boss->stage, stage);
        for (const ChoiceRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", stage " + std::to_string(stage));
            // The band's ultimate may come first: it is drawn again.
            std::set<int> chosen = drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                                               {.tries = 80, .redraw = T::kUltimate, .charges = true,
                                                .chainsAtOne = true});
            const bool charged = chosen.erase(T::kChargeChoice) > 0;
            EXPECT_EQ(chosen, row.attacks);
            EXPECT_EQ(charged, row.charges);
        }
    }
    // Each stage took 0.2 s off both bounds of his wait.
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
}

TEST_F(ThorFight, ChargesAtAFarHeroOrAfterALongWaitAndStrikesOnArrival) {
    begin();
    readyToChoose(250, 0);
    boss->cooldownDuration = 10;
    step();
    EXPECT_EQ(boss->runType(), T::kCharge);
    EXPECT_EQ(anim->getFloat("RunType"), 2);
    readyToChoose(150, 0);
    boss->cooldownDuration = 1;
    seconds(0.5f);
    EXPECT_NE(boss->runType(), T::kCharge);
    boss->cooldownTimer = 2.5f;
    boss->speed = 0;
    step();
    EXPECT_EQ(boss->runType(), T::kCharge);
    // A charging Thor strikes the moment the hero is near, whatever his wait.
    boss->cooldownTimer = 0;
    heroAt(20);
    step();
    EXPECT_NE(currentAttack(), 0);
}

struct ChainRow {
    const char* name;
    int from;
    int combo;
    float d;
    std::set<int> next;  // empty: the attack runs to its end
};

TEST_F(ThorFight, ChainsFromEachAttackByDistanceAndCombo) {
    const ChainRow rows[] = {
        {"lunge near", T::kLunge, 1, 50, {2, 3, 4, 5}},
        {"emitters near", T::kEmitters, 1, -60, {1, 2, 3, 5}},
        {"fan near", T::kFan, 1, 10, {1, 2, 3, 4}},
        {"lunge, middle reach", T::kLunge, 1, 90, {2, 3}},
        {"fan, middle reach", T::kFan, 1, -110, {2, 3}},
        {"lunge beyond", T::kLunge, 1, 111, {}},
        {"throw near", T::kThrow, 1, 40, {1, 4, 5}},
        {"strike near", T::kStrike, 1, 60, {1, 4, 5}},
        {"throw, middle reach", T::kThrow, 1, 80, {}},
        {"second link from the fan", T::kFan, 2, 30, {1, 2, 3, 4}},
        {"second link, middle reach", T::kLunge, 2, 80, {}},
        {"after the throw, no second", T::kThrow, 2, 30, {}},
        {"never a third", T::kLunge, 3, 20, {}},
    };
    begin();
    boss->speed = 0;
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::map<int, int> seen;
        const int tries = 200;
        for (int i = 0; i < tries; ++i) {
            boss->StopAction();
            heroAt(row.d);
            boss->ATTACK(row.from);
            ASSERT_TRUE(boss->attacking(row.from));
            boss->comboNumber = row.combo;
            event("ATTACK_AFTER");
            int a = currentAttack();
            ++seen[a == row.from ? 0 : a];
            if (a != row.from) {
                EXPECT_EQ(boss->combo(), row.combo + 1);
            }
        }
        std::set<int> next;
        for (auto [a, n] : seen)
            if (a) next.insert(a);
        EXPECT_EQ(next, row.next);
        if (row.combo == 2 && !row.next.empty()) {
            EXPECT_NEAR(seen[0], tries / 2, 30);  // a second link half the time
        } else if (!row.next.empty()) {
            EXPECT_EQ(seen[0], 0);  // the first is certain
        }
    }
}

TEST_F(ThorFight, ThrownHammerRingsTwelveBallsWhereItLandsAndTheStrikeFallsUnderTheHero) {
    begin();
    heroAt(40);
    boss->ATTACK(T::kThrow);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(countLive("Hammer"), 1);
    EXPECT_EQ(played("MagicWhoosh"), 1);
    seconds(2);
    EXPECT_EQ(countLive("Hammer"), 0);
    EXPECT_EQ(countLive("Lightball"), EnemyDamage::kLightballRing);

    boss->StopAction();
    level->setPosition(eng::Vec2{0, kFloorY - 3});  // the strike stands on the anchor's line
    heroAt(-35);
    boss->ATTACK(T::kStrike);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(countLive("Strike"), 1);
    eng::Object* o = findLive("Strike");
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->position().x, hero->position().x);
    EXPECT_FLOAT_EQ(o->position().y, kFloorY - 3);
    EXPECT_EQ(o->children()[0]->get<EnemyDamage>()->hero.get(), hero);
}

TEST_F(ThorFight, EmittersRunBothWaysAndEndAtTheArenasEdges) {
    // Whatever edge the template names, neither runner leaves the arena.
    for (bool templateRight : {true, false}) {
        SCOPED_TRACE(templateRight ? "template names the right edge" : "template names the left");
        rebuild();
        spawner->get<EnemyDamageSpawner>()->rightDestr = templateRight;
        begin();
        heroAt(25);
        boss->ATTACK(T::kEmitters);
        event("ATTACK_ACTION", 0);
        EXPECT_GT(rb->velocity().x, 100);
        event("ATTACK_ACTION", 1);
        ASSERT_EQ(countLive("Emitter"), 2);
        EXPECT_EQ(countLive("HammerDust"), 1);
        EXPECT_EQ(played("ExpSound"), 1);
        float maxX = 0, minX = 0;
        for (int i = 0; i < 300 && countLive("Emitter"); ++i) {
            step();
            world->forEachObject([&](eng::Object& o) {
                if (o.name() != "Emitter" || o.isTemplate() || o.destroyed()) return;
                maxX = std::max(maxX, o.position().x);
                minX = std::min(minX, o.position().x);
            });
        }
        EXPECT_EQ(countLive("Emitter"), 0);
        EXPECT_GT(maxX, kEdge - 20);
        EXPECT_LT(maxX, kEdge + 5);
        EXPECT_LT(minX, -kEdge + 20);
        EXPECT_GT(minX, -kEdge - 5);
    }
}

TEST_F(ThorFight, FanSlamsTwiceAndSpreadsFiveBallsAndAParriedSlamLeavesItsDustHarmless) {
    begin();
    heroAt(20);
    boss->ATTACK(T::kFan);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(countLive("HammerDust"), 1);
    EXPECT_EQ(countLive("Lightball"), 0);
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(countLive("HammerDust"), 2);
    EXPECT_EQ(countLive("Lightball"), 5);
    EXPECT_EQ(played("HammerSlamSound"), 2);

    boss->StopAction();
    boss->ATTACK(T::kEmitters);
    slamHitbox->get<EnemyDamage>()->Parried = true;
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(countLive("HammerDust"), 2);
    EXPECT_EQ(countLive("HammerDustNoHitbox"), 1);
    // No parry stagger: the parried slam runs on.
    boss->Parried(1, true, 0);
    EXPECT_TRUE(boss->attacking(T::kEmitters));
    EXPECT_FALSE(boss->DmgTaken);
}

TEST_F(ThorFight, TheSweepHoldsBackFollowUpsAndTheNextUltimateAndTurnsAboutTheAnchor) {
    // The arena stands away from the world's origin: the sweep's ends go with it.
    level->setPosition(eng::Vec2{150, kFloorY});
    begin();
    boss->speed = 0;
    heroAt(80);
    strongHit(0);
    hitTo(0.6f);
    ASSERT_TRUE(boss->cooldown);
    boss->cooldownTimer = 0;
    boss->cooldownDuration = 10;
    step(10);
    EXPECT_FALSE(boss->attacking(T::kUltimate));
    step(8);
    ASSERT_TRUE(boss->attacking(T::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(0));
    event("ATTACK_ACTION", 0);
    ThorLightningUlt* u = sweep();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->hitbox_1->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_FLOAT_EQ(boss->LightningUltCurrent->position().x, hero->position().x);
    // Balance damage does not stagger him while he calls it; zero balance still stuns.
    strongHit(boss->BalanceDamageToStagger + 1);
    EXPECT_FALSE(boss->DmgTaken);
    event("ATTACK_OFF");

    // While it lives: no follow-up, and the 1/3 mark waits.
    heroAt(20);
    boss->ATTACK(T::kLunge);
    event("ATTACK_AFTER");
    EXPECT_TRUE(boss->attacking(T::kLunge));
    event("ATTACK_OFF");
    // The balance summed during the ultimate staggers him at the next hit.
    heroAt(80);
    hitTo(0.3f);
    ASSERT_EQ(boss->stage, 3);
    EXPECT_TRUE(boss->DmgTaken);
    event("DMG_TAKEN_END");
    ASSERT_TRUE(boss->cooldown);
    boss->cooldownTimer = 0;
    boss->cooldownDuration = 100;
    float lo = 1e9f, hi = -1e9f;
    eng::ObjectRef first = boss->LightningUltCurrent;
    while (first) {
        float x = first->position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        EXPECT_FALSE(boss->attacking(T::kUltimate));
        if (u->timer() > u->LifeTime + 0.4f) {
            EXPECT_FALSE(u->hitbox_1->activeSelf());
        }
        heroAt(80);
        step();
        if (!first) break;
        u = first->get<ThorLightningUlt>();
    }
    EXPECT_GT(lo, 150 - 95 - 3);
    EXPECT_LT(hi, 150 + 95 + 3);
    EXPECT_LT(lo, 150 - 90);  // it swept the whole way and back
    EXPECT_GT(hi, 150 + 90);
    // Gone: the 1/3 mark's ultimate comes.
    step(20);
    EXPECT_TRUE(boss->attacking(T::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(1));
}

// With a mark time the bolt first glows on the ground under the hero: its colliders off, its
// bolts hidden and standing still; then it falls there, colliders on and the mark gone, and
// walks for its whole lifetime from then. Stopped before it falls, it never comes down.
TEST_F(ThorFight, TheSweepMarksWhereItFallsBeforeItHurtsOrWalks) {
    for (bool dies : {false, true}) {
        if (dies) rebuild();
        auto& u0 = *ultTmpl->get<ThorLightningUlt>();
        u0.MarkTime = 0.5f;
        for (const eng::ObjectRef* h : {&u0.hitbox_1, &u0.hitbox_2})
            (*h)->add<eng::BoxCollider2D>().setEnabled(false);
        u0.mark = &world->create("Mark", u0.hitbox_2.get());
        for (const eng::ObjectRef& l : u0.Lightnings) l->setActive(false);
        begin();
        boss->speed = 0;
        heroAt(30);
        boss->ATTACK(T::kUltimate);
        event("ATTACK_ACTION", 0);
        eng::ObjectRef sweepObj = boss->LightningUltCurrent;
        ThorLightningUlt* u = sweep();
        ASSERT_NE(u, nullptr);
        const float x = sweepObj->position().x;
        auto collidersOn = [&] {
            return u->hitbox_1->get<eng::Collider>()->enabled() &&
                   u->hitbox_2->get<eng::Collider>()->enabled();
        };
        step(27);  // 0.45 s
        EXPECT_FALSE(u->fallen());
        EXPECT_FALSE(u->hitbox_1->get<eng::Collider>()->enabled());
        EXPECT_FALSE(u->hitbox_2->get<eng::Collider>()->enabled());
        EXPECT_TRUE(u->mark->activeInHierarchy());
        EXPECT_FALSE(u->Lightnings[0]->activeSelf());
        EXPECT_FLOAT_EQ(sweepObj->position().x, x);
        if (dies) {
            es->health = 50;
            strongHit(0);
            ASSERT_TRUE(boss->Dead);
            step(60);
            EXPECT_FALSE(u->fallen());
            EXPECT_FALSE(u->mark->activeInHierarchy());
            EXPECT_FALSE(u->Lightnings[0]->activeSelf());
            step(120);
            EXPECT_FALSE(sweepObj) << "gone as a fallen one would go";
            continue;
        }
        step(6);
        EXPECT_TRUE(u->fallen());
        EXPECT_TRUE(collidersOn());
        EXPECT_FALSE(u->mark->activeInHierarchy());
        EXPECT_TRUE(u->Lightnings[0]->activeSelf());
        step(6);
        EXPECT_GT(sweepObj->position().x, x + 5);
        EXPECT_LT(u->timer(), 0.25f);  // its lifetime runs from the fall, not from the call
    }
}

TEST_F(ThorFight, HisDeathStopsTheSweepAndMeetsTheOpenQuest) {
    begin();
    boss->ATTACK(T::kUltimate);
    event("ATTACK_ACTION", 0);
    ThorLightningUlt* u = sweep();
    ASSERT_NE(u, nullptr);
    es->health = 50;
    strongHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_TRUE(star->interactable);
    EXPECT_FALSE(questLost->activeSelf());
    EXPECT_FALSE(u->hitbox_1->activeSelf());
    EXPECT_FALSE(u->hitbox_2->activeSelf());
    for (const eng::ObjectRef& l : u->Lightnings)
        EXPECT_TRUE(l->get<eng::Animator>()->getBool("Stop"));
    EXPECT_TRUE(ls->star_1);
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
}

struct QuestRow {
    const char* name;
    bool attack, attackJump, attRoll, swipe, strong;
    bool fails;
};

TEST_F(ThorFight, QuestFailsOnALightOrRollAttackEvenInTheIntroAndNeverOnAStrongOne) {
    const QuestRow rows[] = {
        {"light ground swing", true, false, false, false, false, true},
        {"light jump swing", false, true, false, false, false, true},
        {"roll attack", false, false, true, false, false, true},
        {"strong ground swing", true, false, false, false, true, false},
        {"strong jump swing", false, true, false, false, true, false},
        {"a swing still cutting", true, false, false, true, false, false},
    };
    for (const QuestRow& row : rows) {
        SCOPED_TRACE(row.name);
        rebuild();
        step(2);  // still in the intro
        hc->attack = row.attack;
        hc->attackJump = row.attackJump;
        hc->attRoll = row.attRoll;
        hc->attackSwipe = row.swipe;
        hc->strong = row.strong;
        boss->update();
        EXPECT_EQ(questLost->activeSelf(), row.fails);
        hc->attack = hc->attackJump = hc->attRoll = hc->attackSwipe = hc->strong = false;
        if (!row.fails) continue;
        // Lost for good: his death grants nothing.
        boss->START_END();
        es->health = 50;
        strongHit(0);
        ASSERT_TRUE(boss->Dead);
        EXPECT_FALSE(star->interactable);
    }
}

TEST_F(ThorFight, StaggerAndStunEndsMayChargeAHeroCloseByAndCounterNear) {
    begin();
    es->maxBalance = 10000;  // balance enough that each hit staggers and none stuns
    std::set<int> runTypesSeen;
    bool countered = false, looped = false;
    for (int i = 0; i < 60; ++i) {
        boss->StopAction();
        es->balance = es->maxBalance;
        heroAt(i % 2 ? 20 : 80);
        strongHit(boss->BalanceDamageToStagger + 1);
        ASSERT_TRUE(boss->DmgTaken);
        event("DMG_TAKEN_END");
        EXPECT_FALSE(boss->DmgTaken);
        runTypesSeen.insert(boss->runType());
        if (i % 2)
            countered = countered || (currentAttack() != 0 && boss->combo() == 1);
        else
            looped = looped || (boss->cooldown && currentAttack() == 0);
        es->balance = es->maxBalance;
        es->health = es->maxHealth;
    }
    EXPECT_EQ(runTypesSeen, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(countered);
    EXPECT_TRUE(looped);
}

TEST_F(ThorFight, OtherAttackNumbersLeaveTheLoopRunning) {
    begin();
    boss->cooldown = true;
    for (int n : {0, 6, 9, 11}) {
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

}  // namespace
}  // namespace game::test
