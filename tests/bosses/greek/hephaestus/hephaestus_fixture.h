#pragma once
// A small forge for Hephaestus, built in code: a floor, two edge triggers 200 either side, the
// level object as the arena anchor at x 0, and Hephaestus with two hammer hitboxes, his
// hammer's point, the cranes' machine, the lit hammer's fire and the templates whose copies the
// tests count: two dusts (the first with its hitbox as Obj_1), a runner whose blast carries its
// hitbox as Obj_1, the fireball, lava, lava balls and the lava bulk, and the two weights with
// their missiles. His machine has every parameter he writes; its clips are left to the tests,
// which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/greek/hephaestus/hephaestus.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"
#include "hero/spell_damage.h"

namespace game::test {

struct HephaestusFixture : BossLevelFixture {
    using H = Hephaestus;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;

    eng::Object* bossObj = nullptr;
    H* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Animator* cranes = nullptr;
    eng::Object* fire = nullptr;  // one of the lit hammer's fires
    eng::Object* runnerT = nullptr;

    HephaestusFixture() { build(); }

    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-kEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kEdge, 30}, {20, 80});
        buildBoss();
    }

    // A template with a hitbox linked as its Obj_1.
    eng::Object& linked(const std::string& name) {
        eng::Object& t = templ(name);
        eng::Object& hit = world->create(name + "Hit", &t);
        hit.setTag("EnemyDamage");
        hit.add<EnemyDamage>().DamageOnRoll = true;
        t.add<LinkToObjects>().Obj_1 = &hit;
        return t;
    }
    eng::Object& missile(const std::string& name, bool heroSide) {
        eng::Object& t = templ(name);
        t.setTag(heroSide ? "Missile" : "EnemyDamage");
        t.add<eng::Rigidbody2D>().gravityScale = 0;
        if (heroSide)
            t.add<SpellDamage>().GefestWeight = true;
        else
            t.add<EnemyDamage>();
        return t;
    }
    eng::Object& weight(const std::string& name) {
        eng::Object& t = templ(name);
        auto& c = t.add<eng::BoxCollider2D>();
        c.isTrigger = true;
        c.size = {6, 6};
        auto& w = t.add<HephaestusWeight>();
        w.speed = 30;
        w.LifeTime = 6;
        w.WeightMissile = &missile("WeightMissile", true);
        w.WeightMissileEnemy = &missile("WeightMissileEnemy", false);
        w.spawnSound = sound("WeightStruck");
        return t;
    }

    void buildBoss() {
        bossObj = &world->create("Hephaestus");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{30, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {14, 32};
        body.offset = {0, 16};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_2_1", "Attack_3",
                              "Attack_4", "Attack_5", "Attack_6", "ToStage_2", "DmgTaken",
                              "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "dType"}) params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 100, {0, 40});

        boss = &bossObj->add<H>();
        boss->speed = 0;
        boss->rotateRight = true;
        boss->cooldownDurationMin = 1.5f;
        boss->cooldownDurationMax = 2.5f;
        boss->cooldownDurationMinus = 0.25f;
        boss->BalanceDamageToStagger = 60;
        boss->WeightSpawnTimeMin = 3;
        boss->WeightSpawnTimeMax = 5;
        tieToLevel(*boss);
        boss->SpawnPos = &point("SpawnPos", {42, kFloorY + 2}, bossObj);
        for (const char* n : {"SlamHit", "SideHit"}) {
            eng::Object& h = world->create(n, bossObj);
            h.setTag("EnemyDamage");
            auto& ed = h.add<EnemyDamage>();
            ed.Enemy = bossObj;
            ed.Gefest = bossObj;
            boss->hitboxes.push_back(&h);
        }
        boss->hummerDust_1 = &linked("Dust");
        boss->hummerDust_2 = &templ("DustHarmless");
        runnerT = &templ("Runner");
        runnerT->add<eng::BoxCollider2D>().isTrigger = true;
        auto& sp = runnerT->add<EnemyDamageSpawner>();
        sp.speed = 60;
        sp.SpawnCycle = 0.5f;
        sp.startSpawn = true;
        sp.rightDestr = true;
        sp.missile = &linked("Blast");
        boss->ExpSpawner = runnerT;
        boss->Fireball = &missile("Fireball", false);
        boss->lavaball = &linked("LavaBall");
        boss->lavaball->add<eng::Rigidbody2D>();
        boss->lavaBulk = &templ("LavaBulk");
        boss->lava = &templ("Lava");
        boss->lava->add<EnemyDamage>();

        fire = &world->create("HammerFire", bossObj);
        fire->setActive(false);
        boss->HummerFire_1 = fire;
        eng::Object& c = world->create("Cranes");
        cranes = &c.add<eng::Animator>();
        cranes->editDefinition().params.push_back({"Off", eng::ParamKind::Bool, 0});
        cranes->setEnabled(false);
        boss->Cranes = &c;

        boss->WeightFront = &weight("WeightFront");
        boss->WeightFrontSpawnPos = &point("FrontPoint", {-150, kFloorY + 24});
        boss->WeightBack = &weight("WeightBack");
        boss->WeightBackSpawnPos = &point("BackPoint", {150, kFloorY + 24});
        boss->WeightBackSpawnPos->setEuler({0, 180, 0});

        boss->HammerSlamSound = sound("HammerSlamSound");
        boss->JumpSound = sound("JumpSound");
        boss->spawnSound = sound("spawnSound");
        boss->lavaballSpawnSound = sound("lavaballSpawnSound");
        boss->lavaBulkSound = sound("lavaBulkSound");
        bossSounds(*boss);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    float bx() const { return bossObj->position().x; }
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, kFloorY}); }
    void begin() {
        step(2);
        boss->START_END();
    }
    // The boss in his loop at `x`, the hero `d` from him, the wait `timer` of a wait of 1 s.
    void readyToChoose(float x, float d, float timer) {
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{x, kFloorY + 0.5f});
        rb->setVelocity({0, 0});
        heroAt(d);
        boss->rot();
        boss->setRunType(H::kWalk);
        boss->cooldownDuration = 1;
        boss->cooldownTimer = timer;
        boss->cooldown = true;
    }
    int currentAttack() const {
        for (int n : {H::kSlam1, H::kSlam2, H::kGroundSlam, H::kFireball, H::kJumpSlam,
                      H::kLavaThrow, H::kDash, H::kToStage2})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // A hit by a struck weight through the real intake.
    void weightHit(float damage, float balance) {
        eng::Object& m = world->create("WeightMissileHit");
        m.setTag("Missile");
        es->dmgCd = false;
        es->missileDamage(m, damage, balance, false, true);
    }
    // Every copy of the weights now flying as missiles, hero's or enemy's.
    int weightsLive() const { return countLive("WeightFront") + countLive("WeightBack"); }
};

}  // namespace game::test
