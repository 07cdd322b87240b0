// Neith's fight in a small tomb with real physics: what she chooses at which distance and how she
// moves between shots, her four stages with what each attack puts out, the ultimate's flight and
// what never staggers her in it, the traps that come on at 85 and 65 % (the guns armed only
// then), the spikes' cycle and its end at her death, the guns, the button, the bouncing arrow,
// the scarab, the quest and the victory.
#include <map>
#include <set>

#include "neith_fixture.h"

namespace game::test {
namespace {

struct NeithFight : NeithFixture {
    std::set<int> choices(float d, float timer, int runType = N::kWalk, int tries = 80) {
        return drawChoices(d, timer, [&] { return currentAttack(); },
                           {.tries = tries, .runType = runType, .facesHero = true});
    }
    // Live copies of every name in `names`.
    int live(std::initializer_list<const char*> names) const {
        int n = 0;
        for (const char* name : names) n += countLive(name);
        return n;
    }
    NeithCeilGun& gun(int i) { return *guns[i]->get<NeithCeilGun>(); }
    NeithSpikes& spike(int i) { return *spikes[i]->get<NeithSpikes>(); }
    // The hero walks in under gun `i` (or back out to the middle of the hall) through the
    // physics' own contacts.
    void heroUnderGun(int i) {
        hero->setPosition(eng::Vec2{guns[i]->position().x, kFloorY});
        step(2);
    }
    void heroOut() {
        hero->setPosition(eng::Vec2{0, kFloorY});
        step(2);
    }
};

TEST_F(NeithFight, ChoiceTablesByDistanceAndWait) {
    struct Row {
        const char* name;
        float d;
        float timer;  // in waits of 1 s
        std::set<int> chosen;
    };
    const std::set<int> near = {1, 2, 3, 5}, all = {1, 2, 3, 4, 5};
    const Row rows[] = {
        {"near, waited", 20, 1.0f, near},
        {"near edge, hero on the left", -35, 1.0f, near},
        {"near, still waiting", 20, 0.9f, {}},
        {"between near and middle", 38, 2.9f, {}},
        {"middle, waited once: not yet", 80, 1.2f, {}},
        {"middle, waited 1.25 times", 80, 1.25f, all},
        {"middle edge, left", -150, 1.25f, all},
        {"beyond the middle", 151, 2.9f, {}},
    };
    begin();
    boss->speed = 0;  // the distance holds
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(choices(row.d, row.timer), row.chosen);
    }
    // The hero hurt: nothing starts.
    hc->DamageTaken = true;
    EXPECT_EQ(choices(20, 2.5f), std::set<int>{});
    EXPECT_EQ(choices(80, 2.5f), std::set<int>{});
    hc->DamageTaken = false;
    // The middle table's shares: attack 4 three times in ten, attack 1 once.
    std::map<int, int> count;
    for (int i = 0; i < 1000; ++i) {
        readyToChoose(80, 1.3f);
        step();
        ++count[currentAttack()];
    }
    EXPECT_NEAR(count[4], 300, 60);
    EXPECT_NEAR(count[1], 100, 40);
    EXPECT_NEAR(count[2] + count[3] + count[5], 600, 70);
}

TEST_F(NeithFight, WalksInBeyondTwentySevenBacksOffAtNineTenthsUntilAWallOrThreeWaits) {
    begin();
    // Walking: in beyond 27, standing within it.
    // (Measured from the second tick: the loop sets `run` after the tick's physics step.)
    readyToChoose(100, 0);
    step();
    float x0 = bx();
    step(6);
    EXPECT_NEAR(bx() - x0, 40.0f * 6 / 60, 0.3f);
    EXPECT_TRUE(anim->getBool("Run"));
    readyToChoose(26, 0);
    step();
    x0 = bx();
    step(6);
    EXPECT_NEAR(bx(), x0, 0.05f);
    EXPECT_TRUE(anim->getBool("Idle"));
    // Backing off, facing the hero, at 0.9 of the walk.
    readyToChoose(20, 0, N::kBackOff);
    boss->cooldownDuration = 10;  // no choice meanwhile
    step();
    x0 = bx();
    step(6);
    EXPECT_NEAR(bx() - x0, -0.9f * 40 * 6 / 60, 0.3f);
    EXPECT_TRUE(boss->rotateRight);
    // ... and after three waits it is a walk again (the hero out of both bands meanwhile).
    heroAt(170);
    boss->cooldownTimer = 29.95f;
    step(6);
    EXPECT_EQ(boss->runType(), N::kWalk);
    EXPECT_FLOAT_EQ(anim->getFloat("RunType"), 0);
    // A hero beyond 200 ends a back-off at once.
    readyToChoose(201, 0, N::kBackOff);
    step();
    EXPECT_EQ(boss->runType(), N::kWalk);
}

TEST_F(NeithFight, FourStagesWidenEveryAttackAndBringOneUltimateEach) {
    begin();
    boss->speed = 0;
    struct Row {
        float to;
        int stage;
        int fire, hanging, scarabs, bounce;
    };
    const Row rows[] = {{1.0f, 1, 4, 3, 3, 1},
                        {0.7f, 2, 4, 3, 4, 1},
                        {0.45f, 3, 5, 4, 5, 2},
                        {0.2f, 4, 5, 4, 6, 2}};
    float minBefore = boss->cooldownDurationMin;
    for (const Row& row : rows) {
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        if (row.to < 1) hitTo(row.to);
        ASSERT_EQ(boss->stage, row.stage);
        EXPECT_FLOAT_EQ(anim->getFloat("Stage"), static_cast<float>(row.stage));
        EXPECT_NEAR(boss->cooldownDurationMin, minBefore - 0.2f * (row.stage - 1), 1e-4f);
        if (row.stage > 1) {
            // The loop brings this stage's ultimate a quarter second in, once.
            readyToChoose(80, 0);
            boss->cooldownDuration = 30;
            step(16);
            EXPECT_EQ(currentAttack(), N::kUltimate);
            EXPECT_TRUE(boss->ultimateUsed(row.stage - 2));
            boss->StopAction();
            readyToChoose(80, 0);
            boss->cooldownDuration = 30;
            step(30);
            EXPECT_EQ(currentAttack(), 0);
        }

        readyToChoose(20);
        boss->ATTACK(N::kFireArrows);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("Flash"), 4) << "the row is shown before it flies";
        event("ATTACK_ACTION", 1);
        EXPECT_EQ(countLive("FireArrow"), row.fire);
        boss->StopAction();

        boss->ATTACK(N::kHangingArrows);
        int before = countLive("FireArrow");
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("FireArrow") - before, row.hanging);
        boss->StopAction();

