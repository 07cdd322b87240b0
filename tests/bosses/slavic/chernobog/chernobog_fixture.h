#pragma once
// A small bald mountain for Chernobog, built in code: a floor, two edge triggers 200 either
// side of the level object (the arena anchor), and Chernobog with his sensor, two hitboxes, his
// spawn point and the templates whose copies the tests count: a voiced ray, a darkball that
// flies, a wave with two damaging parts, a ring linked to its damaging part, an emitter that
// runs to the edges, the teleport's effect and the slam's dust. His machine has every parameter
// he writes; its clips are left to the tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/slavic/chernobog/chernobog.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct ChernobogFixture : BossLevelFixture {
    using C = ChernobogCont;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;
    static constexpr float kBallSpeed = 100;

    eng::Object* bossObj = nullptr;
    C* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* spawner = nullptr;  // the DarkExpSpawner template

    ChernobogFixture() { build(); }
    void rebuild(eng::Vec2 anchor = {0, kFloorY}) {
        newWorld();
        build(anchor);
    }

    void build(eng::Vec2 anchor = {0, kFloorY}) {
        world->addService<eng::AnimationSystem>();
        buildLevel({anchor.x + 60, kFloorY}, kFloorY, anchor);
        triggerBox("LeftEdge", "EnemyDecor_1", {anchor.x - kEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {anchor.x + kEdge, 30}, {20, 80});
        buildBoss(anchor.x);
    }

    eng::Object& damaging(const std::string& name, eng::Object* parent) {
        eng::Object& o = world->create(name, parent);
        o.add<EnemyDamage>();
        return o;
    }

    void buildBoss(float x) {
        bossObj = &world->create("Chernobog");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{x, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {14, 34};
        body.offset = {0, 17};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                              "Attack_5", "Attack_5_1", "Attack_6", "Attack_Ult", "DmgTaken",
                              "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Att_3_Type", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 100, {0, 40});

        boss = &bossObj->add<C>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {x + 10, kFloorY + 20}, bossObj);
        for (const char* n : {"StrikeHit", "DashHit"}) {
            eng::Object& h = damaging(n, bossObj);
            h.get<EnemyDamage>()->Enemy = bossObj;
            boss->hitboxes.push_back(&h);
        }

        eng::Object& ray = templ("Ray");
        ray.add<EnemyDamage>();
        auto& voice = ray.add<playSoundEvent>();
        voice.sound = sound("RaySound");
        voice.sound_2 = sound("RaySound_2");
        voice.sound_3 = sound("RaySound_3");
        boss->DarkRay = &ray;
        eng::Object& ball = templ("Darkball");
        ball.add<EnemyDamage>();
        ball.add<ObjectMove>().speedX = kBallSpeed;
        boss->Darkball = &ball;
        eng::Object& wave = templ("Wave");
        wave.setActive(false);
        damaging("WaveHit_1", &wave);
        damaging("WaveHit_2", &wave);
        boss->DarkballWave = &wave;
        eng::Object& ring = templ("Ring");
        ring.add<LinkToObjects>().Obj_1 = &damaging("RingHit", &ring);
        boss->DarkRing = &ring;
        spawner = &templ("Emitter");
        spawner->setTag("EnemyDamage");
        spawner->add<eng::Rigidbody2D>().gravityScale = 0;
        auto& c = spawner->add<eng::BoxCollider2D>();
        c.isTrigger = true;
        c.size = {6, 6};
        auto& sp = spawner->add<EnemyDamageSpawner>();
        sp.speed = 120;
        sp.SpawnCycle = 10;
        boss->DarkExpSpawner = spawner;
        boss->DarkTeleportEffect = &templ("TeleportEffect");
        boss->DarkTeleportEffect->add<playSoundEvent>();
        boss->GroundDust = &templ("GroundDust");

        boss->SlamSound = sound("SlamSound");
        boss->ExpSound = sound("ExpSound");
        boss->UltSwordHit = sound("UltSwordHit");
        hc->GreatSwordWhooshStrong = sound("GreatSwordWhooshStrong");
        bossSounds(*boss);
        groundSensor<ChernobogGround>(*bossObj, 8);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    // A sword hit from the air, which leaves the quest standing.
    void jumpHit(float balance) {
        swordHit(balance);
        hc->attack = false;
        hc->attackJump = true;
    }
    int currentAttack() const {
        for (int n : {C::kRays, C::kFan, C::kTeleport, C::kWave, C::kLeap, C::kRing, C::kSlam,
                      C::kUltimate})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // Live copies named `name`, each visited.
    template <class F>
    void eachLive(const std::string& name, F f) {
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && o.activeInHierarchy() && o.name() == name)
                f(o);
        });
    }
};

}  // namespace game::test
