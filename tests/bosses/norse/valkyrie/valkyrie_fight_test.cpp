// The Valkyrie's fight in a small hall with real physics: what she chooses at which distance in
// each stage, her stages and the two ultimates with their spear sets, the chains, the leap's two
// endings and its landing, the stab's parry stagger, what never staggers her, the quest that the
// first hit fails and a balance break by parry or block meets, her come-backs and the victory.
#include <algorithm>
#include <map>
#include <set>

#include "valkyrie_fixture.h"

namespace game::test {
namespace {

// TEST_F names a suite after its fixture class, so this empty type gives the suite its name while
// the setup comes from ValkyrieFixture. GoogleTest builds a new fixture for each test, so nothing
// carries over from one to the next.
struct ValkyrieFight : ValkyrieFixture {};

// The distance d is signed: negative puts the hero on her left. The attacks are compared as a
// whole set, so a row fails both on an attack that should not come and on one that no draw brought
// up.
struct ChoiceRow {
    const char* name;
    float d;
    float timer;  // in waits of 1 s
    bool heroHurt;
    std::set<int> attacks;  // empty: none is chosen
};

TEST_F(ValkyrieFight, ChoiceTableByDistanceInEveryStage) {
    const ChoiceRow rows[] = {
        {"near, waited", 25, 1.0f, false, {1, 2, 3, 4}},
        {"near edge, hero on the left", -30, 1.0f, false, {1, 2, 3, 4}},
        {"near, still waiting", 25, 0.9f, false, {}},
        {"near, the hero hurt", 25, 3, true, {}},
        {"between near and far", 40, 3, false, {}},
        {"far, waited once: not yet", 60, 1.2f, false, {}},
        {"far, waited 1.5 times", 60, 1.5f, false, {1, 3, 4}},
        {"far edge, left", -100, 1.5f, false, {1, 3, 4}},
        {"beyond the far band", 101, 3, false, {}},
    };
    begin();
    boss->speed = 0;  // the distance holds
    // The stages must be walked in this order, because each is reached by taking more health off
    // the same boss. 0.6 lies below the first mark and 0.3 below the second as well.
    for (int stage : {1, 2, 3}) {
        if (stage == 2) hitTo(0.6f);
        if (stage == 3) hitTo(0.3f);
        ASSERT_EQ(boss->stage, stage);
        for (const ChoiceRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", stage " + std::to_string(stage));
            // The ultimates are spent (drawn again): only the choice tables speak here.
            const std::set<int> chosen =
                drawChoices(row.d, row.timer, [&] { return currentAttack(); },
                            {.redraw = V::kUltimate, .chainsAtOne = true, .facesHero = true,
                             .each = [&] { hc->DamageTaken = row.heroHurt; }});
            // A row may have left the hero hurt, and that flag blocks every choice; it is cleared
            // here so that it cannot reach the hit that opens the next stage.
            hc->DamageTaken = false;
            EXPECT_EQ(chosen, row.attacks);
        }
    }
}

TEST_F(ValkyrieFight, NearTableWeightsAndAStageOnlyShortensHerWaits) {
    begin();
    boss->speed = 0;
    std::map<int, int> seen;
    // Of 700 draws, 200 are expected for each attack of weight two and 100 for the missile. Their
    // standard deviations are about 12 and 9, so the margins of 45 and 35 are nearly four
    // deviations wide and a fair draw rarely fails.
    const int tries = 700;
    for (int i = 0; i < tries; ++i) {
        readyToChoose(20);
        step();
        // A step that chooses nothing is counted under key 0, which lowers the other counts and so
        // shows up in the checks below.
        ++seen[currentAttack()];
    }
    // 1..7: lunge and stab and leap two in seven each, the missile one.
    for (int a : {V::kLunge, V::kStab, V::kLeap}) EXPECT_NEAR(seen[a], tries * 2 / 7.0, 45) << a;
    EXPECT_NEAR(seen[V::kMissile], tries / 7.0, 35);

    // The last draw left an attack running; it is ended so that the hit below meets her in the
    // plain loop.
    boss->StopAction();
    hitTo(0.5f);
    EXPECT_EQ(boss->stage, 2);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.8f);
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.8f);
    // The wait already under way must fit the shortened range too, not just the next one drawn.
    EXPECT_GE(boss->cooldownDuration, 0.8f);
    EXPECT_LE(boss->cooldownDuration, 1.8f);
    EXPECT_FLOAT_EQ(es->health, 0.5f * es->maxHealth);  // nothing is refilled
}