        boss->ATTACK(N::kScarabs);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("Scarab"), row.scarabs);
        boss->StopAction();

        boss->ATTACK(N::kBounceArrow);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive("BounceArrow"), row.bounce);
        boss->StopAction();

        boss->ATTACK(N::kPoisonArrow);
        float type = anim->getFloat("Attack_5_Type");
        EXPECT_GE(type, 0);
        EXPECT_LE(type, 1.02f);
        event("ATTACK_ACTION", 0);
        EXPECT_EQ(countLive(row.stage <= 2 ? "PoisonArrow" : "PoisonArrow_2"), 1);
        boss->StopAction();

        world->forEachObject([&](eng::Object& o) {
            if (!o.isTemplate() && !o.destroyed() && !o.isDescendantOf(bossObj) &&
                (o.name() == "FireArrow" || o.name() == "Flash" || o.name() == "Scarab" ||
                 o.name() == "BounceArrow" || o.name() == "PoisonArrow" ||
                 o.name() == "PoisonArrow_2"))
                world->destroy(&o);
        });
        step();
    }
}

TEST_F(NeithFight, HangingArrowsHoldAroundTheHeroThenFlyAtHisCentre) {
    begin();
    readyToChoose(30);
    boss->ATTACK(N::kHangingArrows);
    event("ATTACK_ACTION", 0);
    std::vector<eng::Object*> arrows;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.name() == "FireArrow") arrows.push_back(&o);
    });
    ASSERT_EQ(arrows.size(), 3u);
    eng::Vec3 centre = hc->CenterHero->position();
    int above = 0, side = 0;
    for (eng::Object* a : arrows) {
        eng::Vec3 p = a->position();
        float dx = std::fabs(p.x - hero->position().x), dy = p.y - hero->position().y;
        above += dx >= 45 && dx <= 54 && dy >= 50 && dy <= 74;
        side += dx >= 55 && dx <= 64 && dy >= 18 && dy <= 22;
        // Aimed flat at his centre: its right axis points there, no mirror.
        eng::Vec3 to = centre - p;
        eng::Vec3 r = a->right();
        EXPECT_NEAR((r.x * to.y - r.y * to.x) / glm::length(to), 0, 1e-3f);
        EXPECT_GT(r.x * to.x + r.y * to.y, 0);
        EXPECT_NEAR(r.z, 0, 1e-4f);
        auto* m = a->get<ObjectMove>();
        EXPECT_FLOAT_EQ(m->speedX, 160);
        EXPECT_TRUE(m->Delay);
    }
    EXPECT_EQ(above, 2);
    EXPECT_EQ(side, 1);
    EXPECT_EQ(countLive("Flash"), 3);
    // They hang for a second, then fly.
    eng::Vec3 p0 = arrows[0]->position();
    step(50);
    EXPECT_NEAR(glm::length(arrows[0]->position() - p0), 0, 1e-3f);
    step(20);
    EXPECT_GT(glm::length(arrows[0]->position() - p0), 10);
}

