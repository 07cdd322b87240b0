#pragma once
// A small crossroads built in code: a floor, two edge triggers, the level object, the camera
// with music, the overlay, and the trio: Alyosha standing, the dragon, Dobrynya and Ilya
// inactive until called, each with his hit intake and bars, hitboxes, sensor, spawn points
// and templates whose copies the tests count. Every machine has the parameters its
// controller writes; clips are fired by hand (`call`).
#include <string>
#include <vector>

#include "../../boss_level_fixture.h"
#include "bosses/slavic/bogatyrs/alyosha.h"
#include "bosses/slavic/bogatyrs/dobrynya.h"
#include "bosses/slavic/bogatyrs/ilya.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct BogatyrsFixture : BossLevelFixture {
    static constexpr float kFloorY = 0;
    static constexpr float kHealth = 2000, kBalance = 200;

    struct Body {
        eng::Object* obj = nullptr;
        EnemyStats* es = nullptr;
        eng::Animator* anim = nullptr;
        std::vector<eng::Object*> hitbox;
    };
    Body al, dob, ilya;
    AlyoshaCont* a = nullptr;
    DobrynyaCont* d = nullptr;
    IlyaCont* i = nullptr;
    eng::Object* dragonObj = nullptr;
    GorynychCont* dragon = nullptr;
    eng::Animator* dragonAnim = nullptr;

    BogatyrsFixture() { build(); }

    // The whole arena in the current world (a table's row calls newWorld() and this again).
    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({-60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-300, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {300, 30}, {20, 80});

        a = &body<AlyoshaCont>(al, "Alyosha", 60,
                               {"Attack_1", "Attack_1_1", "Attack_1_2", "Attack_2", "Attack_3",
                                "Attack_Ult"});
        d = &body<DobrynyaCont>(dob, "Dobrynya", -120, {"Attack", "Block", "Block_1"});
        dob.anim->editDefinition().params.push_back(
            {"AttackNumber", eng::ParamKind::Float, 0});
        dob.anim->editDefinition().params.push_back(
            {"AttackTrigger", eng::ParamKind::Trigger, 0});
        i = &body<IlyaCont>(ilya, "Ilya", 150, {"Attack_1", "Attack_2", "Attack_3"});

        dragonObj = &world->create("Gorynych");
        dragonObj->setActive(false);
        dragon = &dragonObj->add<GorynychCont>();
        dragon->Dobrynya = dob.obj;
        dragonAnim = &dragonObj->add<eng::Animator>();
        for (const char* t : {"Attack", "Attack_2"})
            dragonAnim->editDefinition().params.push_back({t, eng::ParamKind::Trigger, 0});
        dragonAnim->editDefinition().params.push_back({"Leave", eng::ParamKind::Bool, 0});

        a->Dobrynya = dob.obj;
        a->Ilya = ilya.obj;
        a->Gorynych = dragonObj;
        a->rotateRight = false;
        a->StunDust = &templ("StunDust");
        a->Blade = &damageTemplate("Blade");
        a->LightExp = &damageTemplate("LightExp");
        a->AttackSlam = &templ("AttackSlam");
        a->AttackSlamSound = sound("AttackSlamSound");
        a->BladeCast = sound("BladeCast");
        d->Alyosha = i->Alyosha = al.obj;
        d->StartDust = &world->create("DobrynyaDust");
        d->StartDust->setActive(false);
        eng::Object& ball = damageTemplate("Fireball");
        ball.add<eng::Rigidbody2D>().gravityScale = 0;
        d->Fireball = &ball;
        d->FireballSpawn = &point("FireballSpawn", {0, 20}, dob.obj);
        d->FireExp = &linkedTemplate("FireExp");
        d->FireExpSound = sound("FireExpSound");
        i->Spikes = &linkedTemplate("Spikes");
        i->Attack_2_Dust = &templ("SlamDust");
        i->Attack_2_DustBig = &linkedTemplate("Wave");
        i->StunDust = &templ("IlyaStunDust");
        i->AttackSlamSound = sound("IlyaSlam");
        al.obj->setActive(true);
    }

    // A template with an EnemyDamage on its root.
    eng::Object& damageTemplate(const std::string& name) {
        eng::Object& t = templ(name);
        t.add<EnemyDamage>();
        return t;
    }
    // A template whose first linked object carries the damaging trigger.
    eng::Object& linkedTemplate(const std::string& name) {
        eng::Object& t = templ(name);
        eng::Object& hurt = world->create(name + "Hurt", &t);
        auto& box = hurt.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {20, 10};
        hurt.add<EnemyDamage>();
        t.add<LinkToObjects>().Obj_1 = &hurt;
        return t;
    }

    template <class T>
    T& body(Body& b, const std::string& name, float x, std::vector<const char*> bools) {
        b.obj = &world->create(name);
        b.obj->setActive(false);
        b.obj->setPosition(eng::Vec2{x, kFloorY + 0.5f});
        auto& rb = b.obj->add<eng::Rigidbody2D>();
        rb.freezeRotation = true;
        auto& box = b.obj->add<eng::BoxCollider2D>();
        box.size = {14, 40};
        box.offset = {0, 20};
        b.anim = &b.obj->add<eng::Animator>();
        auto& params = b.anim->editDefinition().params;
        for (const char* p : {"Intro", "Idle", "Run", "DmgTaken", "Stunned", "Dead"})
            params.push_back({p, eng::ParamKind::Bool, 0});
        for (const char* p : bools) params.push_back({p, eng::ParamKind::Bool, 0});
        for (const char* p : {"RunType", "dType", "DeadType"})
            params.push_back({p, eng::ParamKind::Float, 0});
        for (const char* p : {"DmgTaken_2", "DeadRise"})
            params.push_back({p, eng::ParamKind::Trigger, 0});
        b.es = &bossIntake(*b.obj, kHealth, kBalance, {0, 60});
        T& c = b.obj->add<T>();
        c.speed = 40;
        c.cooldownDurationMin = 1;
        c.cooldownDurationMax = 2;
        c.BalanceDamageToStagger = 60;
        tieToLevel(c);
        c.Shadow = &world->create(name + "Shadow", b.obj);
        c.SpawnPos = &point(name + "Spawn", {x + 20, kFloorY}, b.obj);
        c.SlamSound = sound(name + "Slam");
        c.JumpSound = sound(name + "Jump");
        for (int k = 0; k < 4; ++k) {
            eng::Object& h = world->create(name + "Hit" + std::to_string(k), b.obj);
            h.add<EnemyDamage>().Enemy = b.obj;
            b.hitbox.push_back(&h);
            c.hitboxes.push_back(&h);
        }
        bossSounds(c);
        groundSensor<BossGround>(*b.obj, 10);
        return c;
    }

    // The intro skipped: Alyosha's fight is on and his loop runs.
    void beginFight() {
        fightBoss = a;
        step(2);
        a->START_END();
        a->cooldown = true;
    }
    // Dobrynya and Ilya in the fight, their entries done (calls and the dragon's event).
    void callAll() {
        a->callIn(true);
        dragon->StartDobrynya();
        step(2);
        d->START_END();
        i->START_END();
    }
    // A sword hit of `damage` (the intake's own sums) on a body, through its real intake.
    void hitOn(Body& b, float balance = kWeaponBalance) {
        weapon->get<WeaponScript>()->Balance = balance;
        hc->attack = true;
        b.es->dmgCd = false;
        b.es->damage(kWeaponDamage, balance, 1);
        hc->attack = false;
    }
    // Felled: a hit that empties his health.
    void fell(Body& b) {
        b.es->health = 1;
        hitOn(b, 0);
    }
    // The hero `dx` from a body, on the floor.
    void heroFrom(const Body& b, float dx) {
        hero->setPosition(eng::Vec2{b.obj->position().x + dx, kFloorY});
    }
    // The hero in the wind-up of a ground swing (its cut not yet live).
    void heroWindsUp(bool on = true) {
        hc->attack = on;
        hc->LockAnim = on;
        hc->attackSwipe = false;
    }
    bool trigger(const Body& b, const char* t) const { return b.anim->isTriggerSet(t); }
};

}  // namespace game::test