TEST_F(ValkyrieFight, TwoUltimatesTwoSetsOfSpears) {
    begin();
    boss->speed = 0;
    heroAt(80);
    hitTo(0.6f);
    ASSERT_EQ(boss->stage, 2);
    ASSERT_TRUE(boss->cooldown);
    // The loop calls it down once it has run 0.25 s, whatever the distance and the wait.
    boss->cooldownTimer = 0;
    boss->cooldownDuration = 5;
    // Ten steps stay short of the 0.25 s and eighteen pass it. The wait of 5 s keeps the ordinary
    // choices out of the way, so the attack that comes can only be the ultimate.
    step(10);
    EXPECT_FALSE(boss->attacking(V::kUltimate));
    step(8);
    ASSERT_TRUE(boss->attacking(V::kUltimate));
    EXPECT_TRUE(anim->getBool("Attack_Ult"));
    EXPECT_TRUE(boss->ultimateUsed(0));
    for (int s = 0; s < 4; ++s) event("ATTACK_ACTION", s);
    // The bounds of ultOn count from 1 while ult is indexed from 0: spears 1 to 4 here are ult[0]
    // to ult[3] in the loop below.
    EXPECT_EQ(ultOn(1, 4), 4);
    EXPECT_EQ(ultOn(5, 8), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ult[i]->get<EnemyDamage>()->hero.get(), hero);
    // The hero stands on her right throughout, so the turn to the left shows that steps 4 and 5
    // set fixed facings and do not follow him.
    event("ATTACK_ACTION", 4);
    EXPECT_FALSE(boss->rotateRight);
    event("ATTACK_ACTION", 5);
    EXPECT_TRUE(boss->rotateRight);
    // Balance damage does not stagger her while she calls them down.
    swordHit(boss->BalanceDamageToStagger + 1);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_TRUE(boss->attacking(V::kUltimate));
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);
    step(30);
    EXPECT_FALSE(boss->attacking(V::kUltimate));  // the 2/3 mark is spent

    hitTo(0.3f);
    ASSERT_EQ(boss->stage, 3);
    readyToChoose(80, 0);
    boss->cooldownDuration = 5;
    step(16);
    ASSERT_TRUE(boss->attacking(V::kUltimate));
    // The same steps 0 to 3 as in the first ultimate now light spears 5 to 8: the set depends on
    // which ultimate is running, not on the step number.
    for (int s = 0; s < 4; ++s) event("ATTACK_ACTION", s);
    EXPECT_EQ(ultOn(5, 8), 4);
}

TEST_F(ValkyrieFight, OneHitPastBothMarksTwoStagesAndOneUltimateWithTheSecondSet) {
    begin();
    boss->speed = 0;
    heroAt(80);
    hitTo(0.3f);
    EXPECT_EQ(boss->stage, 3);
    // One hit crosses two marks, so the waits lose 0.2 s twice: the minimum goes 1, 0.8, 0.6 and
    // the maximum 2, 1.8, 1.6.
    EXPECT_FLOAT_EQ(boss->cooldownDurationMin, 0.6f);  // the reduction taken twice
    EXPECT_FLOAT_EQ(boss->cooldownDurationMax, 1.6f);
    boss->cooldownTimer = 0;
    step(16);
    ASSERT_TRUE(boss->attacking(V::kUltimate));
    for (int s = 0; s < 4; ++s) event("ATTACK_ACTION", s);
    EXPECT_EQ(ultOn(1, 4), 0);
    EXPECT_EQ(ultOn(5, 8), 4);
    event("ATTACK_OFF");
    // The first mark was crossed too, yet its ultimate must not be kept for later; sixty steps are
    // far more than the loop needs to start one.
    step(60);
    EXPECT_FALSE(boss->attacking(V::kUltimate));  // there is no other
}