TEST_F(NeithFight, OneHitFromAboveThreeQuartersToAQuarterPassesThreeStagesAndLeavesOneUltimate) {
    begin();
    float minBefore = boss->cooldownDurationMin;
    hitTo(0.2f);
    EXPECT_EQ(boss->stage, 4);
    EXPECT_NEAR(boss->cooldownDurationMin, minBefore - 0.6f, 1e-4f);
    EXPECT_TRUE(boss->spikesOn());
    EXPECT_TRUE(boss->ceilGunOn());
    // Only the 25 % ultimate is due; the skipped bands' ultimates never come.
    readyToChoose(80, 0);
    boss->cooldownDuration = 30;
    step(16);
    EXPECT_EQ(currentAttack(), N::kUltimate);
    EXPECT_FALSE(boss->ultimateUsed(0));
    EXPECT_FALSE(boss->ultimateUsed(1));
    EXPECT_TRUE(boss->ultimateUsed(2));
    boss->StopAction();
    readyToChoose(80, 0);
    boss->cooldownDuration = 30;
    step(60);
    EXPECT_EQ(currentAttack(), 0);
}

TEST_F(NeithFight, UltimateRisesGlidesRainsArrowsAndDropsNeverStaggeredButStunnable) {
    begin();
    hitTo(0.7f);
    readyToChoose(60, 0);
    step(16);
    ASSERT_EQ(currentAttack(), N::kUltimate);
    float y0 = bossObj->position().y;
    event("ATTACK_ACTION", 0);
    EXPECT_TRUE(boss->rising());
    EXPECT_FLOAT_EQ(rb->gravityScale, 0);
    EXPECT_EQ(played("JumpSound"), 1);
    step(30);
    EXPECT_NEAR(bossObj->position().y - y0, 60.0f * 30 / 60, 1.0f);
    event("ATTACK_ACTION", 1);
    float x0 = bx();
    event("ATTACK_ACTION", 2);
    step(12);
    EXPECT_NEAR(bx() - x0, 1.85f * 40 * 12 / 60, 0.5f);
    // Balance damage in the flight never staggers her.
    for (int i = 0; i < 4; ++i) swordHit(40);
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_TRUE(boss->gliding());
    event("ATTACK_ACTION", 3);
    for (int i = 0; i < 3; ++i) event("ATTACK_ACTION", 4);
    std::vector<eng::Object*> ult;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.name() == "UltArrow") ult.push_back(&o);
    });
    ASSERT_EQ(ult.size(), 3u);
    for (eng::Object* a : ult) {
        EXPECT_NEAR(a->position().y, bossObj->position().y + 7, 0.5f);
        EXPECT_LT(a->right().y, -0.3f);  // pointed down, between -158 and -22 degrees
    }
    EXPECT_EQ(played("MagicWhoosh"), 3);
    event("ATTACK_ACTION", 5);
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.8f);
    event("ATTACK_OFF");
    EXPECT_TRUE(boss->cooldown);

    // The next ultimate: a stun in its rise ends the flight with gravity back.
    hitTo(0.45f);
    readyToChoose(60, 0);
    step(16);
    ASSERT_EQ(currentAttack(), N::kUltimate);
    event("ATTACK_ACTION", 0);
    es->balance = 1;
    swordHit(50);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_FALSE(boss->rising());
    EXPECT_FLOAT_EQ(rb->gravityScale, 0.8f);
}

