#pragma once
// A small stretch of the hall of the scales for Ammit, built in code: the floor at the hall's
// height (the fountain and the rain keep world positions), two edge triggers, the level object
// with its quest-failed marker, a camera with music, the overlay with its quest line and end
// panel, and Ammit with its sensor, hitbox, spawn point and templates whose copies the tests
// count. Its machine has every parameter it writes; its clips are left to the tests, which call
// its events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/egyptian/ammit/ammit.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct AmmitFixture : BossLevelFixture {
    using A = AmmitCont;
    static constexpr float kFloorY = -200;
    static constexpr float kWallX = 200;

    eng::Object* bossObj = nullptr;
    A* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;

    AmmitFixture() { build(); }
    void rebuild() {
        newWorld();
        build();
    }

    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({-60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-kWallX, kFloorY + 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kWallX, kFloorY + 30}, {20, 80});
        buildBoss();
    }

    // A compound ball template: `links` balls, each a hitbox that LinkToObjects names.
    eng::Object& balls(const std::string& name, int links) {
        eng::Object& t = templ(name);
        auto& l = t.add<LinkToObjects>();
        eng::ObjectRef* slots[] = {&l.Obj_1, &l.Obj_2, &l.Obj_3, &l.Obj_4, &l.Obj_5,
                                   &l.Obj_6, &l.Obj_7, &l.Obj_8, &l.Obj_9, &l.Obj_10};
        for (int i = 0; i < links; ++i) {
            eng::Object& b = world->create(name + "Ball", &t);
            b.add<EnemyDamage>();
            *slots[i] = &b;
        }
        return t;
    }

    void buildBoss() {
        bossObj = &world->create("Ammit");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {30, 16};
        body.offset = {0, 8};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b :
             {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4", "Attack_5",
              "Attack_6", "Attack_Ult", "BackJump", "Grounding", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 4000, 300, {0, kFloorY + 40});

        boss = &bossObj->add<A>();
        fightBoss = boss;
        boss->speed = 30;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {20, kFloorY + 14}, bossObj);
        eng::Object& jaws = world->create("JawsHit", bossObj);
        jaws.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&jaws);

        boss->AmmitBalls = &balls("SlamBalls", 4);
        boss->AmmitBalls_2 = &balls("SpitBalls", 4);
        boss->AmmitBalls_3 = &balls("PoisonRing", 10);
        eng::Object& drop = templ("FountainBall");
        drop.add<EnemyDamage>();
        drop.add<eng::Rigidbody2D>().gravityScale = 0;  // they keep the velocity they were given
        boss->AmmitBalls_Gravity = &drop;
        boss->GroundDust = &templ("GroundDust");
        eng::Object& rain = templ("Rain");
        rain.add<playSoundEvent>();
        boss->AmmitUltBalls = &rain;
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        boss->BallSpawnSound = sound("BallSpawnSound");
        boss->BoilerSpawnSound = sound("BoilerSpawnSound");
        boss->PoisonSpawnSound = sound("PoisonSpawnSound");
        bossSounds(*boss);
        groundSensor<AmmitGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    int currentAttack() const {
        for (int n : {A::kLeapSlam, A::kBallBurst, A::kFountain, A::kDash, A::kPoisonBurst,
                      A::kLunge, A::kUltimate, A::kBackJump, A::kLanding})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // Every live copy of the rain gone, as when its clip ends.
    void rainEnds() {
        world->forEachObject([&](eng::Object& o) {
            if (!o.isTemplate() && !o.destroyed() && o.name() == "Rain") world->destroy(&o);
        });
        step();
    }
};

}  // namespace game::test