TEST_F(ValkyrieFight, ChainsFromEachAttackByDistance) {
    struct Row {
        int from;
        float d;
        std::set<int> next;  // empty: no chain
    };
    // The sign of d matters only for the turn that comes with a link. The last row, at 111, lies
    // one past the farthest distance that still links in this table.
    const Row rows[] = {
        {V::kLunge, 50, {2, 3, 4}},      {V::kLunge, -90, {1, 3, 4}},  {V::kStab, 20, {1, 3, 4}},
        {V::kStab, 100, {3, 4}},         {V::kMissile, 60, {1, 2, 3}}, {V::kMissile, 110, {1, 3}},
        {V::kLanding, 30, {1, 2, 3, 4}}, {V::kLanding, 80, {1, 3, 4}}, {V::kLunge, 111, {}},
    };
    begin();
    boss->speed = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " at " + std::to_string(row.d));
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            boss->StopAction();
            heroAt(row.d);
            // setAttack is used with the combo count set by hand, so that every try starts from
            // the same link whatever the draw before it did.
            boss->setAttack(row.from, true);
            boss->comboNumber = 1;
            event("ATTACK_AFTER");
            int a = currentAttack();
            // An attack may link to itself: the lunge at -90 has 1 among its next attacks.
            // currentAttack then gives the same number with or without a link, and only the combo
            // count, 2 or still 1, tells the two apart.
            if (a == row.from && boss->combo() == 1) a = 0;  // no link: the attack runs on
            if (a) {
                EXPECT_EQ(boss->combo(), 2);
                // A link also turns her to the hero, so a row with negative d must leave her
                // facing left.
                EXPECT_EQ(boss->rotateRight, row.d > 0);
            }
            if (a) seen.insert(a);
        }
        EXPECT_EQ(seen, row.next);
    }
}

TEST_F(ValkyrieFight, SecondChainNeedsTheHeroNearAndComesSixtyInAHundredNeverAThird) {
    begin();
    boss->speed = 0;
    int linked = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i) {
        boss->StopAction();
        heroAt(40);
        boss->setAttack(V::kStab, true);
        boss->comboNumber = 2;
        event("ATTACK_AFTER");
        linked += boss->combo() == 3;
        if (boss->combo() == 3) {
            event("ATTACK_AFTER");  // the third link is never made
            EXPECT_EQ(boss->combo(), 3);
        }
    }
    // 240 links are expected with a standard deviation of about 10, so the margin of 40 is four
    // deviations wide.
    EXPECT_NEAR(linked, tries * 0.6, 40);
    // With a chance of 0.6 per try, forty tries without a single link cannot be luck; the middle
    // reach must rule it out.
    for (int i = 0; i < 40; ++i) {
        boss->StopAction();
        heroAt(80);
        boss->setAttack(V::kStab, true);
        boss->comboNumber = 2;
        event("ATTACK_AFTER");
        EXPECT_EQ(boss->combo(), 2);  // the middle reach has only the first link
    }
    // Nothing links while the hero is hurt.
    boss->StopAction();
    // At 20 with a combo of 1 a link would be allowed, so the hurt flag set below is the one thing
    // that can hold it back.
    heroAt(20);
    boss->setAttack(V::kLunge, true);
    boss->comboNumber = 1;
    hc->DamageTaken = true;
    event("ATTACK_AFTER");
    EXPECT_EQ(boss->combo(), 1);
}

