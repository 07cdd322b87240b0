// Anubis's fight on a real world: what he chooses at which distance and wait, the small scythes
// of his wait and their floor, the jump and its landing, the splitting skulls and the great
// skull's homing ones, his back-offs, the stages and ultimates, the quest that counts parried
// marked missiles and stops at his death, and the victory.
#include <cmath>
#include <set>

#include "anubis_fixture.h"

namespace game::test {
namespace {

struct AnubisFight : AnubisFixture {
    std::set<int> choices(float d, float timer, int runType = A::kWalk, int tries = 80) {
        return drawChoices(d, timer, [&] { return currentAttack(); },
                           {.tries = tries, .runType = runType, .facesHero = true});
    }
    // Headings of the live copies' direction parts (Obj_2), in degrees of (cos a, -sin a).
    std::multiset<int> headings(const std::string& name) const {
        std::multiset<int> out;
        for (eng::Object* o : live(name)) {
            eng::Vec3 f = o->get<LinkToObjects>()->Obj_2->forward();
            out.insert(static_cast<int>(std::lround(std::atan2(-f.y, f.x) * 180 / 3.14159265)));
        }
        return out;
    }
    void touchRespawn(eng::Object& skullHitbox) {
        eng::Object& r = triggerBox("Rock", "Respawn", {0, 0}, {4, 4});
        skullHitbox.get<AnubisSkullScript>()->onTriggerEnter(*r.get<eng::Collider>());
    }
};

TEST_F(AnubisFight, ChoiceTablesByDistanceAndWait) {
    struct Row {
        const char* name;
        float d, timer;  // timer in waits of 1 s
        std::set<int> chosen;
    };
    const Row rows[] = {
        {"near, waited", 30, 1.0f, {1, 2, 3, 4}},
        {"near, hero on the left", -20, 1.0f, {1, 2, 3, 4}},
        {"near, still waiting", 20, 0.9f, {}},
        {"between near and middle", 40, 3.0f, {}},
        {"middle, one wait: not yet", 80, 1.7f, {}},
        {"middle, 1.75 waits", 80, 1.75f, {2, 3}},
        {"middle edge, left", -100, 1.75f, {2, 3}},
        {"beyond the middle", 101, 2.4f, {}},
    };
    begin();
    boss->speed = 0;  // the distance holds
    for (const Row& row : rows) EXPECT_EQ(choices(row.d, row.timer), row.chosen) << row.name;
    // With the hero hurt nothing is chosen.
    hc->DamageTaken = true;
    EXPECT_TRUE(choices(20, 2).empty());
}

TEST_F(AnubisFight, SmallScythesComeAboveOrBelowTheHeroWhileHeWaits) {
    begin();
    boss->speed = 0;
    readyToChoose(150, 0);
    boss->cooldownDuration = 100;  // he only waits
    int above = 0, below = 0;
    for (int i = 0; i < 40; ++i) {
        step(30);  // 0.5 s: one scythe each
        auto sc = live("MiniScythe");
        ASSERT_EQ(static_cast<int>(sc.size()), i + 1);
        eng::Object* s = sc.back();
        const eng::Vec3 h = hero->position();
        float dx = s->position().x - h.x, dy = s->position().y - h.y;
        EXPECT_GE(dx, -60);
        EXPECT_LE(dx, 58);
        if (dy > 0) {
            ++above;
            EXPECT_GE(dy, 75);
            EXPECT_LE(dy, 89);
        } else {
            ++below;
            EXPECT_GE(dy, -47);
            EXPECT_LE(dy, -41);
        }
        // Its hitbox takes the aim of the part turned with the pivot toward the hero's centre.
        auto* l = s->get<LinkToObjects>();
        eng::Vec3 toHero = glm::normalize(hc->CenterHero->position() - l->Obj_2->position());
        EXPECT_NEAR(glm::dot(l->Obj_2->forward(), toHero), 1, 1e-3);
        EXPECT_EQ(l->Obj_1->get<EnemyDamage>()->hero.get(), hero);
    }
    EXPECT_GT(above, 8);
    EXPECT_GT(below, 8);
    // While he attacks the timer keeps its count, and no scythe comes.
    boss->ATTACK(A::kEruption);
    float kept = boss->scytheTimer();
    size_t n = live("MiniScythe").size();
    step(120);
    EXPECT_EQ(live("MiniScythe").size(), n);
    EXPECT_FLOAT_EQ(boss->scytheTimer(), kept);
}

TEST_F(AnubisFight, ScytheIntervalShrinksByStageButHasAFloor) {
    begin();
    hitTo(0.3f);  // past both marks at once
    EXPECT_EQ(boss->stage, 3);
    EXPECT_NEAR(boss->scytheInterval(), 0.3f, 1e-5);
    // A scene value that would take it to zero or below stops at the floor.
    rebuild();
    boss->scytheMiniTimeMinus = 0.3f;
    begin();
    hitTo(0.3f);
    EXPECT_FLOAT_EQ(boss->scytheInterval(), A::kScytheMiniFloor);
    readyToChoose(150, 0);
    boss->cooldownDuration = 100;
    step(60);
    EXPECT_LE(live("MiniScythe").size(), 5u);
}

TEST_F(AnubisFight, JumpCastsAMediumSkullOfHisStageAndLandsInItsOwnState) {
    begin();
    readyToChoose(20);
    boss->ATTACK(A::kJumpSkull);
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().y, A::kJumpY);
    event("ATTACK_ACTION", 1);
    event("ATTACK_ACTION", 2);
    auto skulls = live("MediumSkull");
    ASSERT_EQ(skulls.size(), 1u);
    EXPECT_EQ(skulls[0]->get<LinkToObjects>()->Obj_1->get<AnubisSkullScript>()->stage, 1);
    EXPECT_EQ(live("SkullFlash").size(), 1u);
    EXPECT_EQ(played("CastSound"), 1);
    seconds(1.5f);
    EXPECT_TRUE(boss->attacking(A::kLanding));
    EXPECT_FALSE(boss->attacking(A::kJumpSkull));
    EXPECT_EQ(live("GroundDust").size(), 1u);
    // Balance damage in the jump never staggers him.
    readyToChoose(20);
    boss->ATTACK(A::kJumpSkull);
    swordHit(100);
    EXPECT_FALSE(boss->DmgTaken);
}

TEST_F(AnubisFight, MediumSkullBurstsIntoAFanByStageOnce) {
    struct Row {
        int stage;
        std::multiset<int> fan;
    };
    const Row rows[] = {{1, {-90, -45, -135}},
                        {2, {-75, -45, -105, -135}},
                        {3, {-90, -65, -40, -115, -140}},
                        {4, {}}};
    for (const Row& row : rows) {
        rebuild();
        eng::Object& skull = spawnWithHero(*world, *boss->SkullMedium, {0, 0, 0}, {}, hero);
        eng::Object& hb = *skull.get<LinkToObjects>()->Obj_1.get();
        hb.get<AnubisSkullScript>()->stage = row.stage;
        step();
        touchRespawn(hb);
        touchRespawn(hb);  // a second rock in the same step: no second burst
        EXPECT_EQ(headings("PlainSkull"), row.fan) << row.stage;
        EXPECT_EQ(live("SkullBurst").size(), 1u) << row.stage;
        EXPECT_EQ(played("SkullBurst"), 1);
        step();
        EXPECT_TRUE(live("MediumSkull").empty());
    }
}

TEST_F(AnubisFight, GreatSkullFallsAboveTheHeroAndBurstsIntoHomingSplitters) {
    begin();
    readyToChoose(150, 0.3f);
    hitTo(0.6f);
    step();
    ASSERT_TRUE(boss->attacking(A::kUltimate));
    event("ATTACK_ACTION", 0);
    auto big = live("GreatSkull");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_FLOAT_EQ(big[0]->position().x, hero->position().x);
    EXPECT_FLOAT_EQ(big[0]->position().y, A::kBigSkullY);
    eng::Object& r = triggerBox("Rock", "Respawn", {0, 0}, {4, 4});
    big[0]->get<AnubisSkullScript>()->onTriggerEnter(*r.get<eng::Collider>());
    EXPECT_EQ(headings("HomingSkull"), (std::multiset<int>{-90, -40, -130}));
    EXPECT_EQ(headings("PlainSkull"), (std::multiset<int>{-80, -60, -100, -140}));
    auto homing = live("HomingSkull");
    for (eng::Object* h : homing) {
        eng::Object* hb = h->get<LinkToObjects>()->Obj_1.get();
        EXPECT_TRUE(hb->get<GullveigMagicMissile>()->NotRotate);
        EXPECT_EQ(hb->get<AnubisSkullScript>()->stage, 1);
        EXPECT_EQ(hb->get<EnemyDamage>()->hero.get(), hero);
    }
    // They keep their headings at the start, then steer at the hero.
    step();
    eng::Object* mover = homing[0]->get<LinkToObjects>()->Obj_2.get();
    auto aimAtHero = [&] {
        eng::Vec3 toHero = glm::normalize(hc->CenterHero->position() - mover->position());
        return glm::dot(glm::normalize(mover->forward()), toHero);
    };
    float before = aimAtHero();
    eng::Vec3 p0 = mover->position();
    step(30);
    EXPECT_GT(aimAtHero(), before + 0.1f);
    EXPECT_NE(p0, mover->position());
    // A homing splitter bursts into three of its own.
    size_t plain = live("PlainSkull").size();
    touchRespawn(*homing[1]->get<LinkToObjects>()->Obj_1.get());
    EXPECT_EQ(live("PlainSkull").size(), plain + 3);
}

TEST_F(AnubisFight, AttacksCastAtTheHeroAndFromHisHand) {
    begin();
    readyToChoose(60);
    boss->ATTACK(A::kEruption);
    event("ATTACK_ACTION", 0);
    event("ATTACK_ACTION", 1);  // every event of its clip casts
    auto e = live("Eruption");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FLOAT_EQ(e[0]->position().x, hero->position().x);
    EXPECT_FLOAT_EQ(e[0]->position().y, level->position().y);
    EXPECT_EQ(e[0]->get<LinkToObjects>()->Obj_13->get<EnemyDamage>()->hero.get(), hero);
    event("ATTACK_OFF");
    boss->ATTACK(A::kScythes);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(live("DoubleScythe").size(), 1u);
    event("ATTACK_OFF");
    boss->ATTACK(A::kSkullFan);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(headings("SmallSkull"), (std::multiset<int>{-75, 75, -105, 105}));
    event("ATTACK_OFF");
    boss->stage = 3;
    boss->ATTACK(A::kSkullFan);
    event("ATTACK_ACTION", 0);
    EXPECT_EQ(headings("SmallSkull"),
              (std::multiset<int>{-75, 75, -105, 105, -75, 75, -105, 105, -90, 90}));
}

TEST_F(AnubisFight, BacksOffAfterHalfHisAttacksAndAlwaysAfterTheUltimate) {
    begin();
    int backOffs = 0;
    for (int i = 0; i < 200; ++i) {
        readyToChoose(20);
        boss->ATTACK(A::kScythes);
        event("ATTACK_OFF");
        EXPECT_TRUE(boss->cooldown);
        if (boss->runKind() == A::kBackOff) {
            ++backOffs;
            EXPECT_LE(boss->cooldownDuration, boss->cooldownDurationMax / 1.6f + 1e-4f);
        }
    }
    EXPECT_NEAR(backOffs / 200.0, 0.5, 0.1);
    for (int i = 0; i < 20; ++i) {
        readyToChoose(20);
        boss->ATTACK(A::kUltimate);
        event("ATTACK_OFF");
        EXPECT_EQ(boss->runKind(), A::kBackOff);
        EXPECT_FLOAT_EQ(boss->cooldownDuration, 1.25f * boss->cooldownDurationMax);
    }
    // He walks backwards facing the hero until the hero is 200 away ...
    float x0 = bx();
    readyToChoose(50, 0, A::kBackOff);
    boss->cooldownDuration = 10;
    step(30);
    EXPECT_LT(bx(), x0);
    EXPECT_TRUE(boss->rotateRight);
    heroAt(201);
    step();
    EXPECT_EQ(boss->runKind(), A::kWalk);
    // ... or 2.5 waits have passed.
    readyToChoose(50, 2.49f, A::kBackOff);
    boss->cooldownDuration = 1;
    heroAt(150);
    step(2);
    EXPECT_EQ(boss->runKind(), A::kWalk);
}

TEST_F(AnubisFight, UltimatesAtTheirMarksOnceEach) {
    begin();
    boss->speed = 0;
    readyToChoose(150, 0.3f);
    hitTo(0.6f);
    step();
    EXPECT_TRUE(boss->attacking(A::kUltimate));
    // A hit past both marks before the first ultimate: only the second plays.
    rebuild();
    begin();
    boss->speed = 0;
    readyToChoose(150, 0.3f);
    hitTo(0.3f);
    step();
    EXPECT_TRUE(boss->attacking(A::kUltimate));
    EXPECT_FALSE(boss->ultimateUsed(0));
    EXPECT_TRUE(boss->ultimateUsed(1));
    event("ATTACK_OFF");
    step(120);
    EXPECT_FALSE(boss->attacking(A::kUltimate));
}

TEST_F(AnubisFight, QuestCountsParriedMarkedMissilesAndStopsAtHisDeath) {
    begin();
    // The hit exchange counts only parried missiles marked for the quest; he reads its count.
    hc->parryMissleNumber = 4;
    step();
    EXPECT_FALSE(star->interactable);
    hc->parryMissleNumber = 5;
    step();
    EXPECT_TRUE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 1);
    // Met during a stagger too, and never after his death.
    rebuild();
    begin();
    es->health = 1;
    swordHit(0);
    ASSERT_TRUE(boss->Dead);
    EXPECT_FALSE(ls->star_4);
    hc->parryMissleNumber = 9;
    step();
    EXPECT_FALSE(star->interactable);
}

TEST_F(AnubisFight, DeathEndsHisSpellsAndWinsTheLevel) {
    begin();
    readyToChoose(60);
    boss->ATTACK(A::kEruption);
    event("ATTACK_ACTION", 0);
    ASSERT_EQ(live("Eruption").size(), 1u);
    hc->parryMissleNumber = 5;
    step();
    es->health = 1;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    step();
    EXPECT_TRUE(live("Eruption").empty());
    EXPECT_TRUE(ls->star_1);
    EXPECT_TRUE(ls->star_4);
    event("DEAD_VICTORY");
    event("DEAD_END");
    EXPECT_TRUE(boss->Victory->activeSelf());
}

}  // namespace
}  // namespace game::test
