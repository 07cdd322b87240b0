/*
 * Sets up one boss fight in a bare world and gives tests the handles to drive it. The constructor
 * runs build(), which lays out the level and then hands over to buildBoss() for the scenery, the
 * boss and the templates he copies. Tests then put him in a state to choose, step the world, and
 * fire his animation events through event(), since no clip fires them here. A test that wants a
 * second fight calls newWorld() and then build(), which points every member at the new objects.
 */
#pragma once
// A small pyramid top for Ra, built in code: the floor, two edge triggers, the level object (the
// arena anchor) with its quest marker, a camera with music, the overlay, the great light and a
// platform group whose machines wait off, the marker under the hero, and Ra with his sensor,
// hitbox, spawn point and templates whose copies the tests count. The hover carrier's linked
// point stands kHover above where it is made, and it lasts kCarrierLife. His machine has every parameter he writes; the
// clips are left to the tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/egyptian/ra/ra.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct RaFixture : BossLevelFixture {
    using A = RaController;
    static constexpr float kFloorY = -100;
    static constexpr float kWallX = 200;
    // Added to the height at which the carrier is made: he starts at kFloorY + 0.5, so the hover
    // the tests expect is -100 + 0.5 + 60 = -39.5.
    static constexpr float kHover = 60;
    static constexpr float kCarrierLife = 3;  // s

    // These point into the world last filled by build(); after newWorld() they must not be used
    // until build() has run again.
    eng::Object* bossObj = nullptr;
    A* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* light = nullptr;
    eng::Object* platforms = nullptr;
    eng::Object* platformCollider = nullptr;
    eng::Object* marker = nullptr;

    RaFixture() { build(); }

    // Meant to run once per world: the service and every object are added anew, so a second call
    // without newWorld() would double them.
    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({-60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-kWallX, kFloorY + 30}, {20, 200});
        triggerBox("RightEdge", "EnemyDecor_2", {kWallX, kFloorY + 30}, {20, 200});
        buildBoss();
    }

    // A template whose LinkToObjects names `links` children, each a hitbox.
    eng::Object& linked(const std::string& name, int links, float dy = 0) {
        // `links` may be at most 14, the number of slots below; a larger count would write past
        // the array. Slots beyond `links` are left as they were. Each part sits `dy` above its
        // parent, so the carrier's single part, made with kHover, rides 60 over the carrier
        // itself.
        eng::Object& t = templ(name);
        auto& l = t.add<LinkToObjects>();
        eng::ObjectRef* slots[] = {&l.Obj_1,  &l.Obj_2,  &l.Obj_3,  &l.Obj_4,  &l.Obj_5,
                                   &l.Obj_6,  &l.Obj_7,  &l.Obj_8,  &l.Obj_9,  &l.Obj_10,
                                   &l.Obj_11, &l.Obj_12, &l.Obj_13, &l.Obj_14};
        for (int i = 0; i < links; ++i) {
            eng::Object& b = world->create(name + "Part", &t);
            b.setLocalPosition({0, dy, 0});
            b.add<EnemyDamage>();
            *slots[i] = &b;
        }
        return t;
    }

    // The parameter is declared so that the boss has something to set, and the machine is off both
    // now and at its start, so a test that finds it enabled knows that one of his events woke it.
    eng::Animator& sleepingMachine(eng::Object& o, const char* param) {
        auto& a = o.add<eng::Animator>();
        a.editDefinition().params.push_back({param, eng::ParamKind::Bool, 0});
        a.startEnabled = false;
        a.setEnabled(false);
        return a;
    }

    void buildBoss() {
        light = &world->create("BigLight");
        light->setPosition(eng::Vec2{0, kFloorY + 100});
        sleepingMachine(*light, "Stop");
        platforms = &world->create("Platforms");
        sleepingMachine(*platforms, "Collapse");
        platformCollider = &world->create("Platform_1", platforms);
        platformCollider->add<eng::BoxCollider2D>().setEnabled(false);
        marker = &world->create("HeroMarker");
        marker->setActive(false);

        bossObj = &world->create("Ra");
        // He stays inactive while his components, fields and templates are filled in, and is
        // switched on only near the end of this function.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {14, 30};
        // Half the height of 30, which puts his origin at his feet; by() can therefore be compared
        // with kFloorY directly.
        body.offset = {0, 15};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b :
             {"Idle", "Run", "Attack_1", "Attack_2", "Attack_2_1", "Attack_3", "Attack_4",
              "Attack_5", "Attack_6", "Attack_Ult", "ToFly", "ToGround", "Grounding", "BackDash",
              "DmgTaken", "Stunned", "Dead", "ToStage_2"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "AttackType", "Fly", "dType", "Stage"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 300, {0, kFloorY + 40});

        boss = &bossObj->add<A>();
        boss->speed = 30;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->BalanceDamageToStagger = 60;
        // Equal bounds leave nothing to chance: the tests count on a budget of exactly 3 on foot
        // and 2 in flight.
        boss->minGroundAttacks = boss->maxGroundAttacks = 3;
        boss->minFlyAttacks = boss->maxFlyAttacks = 2;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {6, kFloorY + 24}, bossObj);
        eng::Object& staff = world->create("StaffHit", bossObj);
        staff.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&staff);

        eng::Object& carrier = linked("Carrier", 1, kHover);
        auto& lifetime = carrier.add<ObjDestroy>();
        lifetime.timeToDestroy = kCarrierLife;
        lifetime.TimerOn = true;
        boss->FlyObjPrefab = &carrier;
        // The tests find and count copies by these template names, so renaming one here means
        // changing the tests too.
        boss->RaLightball = &linked("VolleyBall", 1);
        boss->RaGroundingExp = &templ("SlamBlast");
        boss->RaLightExps = &linked("BlastRow", 14);
        boss->LightRays = &linked("Ray", 1);
        boss->LightRays->add<playSoundEvent>().sound = sound("RaySound");
        boss->BallsTyphoon = &linked("Typhoon", 8);
        // All three variants share one name, so a count of live "GreatRay" objects does not tell
        // them apart.
        boss->LightRays_2 = &linked("GreatRay", 9);
        boss->LightRays_2_1 = &linked("GreatRay", 9);
        boss->LightRays_2_2 = &linked("GreatRay", 9);
        eng::Object& aimed = linked("AimedBall", 1);
        aimed.add<LookAtMissile>();
        boss->RaLightball_2 = &aimed;
        eng::Object& sun = linked("Sun", 1);
        // The homing part goes on the linked child, not on the sun's root; tests reach it through
        // Obj_1 in the same way.
        auto& homing = sun.get<LinkToObjects>()->Obj_1->add<RaLightballUlt>();
        homing.speed = 60;
        homing.RangeToExp = 4;
        homing.expSound_1 = sound("SunBurst");
        boss->RaLightball_Ult = &sun;
        boss->BackDashEffect = &templ("DashTrail");
        boss->Attack_4_CastSound = sound("CastSound");
        boss->SlamSound = sound("SlamSound");
        boss->LightExpSound = sound("LightExpSound");
        boss->BackDashSound = sound("BackDashSound");
        boss->BigLight = light;
        boss->Platform = platforms;
        boss->Platform_1 = platformCollider;
        boss->heroPosSt_2 = marker;
        bossSounds(*boss);
        groundSensor<RaGround>(*bossObj, 8);
        bossObj->setActive(true);
        fightBoss = boss;
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    float by() const { return bossObj->position().y; }
    // Returns the first listed action that is running, or 0 when none is. An action missing from
    // this list also reads as 0, so a new one has to be added here or the tests will take him for
    // idle.
    int currentAttack() const {
        for (int n : {A::kRays, A::kStrafe, A::kTyphoons, A::kBigRay, A::kFan, A::kCollapse,
                      A::kUltimate, A::kTakeOff, A::kDescend, A::kBackDash, A::kSlam,
                      A::kStrafeEnd})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // Takes off through the real take-off: its event, then its end.
    void takeOff() {
        // Three attacks used out of three: with the budget spent and the hero near, taking off is
        // his only choice on foot. In flight a spent budget would make him descend, so call this
        // only while he is grounded.
        boss->setBudget(3, 3);
        readyToChoose(20);
        step();
        // A failed ASSERT leaves only this helper, not the test that called it, so a test that
        // depends on the flight should check Fly itself.
        ASSERT_TRUE(boss->attacking(A::kTakeOff));
        event("ATTACK_ACTION", 0);
        step();
        event("ATTACK_OFF");
    }
    // A sword hit that empties his health.
    void kill() { hitTo(0); }
};

}  // namespace game::test