TEST_F(ValkyrieFight, LungeStabAndMissileSteps) {
    begin();
    heroAt(25);
    boss->openChain(V::kLunge);
    event("ATTACK_ACTION", 0);
    // Step 0 is the dash and step 1 the slowing down. Both speeds are signed by her facing, as the
    // stab to the left below shows with -75.
    EXPECT_FLOAT_EQ(rb->velocity().x, 325);
    event("ATTACK_ACTION", 1);
    EXPECT_FLOAT_EQ(rb->velocity().x, 80);

    boss->StopAction();
    heroAt(-25);
    boss->openChain(V::kStab);
    EXPECT_FALSE(boss->rotateRight);
    event("ATTACK_ACTION", 0);
    EXPECT_FLOAT_EQ(rb->velocity().x, -75);
    // Step 1 is the point where the stab commits: from there noParry holds, and the parry test
    // further down uses the same step to rule out a stagger.
    EXPECT_FALSE(boss->noParry());
    event("ATTACK_ACTION", 1);
    EXPECT_TRUE(boss->noParry());

    boss->StopAction();
    heroAt(25);
    boss->openChain(V::kMissile);
    event("ATTACK_ACTION", 0);
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(liveSpears(), 2);
    EXPECT_EQ(countLive("SpearFlash"), 2);
    EXPECT_EQ(played("MagicWhoosh"), 1);  // for the first only
    eng::Object* s = findLive("Spear");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->get<EnemyDamage>()->hero.get(), hero);
    // The attack's end: run type by distance, the wait drawn for it, the loop on.
    std::set<int> near, far;
    for (int i = 0; i < 40; ++i) {
        for (float d : {40.0f, 90.0f}) {
            boss->StopAction();
            boss->setAttack(V::kMissile, true);
            heroAt(d);
            event("ATTACK_OFF");
            EXPECT_TRUE(boss->cooldown);
            EXPECT_FALSE(anim->getBool("Attack_4"));
            (d < 60 ? near : far).insert(boss->runType());
            // A back-off divides its wait by 1.6: with the maximum at 2 it lasts at most 1.25 s,
            // while a walk may take the full 2.
            float top = boss->cooldownDurationMax / (boss->runType() == V::kBackOff ? 1.6f : 1);
            EXPECT_LE(boss->cooldownDuration, top + 1e-4f);
        }
    }
    // Near the hero both run types must turn up in the forty draws; at 90 backing off would only
    // take her farther away, and she just walks.
    EXPECT_EQ(near, (std::set<int>{0, 1}));
    EXPECT_EQ(far, (std::set<int>{0}));
}