TEST_F(NeithFight, TrapsComeOnAtEightyFiveAndSixtyFiveAndTheGunsAreArmedOnlyThen) {
    begin();
    // Before her traps come on, the hero walks under a gun freely.
    heroUnderGun(0);
    EXPECT_EQ(countLive("GunBolt"), 0);
    EXPECT_FALSE(questLost->activeSelf());
    heroOut();

    hitTo(0.86f);
    EXPECT_FALSE(boss->spikesOn());
    hitTo(0.849f);
    EXPECT_TRUE(boss->spikesOn());
    for (eng::Object* s : spikes) EXPECT_TRUE(s->get<eng::Animator>()->enabled());
    for (eng::Object* g : guns) EXPECT_FALSE(g->get<eng::Animator>()->enabled());
    heroUnderGun(1);
    EXPECT_EQ(countLive("GunBolt"), 0);
    heroOut();

    hitTo(0.649f);
    EXPECT_TRUE(boss->ceilGunOn());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(guns[i]->get<eng::Animator>()->enabled());
        EXPECT_TRUE(gun(i).armed());
    }
    // Armed, a gun fires once at a hero walking in, fails the quest and waits for its clip.
    heroUnderGun(0);
    EXPECT_EQ(countLive("GunBolt"), 1);
    EXPECT_TRUE(guns[0]->get<eng::Animator>()->getBool("On"));
    EXPECT_TRUE(questLost->activeSelf());
    EXPECT_EQ(played("QuestFailedSound"), 1);
    heroOut();
    heroUnderGun(0);
    EXPECT_EQ(countLive("GunBolt"), 1) << "not re-armed yet";
    heroOut();
    gun(0).On();  // its shot clip's end
    EXPECT_FALSE(guns[0]->get<eng::Animator>()->getBool("On"));
    heroUnderGun(0);
    EXPECT_EQ(countLive("GunBolt"), 2);
    EXPECT_EQ(played("QuestFailedSound"), 1) << "a lost quest is lost once";
}

TEST_F(NeithFight, AHitStraightFromFullToDeathSwitchesNoTrap) {
    begin();
    es->health = 1;
    swordHit();
    EXPECT_TRUE(boss->Dead);
    EXPECT_FALSE(boss->spikesOn());
    EXPECT_FALSE(boss->ceilGunOn());
    for (eng::Object* s : spikes) EXPECT_FALSE(s->get<eng::Animator>()->enabled());
}

TEST_F(NeithFight, SpikesWaitRiseAndWaitAgainAndStopForGoodAtHerDeath) {
    begin();
    NeithSpikes& s = spike(0);
    hitTo(0.8f);
    EXPECT_FALSE(s.enabled());  // its machine's waiting clip switches it on
    s.On();
    EXPECT_TRUE(s.enabled());
    step(2);
    float wait = s.wait();
    EXPECT_GE(wait, 2);
    EXPECT_LE(wait, 3);
    seconds(wait - 0.1f);
    EXPECT_FALSE(s.isOn);
    seconds(0.2f);
    EXPECT_TRUE(s.isOn);
    EXPECT_TRUE(spikes[0]->get<eng::Animator>()->getBool("On"));
    seconds(5);
    EXPECT_TRUE(s.isOn) << "up until its clip ends";
    s.Off();
    EXPECT_FALSE(spikes[0]->get<eng::Animator>()->getBool("On"));
    seconds(s.wait() + 0.1f);
    EXPECT_TRUE(s.isOn);

    // Her death stops them: a spike on its way up sinks, and the waiting clip's On() no longer
    // brings the cycle back.
    es->health = 1;
    swordHit();
    ASSERT_TRUE(boss->Dead);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(spike(i).enabled());
        EXPECT_TRUE(spike(i).stopped());
    }
    EXPECT_FALSE(spikes[0]->get<eng::Animator>()->getBool("On"));
    s.Off();
    s.On();
    EXPECT_FALSE(s.enabled());
    seconds(6);
    EXPECT_FALSE(spikes[0]->get<eng::Animator>()->getBool("On"));
    // And the guns are quiet.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(gun(i).Active);
}

TEST_F(NeithFight, AGunThatIsNotActiveNeverFires) {
    begin();
    hitTo(0.6f);
    gun(1).Active = false;
    heroUnderGun(1);
    EXPECT_EQ(countLive("GunBolt"), 0);
    EXPECT_FALSE(questLost->activeSelf());
}