TEST_F(ValkyrieFight, LeapFacingRuleNearTheHallsSides) {
    begin();
    boss->speed = 0;
    struct Row {
        float x, d;
        std::set<bool> facing;  // rotateRight after event 0
    };
    // From 100 off the centre the side of the hall decides before the hero does. At x 100 with the
    // hero 60 to her right, turning her back would make her face left and leap towards the side;
    // the rule has her face right and leap back to the middle.
    const Row rows[] = {
        {0, 40, {true, false}},  // a hero close by: a coin decides
        {0, 120, {false}},       // farther: her back to him
        {0, -120, {true}},
        {100, 60, {true}},  // at 100 or more: facing right, so the leap goes left
        {-100, -60, {false}},
        {120, -150, {true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        std::set<bool> seen;
        for (int i = 0; i < 30; ++i) {
            boss->StopAction();
            bossObj->setPosition(eng::Vec2{row.x, kFloorY + 0.5f});
            heroAt(row.d);
            boss->openChain(V::kLeap);
            event("ATTACK_ACTION", 0);
            seen.insert(boss->rotateRight);
        }
        EXPECT_EQ(seen, row.facing);
    }
}

TEST_F(ValkyrieFight, LeapEndsInADiveOrAFanAndLandsOnTheFloor) {
    begin();
    boss->speed = 0;
    bool sawDive = false, sawFan = false;
    // The ending is drawn when the leap opens, so the rounds go on until both have been seen; the
    // check after the loop fails if forty rounds brought only one.
    for (int i = 0; i < 40 && !(sawDive && sawFan); ++i) {
        boss->StopAction();
        // Each round starts from rest on the floor at the centre. The few steps let the physics
        // find the ground again, since the leap before may have left her elsewhere.
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb->setVelocity({0, 0});
        step(3);
        heroAt(30);
        boss->openChain(V::kLeap);
        EXPECT_FLOAT_EQ(anim->getFloat("AttackType"), static_cast<float>(boss->attackType()));
        event("ATTACK_ACTION", 0);
        bool right = boss->rotateRight;
        event("ATTACK_ACTION", 1);
        float vx = rb->velocity().x, vy = rb->velocity().y;
        EXPECT_EQ(vx < 0, right);  // away from her facing
        if (boss->attackType() == 0) {
            EXPECT_GE(std::fabs(vx), 75);
            EXPECT_LE(std::fabs(vx), 224);
            EXPECT_FLOAT_EQ(vy, 160);
        } else {
            EXPECT_GE(std::fabs(vx), 50);
            EXPECT_LE(std::fabs(vx), 174);
            EXPECT_FLOAT_EQ(vy, 200);
        }
        seconds(0.2f);
        // The steps below belong to the flight; if she were still on the ground, or back on it,
        // their checks would mean nothing, so the test stops here.
        ASSERT_FALSE(boss->OnGround);
        eng::Vec2 v = rb->velocity();
        event("ATTACK_ACTION", 2);
        EXPECT_TRUE(boss->airborne());
        // Step 2 brakes her at the top of the leap, keeping a quarter of the sideways speed and
        // half of the vertical: -160 across becomes -40.
        EXPECT_NEAR(rb->velocity().x, v.x * 0.25f, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, v.y * 0.5f, 1e-3f);
        float d = hero->position().x - bx();
        int spears = liveSpears();
        if (boss->attackType() == 0) {
            sawDive = true;
            event("ATTACK_ACTION", 4);  // nothing for a dive
            event("ATTACK_ACTION", 3);
            // The dive's speed grows with the distance: a hero 80 away gives 240, one 100 away
            // gives 300 times 1.3, which is 390. From 90 on the extra factor applies.
            EXPECT_NEAR(rb->velocity().x, 3 * d * (std::fabs(d) >= 90 ? 1.3f : 1), 0.5f);
            EXPECT_FLOAT_EQ(rb->velocity().y, -225);
            EXPECT_EQ(liveSpears(), spears);
        } else {
            sawFan = true;
            // Step 4 comes before step 3 here: it picks the fan's shape by distance, and step 3
            // then throws that shape.
            event("ATTACK_ACTION", 4);
            EXPECT_FLOAT_EQ(anim->getFloat("Attack_3_2_Type"), std::fabs(d) >= 60 ? 1 : 0);
            float vxBefore = rb->velocity().x;
            event("ATTACK_ACTION", 3);
            EXPECT_EQ(liveSpears() - spears, 7);
            // The throw lifts her without touching her sideways speed, so she goes on drifting as
            // the braking left her.
            EXPECT_FLOAT_EQ(rb->velocity().x, vxBefore);
            EXPECT_FLOAT_EQ(rb->velocity().y, 75);
        }
        // Balance damage does not stagger her in the air.
        swordHit(boss->BalanceDamageToStagger + 1);
        EXPECT_FALSE(boss->DmgTaken);
        // The balance is filled up after each hit, because a second one would bring it to zero,
        // and that stuns her even in a leap.
        es->balance = es->maxBalance;
        int dust = countLive("GroundDust");
        int slams = played("SlamSound");
        // The fall has no fixed length, so the landing is awaited step by step; the limit of 240
        // keeps a missed landing from hanging the test.
        for (int t = 0; t < 240 && !boss->attacking(V::kLanding); ++t) step();
        ASSERT_TRUE(boss->attacking(V::kLanding));
        EXPECT_FALSE(boss->attacking(V::kLeap));
        EXPECT_FALSE(boss->airborne());
        EXPECT_TRUE(anim->getBool("Attack_3_1"));
        EXPECT_FALSE(anim->getBool("Attack_3"));
        EXPECT_EQ(countLive("GroundDust") - dust, 1);
        EXPECT_EQ(played("SlamSound") - slams, 1);
        swordHit(boss->BalanceDamageToStagger + 1);
        EXPECT_FALSE(boss->DmgTaken);  // nor as she lands
        es->balance = es->maxBalance;
        // Leftovers are removed before the next round. The step after each destroy lets the world
        // drop the object before findLive looks for the next one.
        for (auto& o : std::vector<std::string>{"Spear", "GroundDust", "OnGroundSmoke"})
            while (eng::Object* x = findLive(o)) world->destroy(x), step();
    }
    EXPECT_TRUE(sawDive);
    EXPECT_TRUE(sawFan);
}

TEST_F(ValkyrieFight, MissileFanDirections) {
    begin();
    boss->speed = 0;
    struct Row {
        float d;
        bool right;
        std::vector<float> z;  // expected rotations about the forward axis
        float yaw;
    };
    // Close by, seven spears spread 25 degrees apart from -15 to -165, below her on both sides.
    // Farther off they go 15 degrees apart from level to straight down, and a yaw of 180 mirrors
    // them for a left facing.
    const Row rows[] = {
        {30, true, {-15, -40, -65, -90, -115, -140, -165}, 0},
        {-30, false, {-15, -40, -65, -90, -115, -140, -165}, 0},  // no turn, whatever her facing
        {90, true, {0, -15, -30, -45, -60, -75, -90}, 0},
        {-90, false, {0, -15, -30, -45, -60, -75, -90}, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.d);
        // Opening the leap draws its ending, so it is opened again until the fan comes up; the
        // check below stops the test if it did not.
        for (int i = 0; i < 40; ++i) {
            boss->StopAction();
            heroAt(row.d);
            boss->openChain(V::kLeap);
            if (boss->attackType() == 1) break;
        }
        ASSERT_EQ(boss->attackType(), 1);
        boss->face(row.right);
        event("ATTACK_ACTION", 4);
        // Spears of earlier rows may still be in the world, so those present before the throw are
        // remembered and left out of the seven.
        std::vector<eng::Object*> before;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == "Spear" && !o.isTemplate()) before.push_back(&o);
        });
        event("ATTACK_ACTION", 3);
        std::vector<eng::Vec3> got;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() != "Spear" || o.isTemplate() || o.destroyed()) return;
            if (std::find(before.begin(), before.end(), &o) != before.end()) return;
            got.push_back(eng::toEulerDegrees(o.rotation()));
        });
        ASSERT_EQ(got.size(), 7u);
        for (size_t k = 0; k < 7; ++k) {
            // The spear's flight direction: its right axis.
            eng::Vec3 way = eng::eulerDegrees(got[k]) * eng::Vec3{1, 0, 0};
            float yawSign = row.yaw == 180 ? -1.0f : 1.0f;
            float rad = row.z[k] * 3.14159265f / 180;
            EXPECT_NEAR(way.x, yawSign * std::cos(rad), 1e-3f) << k;
            EXPECT_NEAR(way.y, std::sin(rad), 1e-3f) << k;
        }
    }
}

TEST_F(ValkyrieFight, StabParryStaggerOnlyBeforeTheCommitNeverOnABlockNorInStageThree) {
    struct Row {
        const char* name;
        int attack;
        bool committed, parry;
        int stage;
        bool staggers;
    };
    const Row rows[] = {
        {"stab parried before the commit", V::kStab, false, true, 1, true},
        {"stab parried in stage 2", V::kStab, false, true, 2, true},
        {"stab parried after the commit", V::kStab, true, true, 1, false},
        {"stab blocked", V::kStab, false, false, 1, false},
        {"stab parried in stage 3", V::kStab, false, true, 3, false},
        {"lunge parried", V::kLunge, false, true, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A stage does not go back and lost balance would add up, so each row gets a new world.
        rebuild();
        begin();
        if (row.stage >= 2) hitTo(0.6f);
        if (row.stage >= 3) hitTo(0.3f);
        ASSERT_EQ(boss->stage, row.stage);
        heroAt(20);
        boss->StopAction();
        boss->openChain(row.attack);
        if (row.committed) event("ATTACK_ACTION", 1);
        float balance = es->balance;
        float summed = boss->DmgTakenNumber;
        boss->Parried(10, row.parry, 20);
        // Balance is lost and summed in every row, blocked or parried. The lunge row shows that 10
        // alone does not stagger, so a stagger here comes from the parry of the stab.
        EXPECT_FLOAT_EQ(es->balance, balance - 10);
        EXPECT_FLOAT_EQ(boss->DmgTakenNumber, summed + 10);
        EXPECT_EQ(boss->DmgTaken, row.staggers);
        if (row.staggers) {
            EXPECT_FLOAT_EQ(anim->getFloat("dType"), 2);
            EXPECT_FALSE(boss->attacking(V::kStab));
            EXPECT_FLOAT_EQ(rb->velocity().x, 0);  // no push
        }
    }
}

TEST_F(ValkyrieFight, BalanceDamageStaggersOutsideTheLeapAndAStunStillComesInIt) {
    begin();
    heroAt(20);
    boss->openChain(V::kLunge);
    // Exactly the threshold is enough to stagger her.
    swordHit(boss->BalanceDamageToStagger);
    EXPECT_TRUE(boss->DmgTaken);
    EXPECT_FALSE(boss->attacking(V::kLunge));
    EXPECT_FLOAT_EQ(rb->velocity().x, -30);  // pushed away from the hero
    boss->DMG_TAKEN_END();

    boss->StopAction();
    // Full balance makes the first hit in the leap leave some of it, so that it shows the refused
    // stagger, and the second bring it to zero.
    es->balance = es->maxBalance;
    boss->openChain(V::kLeap);
    swordHit(boss->BalanceDamageToStagger);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_FALSE(boss->Stunned);
    swordHit(boss->BalanceDamageToStagger);  // zero balance: a stun, leap or not
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->attacking(V::kLeap));
}