TEST_F(NeithFight, TheButtonIsPressedByMissilesButNotByScarabs) {
    begin();
    eng::Object& button = trap("Button", {0, kFloorY});
    button.get<eng::Animator>()->setEnabled(true);
    auto& box = button.add<eng::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {12, 2};
    auto& b = button.add<NeithButton>();
    auto& relay = button.add<playSoundEvent>();
    relay.hero = hero;
    relay.sound_2 = sound("ButtonUp");
    step();
    auto press = [&](eng::Object& by) {
        by.setPosition(eng::Vec2{0, kFloorY + 40});
        step();
        by.setPosition(eng::Vec2{0, kFloorY});
        step(2);
    };
    eng::Object& scar = triggerBox("ScarabHit", "EnemyDamage", {0, kFloorY + 40});
    scar.add<EnemyDamage>().Scarab = true;
    press(scar);
    EXPECT_FALSE(b.isOn);
    eng::Object& arrow = triggerBox("Arrow", "EnemyDamage", {0, kFloorY + 40});
    arrow.add<EnemyDamage>().missileType = EnemyDamage::MissileType::none;
    press(arrow);
    EXPECT_TRUE(b.isOn);
    EXPECT_TRUE(button.get<eng::Animator>()->getBool("On"));
    b.Off();
    EXPECT_FALSE(b.isOn);
    EXPECT_FALSE(button.get<eng::Animator>()->getBool("On"));
    EXPECT_EQ(played("ButtonUp"), 1);
}

TEST_F(NeithFight, TheBouncingArrowTurnsUpAndDownOncePerContactAndAWallEndsIt) {
    begin();
    readyToChoose(-60);  // facing left
    boss->ATTACK(N::kBounceArrow);
    event("ATTACK_ACTION", 0);
    eng::Object* a = findLive("BounceArrow");
    ASSERT_NE(a, nullptr);
    auto& b = *a->get<NeithBounceArrow>();
    EXPECT_TRUE(b.left);
    b.bounceSound = sound("Bounce");
    eng::Object& floor = triggerBox("FloorTouch", "Ground", {500, 500});
    eng::Collider& touch = *floor.get<eng::Collider>();
    b.onTriggerEnter(touch);  // flying down: turns up
    EXPECT_FALSE(b.down);
    EXPECT_NEAR(a->euler().y, 180, 0.01f);
    EXPECT_GT(a->right().y, 0.5f);
    EXPECT_LT(a->right().x, 0);
    b.onTriggerEnter(touch);  // inside the cool-down: nothing
    EXPECT_FALSE(b.down);
    EXPECT_EQ(played("Bounce"), 1);
    step(13);
    b.onTriggerEnter(touch);  // flying up: turns down
    EXPECT_TRUE(b.down);
    EXPECT_LT(a->right().y, -0.5f);
    EXPECT_EQ(played("Bounce"), 2);
    eng::Object& wall = triggerBox("Wall", "LeftWall", {500, 500});
    b.onTriggerEnter(*wall.get<eng::Collider>());
    step();
    EXPECT_EQ(findLive("BounceArrow"), nullptr);
}

TEST_F(NeithFight, AScarabLandsFacesTheHeroOnceAndRunsUnparriableUntilItsTimer) {
    begin();
    readyToChoose(40);
    boss->ATTACK(N::kScarabs);
    event("ATTACK_ACTION", 0);
    std::vector<eng::Object*> thrown;
    world->forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.name() == "Scarab") thrown.push_back(&o);
    });
    ASSERT_EQ(thrown.size(), 3u);
    int back = 0;
    for (eng::Object* s : thrown) {
        eng::Vec2 v = s->get<eng::Rigidbody2D>()->velocity();
        back += v.x < 0;
        EXPECT_GE(v.y, 40);
        EXPECT_LT(v.y, 110);
        EXPECT_EQ(s->get<Scarab>()->hero.get(), hero);
    }
    EXPECT_EQ(back, 1);

    eng::ObjectRef lost = thrown[1];  // this one never lands: the test world has no gravity
    eng::Object* s = thrown[0];
    auto& sc = *s->get<Scarab>();
    eng::Object* scar = sc.Scar.get();
    s->setPosition(eng::Vec2{-30, kFloorY});
    hero->setPosition(eng::Vec2{-80, kFloorY});  // to its left
    eng::Object& floor = triggerBox("FloorTouch", "Ground", {500, 500});
    sc.onTriggerEnter(*floor.get<eng::Collider>());
    EXPECT_TRUE(sc.Run);
    EXPECT_TRUE(scar->get<eng::Animator>()->getBool("Run"));
    EXPECT_TRUE(scar->get<eng::BoxCollider2D>()->enabled());
    EXPECT_FALSE(scar->get<EnemyDamage>()->CanParry);
    EXPECT_TRUE(s->get<ObjDestroy>()->TimerOn);
    EXPECT_NEAR(s->euler().y, 180, 0.01f);
    EXPECT_EQ(countLive("OnGroundSmoke"), 1);
    // It runs on along its first heading though the hero goes behind it.
    hero->setPosition(eng::Vec2{60, kFloorY});
    sc.onTriggerEnter(*floor.get<eng::Collider>());
    float x0 = scar->position().x;
    step(30);
    EXPECT_NEAR(scar->position().x - x0, -50.0f * 30 / 60, 0.3f);
    EXPECT_NEAR(s->euler().y, 180, 0.01f);
    eng::ObjectRef kept = s;
    seconds(4);
    EXPECT_FALSE(kept) << "its timer removes it";
    // One that never lands (thrown past the end of the floor) is gone after 4 s in the air.
    EXPECT_FALSE(lost) << "still falling";
}