TEST_F(ValkyrieFight, QuestFailsOnTheFirstHitEvenALethalOne) {
    begin();
    // The health is low enough for the first blow to kill. The quest must count as lost even so:
    // the victory gives star_1 but must leave star_4 unset.
    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_TRUE(ls->questLost());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    EXPECT_FALSE(star->interactable);
    EXPECT_TRUE(ls->star_1);
    EXPECT_FALSE(ls->star_4);
}

TEST_F(ValkyrieFight, QuestFailedStaysFailedAndAMissingMarkerStillCounts) {
    ls->questFailed = nullptr;  // a scene without the marker
    begin();
    heroAt(20);
    swordHit(0);
    EXPECT_TRUE(ls->questLost());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    swordHit(0);
    EXPECT_EQ(played("QuestFailedSound"), 1);  // once
    // A balance break after that meets nothing.
    boss->DmgTaken = false;
    // One more than what is left makes sure the balance breaks; the same break meets the quest
    // when no hit came before it.
    boss->Parried(es->balance + 1, true, 20);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(star->interactable);
    EXPECT_EQ(played("QuestCompleteSound"), 0);
}

TEST_F(ValkyrieFight, QuestMetByABalanceBreakThroughParryOrBlockBeforeAnyHit) {
    for (bool parry : {true, false}) {
        SCOPED_TRACE(parry ? "parry" : "block");
        rebuild();
        begin();
        heroAt(20);
        boss->openChain(V::kLunge);
        boss->Parried(40, parry, 20);  // not yet broken
        EXPECT_FALSE(star->interactable);
        boss->DmgTaken = false;
        // Taking exactly the remaining balance brings it to zero, which already counts as broken.
        boss->Parried(es->balance, parry, 20);
        EXPECT_TRUE(boss->Stunned);
        EXPECT_TRUE(star->interactable);
        EXPECT_EQ(played("QuestCompleteSound"), 1);
        // Hits after that leave it won.
        swordHit(0);
        swordHit(0);
        EXPECT_TRUE(star->interactable);
        EXPECT_FALSE(questLost->activeSelf());
        EXPECT_EQ(played("QuestFailedSound"), 0);
    }
}