TEST_F(NeithFight, QuestIsMetAtHerDeathUnlessAGunHasFired) {
    for (bool gunFired : {false, true}) {
        SCOPED_TRACE(gunFired ? "a gun fired" : "no gun fired");
        newWorld();
        build();
        begin();
        hitTo(0.6f);
        if (gunFired) {
            heroUnderGun(1);
            heroOut();
        }
        es->health = 1;
        swordHit();
        ASSERT_TRUE(boss->Dead);
        EXPECT_EQ(star->interactable, !gunFired);
        EXPECT_TRUE(ls->star_1);
        EXPECT_EQ(ls->star_4, !gunFired);
        EXPECT_FALSE(ls->timerOn);
        EXPECT_FALSE(camera->get<eng::AudioSource>()->enabled());
        // After her death a gun fires no more and fails nothing.
        heroUnderGun(0);
        EXPECT_EQ(countLive("GunBolt"), gunFired ? 1 : 0);
    }
}

TEST_F(NeithFight, HerDeathClearsHerShotsAndTheVictoryEndsTheLevel) {
    begin();
    readyToChoose(60);
    boss->ATTACK(N::kScarabs);
    event("ATTACK_ACTION", 0);
    boss->StopAction();
    boss->ATTACK(N::kFireArrows);
    event("ATTACK_ACTION", 1);
    EXPECT_EQ(boss->liveShots(), 7);
    es->health = 1;
    swordHit();
    step();
    EXPECT_EQ(boss->liveShots(), 0);
    EXPECT_EQ(countLive("Scarab") + countLive("FireArrow"), 0);
    EXPECT_TRUE(anim->getBool("Dead"));
    event("DEAD_DUST", 0);
    EXPECT_EQ(played("SlamSound"), 1);
    event("DEAD_VICTORY");
    EXPECT_TRUE(boss->Victory->activeSelf());
    event("DEAD_END");
    EXPECT_TRUE(hc->Victored);
    EXPECT_TRUE(hc->canvas->get<CanvasScript>()->EndLevel->activeSelf());
}

TEST_F(NeithFight, StaggerAndStunEndInAShotNowAndThenOrTheLoop) {
    begin();
    int shots = 0;
    for (int i = 0; i < 200; ++i) {
        heroAt(50);
        boss->stagger();
        event("DMG_TAKEN_END");
        if (currentAttack()) {
            EXPECT_TRUE(std::set<int>({1, 2, 3, 5}).count(currentAttack()));
            ++shots;
        } else {
            EXPECT_TRUE(boss->cooldown);
        }
        boss->StopAction();
    }
    EXPECT_NEAR(shots, 150, 25);
    // Beyond 55 it is always the loop, from a stun too.
    heroAt(56);
    es->balance = 0;
    boss->stun();
    es->stunned = true;
    event("STUNNED_END");
    EXPECT_TRUE(boss->cooldown);
    EXPECT_FLOAT_EQ(es->balance, es->maxBalance);
    EXPECT_FALSE(es->stunned);
    // An ultimate due comes first.
    hitTo(0.7f);
    heroAt(20);
    boss->stagger();
    event("DMG_TAKEN_END");
    EXPECT_EQ(currentAttack(), N::kUltimate);
}

}  // namespace
}  // namespace game::test