TEST_F(ValkyrieFight, StaggerAndStunEndsCounterNearOrReturnToTheLoop) {
    begin();
    boss->speed = 0;
    std::set<int> counters;
    int loops = 0;
    for (int i = 0; i < 60; ++i) {
        // The counter reaches 55: the odd rounds, at 50, must all answer with an attack, and the
        // thirty even ones, at 70, must all return to the loop.
        heroAt(i % 2 ? 50 : 70);
        boss->stagger();
        boss->DMG_TAKEN_END();
        int a = currentAttack();
        if (a) {
            counters.insert(a);
            EXPECT_EQ(boss->combo(), 1);
            EXPECT_LE(std::fabs(hero->position().x - bx()), 55);
        } else {
            EXPECT_TRUE(boss->cooldown);
            EXPECT_GT(std::fabs(hero->position().x - bx()), 55);
            ++loops;
        }
        boss->StopAction();
    }
    EXPECT_EQ(counters, (std::set<int>{1, 3, 4}));
    EXPECT_EQ(loops, 30);

    // The stun's end: the balance refilled, a far hero walked at.
    std::set<int> runTypes;
    for (int i = 0; i < 30; ++i) {
        heroAt(90);
        boss->stun();
        // The balance is emptied by hand, since stun is called here without the hit that would
        // normally use it up; otherwise the refill could not be seen.
        es->stunned = true;
        es->balance = 0;
        boss->STUNNED_END();
        EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
        EXPECT_TRUE(boss->cooldown);
        runTypes.insert(boss->runType());
    }
    EXPECT_EQ(runTypes, (std::set<int>{0}));

    // Past a mark, the end of a stun is her ultimate.
    heroAt(20);
    hitTo(0.6f);
    boss->stun();
    boss->STUNNED_END();
    // The end of a stun starts the ultimate at once, without the 0.25 s that the loop takes first.
    EXPECT_TRUE(boss->attacking(V::kUltimate));
    EXPECT_TRUE(boss->ultimateUsed(0));
}

TEST_F(ValkyrieFight, BacksOffFacingTheHeroUntilTheWallOrTooFar) {
    begin();
    heroAt(-20);
    boss->rot();
    ASSERT_FALSE(boss->rotateRight);
    boss->setRunType(V::kBackOff);
    // A wait of 10 s keeps any attack from being chosen while her walk is measured.
    boss->cooldownDuration = 10;
    boss->cooldownTimer = 0;
    boss->cooldown = true;
    step();
    EXPECT_TRUE(anim->getBool("Run"));
    // The start is taken after the first step, once she is already backing off.
    float x0 = bx();
    seconds(0.5f);
    EXPECT_NEAR(bx() - x0, 0.75f * boss->speed * 0.5f, 1.5f);  // away from the hero
    EXPECT_FALSE(boss->rotateRight);
    // Far enough off she walks in again.
    heroAt(-151);
    step();
    EXPECT_EQ(boss->runType(), V::kWalk);
    // A back-off that has waited 2.5 waits walks in too.
    heroAt(-60);
    boss->setRunType(V::kBackOff);
    // Two and a half waits of 0.4 s make 1 s, so a timer at 0.99 passes the limit within the next
    // step.
    boss->cooldownDuration = 0.4f;
    boss->cooldownTimer = 0.99f;
    boss->farBand = {};  // no far choice in the way
    step();
    EXPECT_EQ(boss->runType(), V::kWalk);
}

TEST_F(ValkyrieFight, VictorySequenceReachesTheStarsAndTheEndPanel) {
    star->interactable = true;  // the quest met
    begin();
    // These hold before the blow, so the opposite values further down must come from her death.
    ASSERT_TRUE(ls->timerOn);
    ASSERT_TRUE(hc->ControlOn);
    ASSERT_TRUE(camera->get<eng::AudioSource>()->enabled());
    es->health = 50;
    swordHit(0);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(ls->timerOn);
    EXPECT_TRUE(ls->star_1 && ls->star_2 && ls->star_3 && ls->star_4);
    EXPECT_TRUE(star->interactable);  // a won quest is not failed by the last blow
    EXPECT_FALSE(questLost->activeSelf());
    EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    step(30);
    EXPECT_EQ(currentAttack(), 0);
    // The events of the death clip are called in turn: the fall's sound, the victory sign, and
    // last the end, which stops time and opens the end panel.
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(canvasObj->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(ValkyrieFight, OtherAttackNumbersLeaveTheLoopRunning) {
    begin();
    boss->cooldown = true;
    // An unknown number must return before the wait is cleared; otherwise she would stand with
    // neither an attack nor a running loop.
    for (int n : {0, 5, 6, 9, 11}) {
        boss->ATTACK(n);
        EXPECT_TRUE(boss->cooldown) << n;
        EXPECT_EQ(currentAttack(), 0) << n;
    }
}

}  // namespace
}  // namespace game::test
