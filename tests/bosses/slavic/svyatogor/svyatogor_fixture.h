#pragma once
// A small arena for the giant, built in code: a floor, two edge triggers, the level object as
// the arena anchor, a camera with music, the overlay with its quest line and end panel, and
// Svyatogor with his sensor, hitboxes, spawn points, props, effect sets and templates whose
// copies the tests count. His machine has every parameter he writes; `withClips()` adds a state
// per attack whose clip fires his events at set times.
#include <cmath>
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/slavic/svyatogor/svyatogor.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct SvyatogorFixture : BossLevelFixture {
    static constexpr float kFloorY = 0;

    eng::Object* bossObj = nullptr;
    Svyatogor* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* shadow = nullptr;
    std::vector<eng::Object*> hitbox;  // the three hitboxes, each with an EnemyDamage
    std::vector<eng::Object*>
        props;  // r_wall_Collider, ColliderAngle, Treeback, TreeFront, GroundCheck

    SvyatogorFixture() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {-20, kFloorY});
        ls->questFailed = nullptr;  // his quest has no failure
        edge("LeftEdge", "EnemyDecor_1", -300);
        edge("RightEdge", "EnemyDecor_2", 300);
        for (float x : {-330.0f, 330.0f}) {
            eng::Object& wall = world->create(x < 0 ? "LeftWall" : "RightWall");
            wall.setPosition(eng::Vec2{x, 100});
            wall.add<eng::BoxCollider2D>().size = {20, 220};
        }

        buildBoss();
    }

    void edge(const std::string& name, const std::string& tag, float x) {
        triggerBox(name, tag, {x, 30}, {20, 80});
    }

    // A compound dust: its first linked object carries the damaging trigger.
    eng::Object& dustTemplate(const std::string& name) {
        eng::Object& d = templ(name);
        eng::Object& hurt = world->create(name + "Hurt", &d);
        auto& box = hurt.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {40, 10};
        hurt.add<EnemyDamage>();
        d.add<LinkToObjects>().Obj_1 = &hurt;
        return d;
    }
    eng::Object& damageTemplate(const std::string& name) {
        eng::Object& t = templ(name);
        t.add<EnemyDamage>();
        return t;
    }

    void buildBoss() {
        bossObj = &world->create("Svyatogor");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        rb->drag = 2;  // his lunges' pushes die out
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {30, 60};
        body.offset = {0, 30};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b :
             {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4", "Attack_5",
              "Attack_5_1", "Attack_6", "Attack_6_1", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        params.push_back({"RunType", eng::ParamKind::Float, 0});
        params.push_back({"dType", eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 100, {0, 70});

        boss = &bossObj->add<Svyatogor>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.25f;
        boss->rotateRight = true;
        tieToLevel(*boss);
        shadow = &world->create("Shadow", bossObj);
        boss->Shadow = shadow;
        boss->SpawnPos = &point("SpawnPos", {25, kFloorY}, bossObj);
        boss->SpawnPos_2 = &point("SpawnPos_2", {45, kFloorY}, bossObj);
        for (int i = 0; i < 3; ++i) {
            eng::Object& h = world->create("Hitbox_" + std::to_string(i), bossObj);
            h.add<EnemyDamage>().Enemy = bossObj;
            hitbox.push_back(&h);
            boss->hitboxes.push_back(&h);
        }
        for (const char* n :
             {"RightWallCollider", "ColliderAngle", "Treeback", "TreeFront", "GroundCheck"}) {
            eng::Object& p = world->create(n);
            props.push_back(&p);
        }
        props[0]->setActive(false);
        props[2]->setActive(false);
        props[4]->setActive(false);
        boss->r_wall_Collider = props[0];
        boss->ColliderAngle = props[1];
        boss->Treeback = props[2];
        boss->TreeFront = props[3];
        boss->GroundCheck = props[4];
        boss->Hp_50_Effects = &world->create("Hp50Effects");
        boss->Hp_30_Effects = &world->create("Hp30Effects");
        boss->Hp_50_Effects->setActive(false);
        boss->Hp_30_Effects->setActive(false);

        boss->Dust = &dustTemplate("Dust");
        boss->DustBig = &dustTemplate("DustBig");
        boss->WindExp = &damageTemplate("WindExp");
        boss->WindBladeRight = &damageTemplate("WindBladeRight");
        boss->WindBladeLeft = &damageTemplate("WindBladeLeft");
        eng::Object& trap = damageTemplate("WindTrap");
        trap.add<playSoundEvent>().sound = sound("TrapHiss");
        boss->WindTrap = &trap;

        for (auto [field, name] : {std::pair{&boss->SlamSound, "SlamSound"},
                                   {&boss->SlamBigSound, "SlamBigSound"},
                                   {&boss->ExpSpawn, "ExpSpawn"},
                                   {&boss->WindBladeSpawn, "WindBladeSpawn"},
                                   {&boss->WindDelay, "WindDelay"},
                                   {&boss->JumpSound, "JumpSound"}})
            *field = sound(name);
        bossSounds(*boss);
        groundSensor<SvyatogorGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    // A state per attack bool, listed before the run and the idle; each plays a clip of 1 s
    // that fires `events` (name, argument or -1 for none, time).
    struct Ev {
        const char* name;
        int arg;
        float at;
    };
    void clip(const std::string& param, std::vector<Ev> events, float length = 1) {
        auto& def = anim->editDefinition();
        eng::AnimatorDef::Clip c;
        c.name = "clip_" + param;
        c.length = length;
        for (const Ev& e : events) {
            eng::AnimatorDef::Event ev;
            ev.at = e.at;
            ev.name = e.name;
            ev.hasArg = e.arg >= 0;
            if (ev.hasArg) ev.argText = std::to_string(e.arg);
            c.events.push_back(ev);
        }
        def.clips.push_back(c);
        eng::AnimatorDef::State s;
        s.clip = c.name;
        s.when.push_back({param, -1, eng::AnimatorDef::Condition::Op::IsSet, 0, {}});
        def.states.push_back(s);
    }
    void idleClip() {
        auto& def = anim->editDefinition();
        eng::AnimatorDef::Clip c;
        c.name = "idle";
        c.length = 1;
        c.loop = true;
        def.clips.push_back(c);
        eng::AnimatorDef::State s;
        s.clip = "idle";
        def.states.push_back(s);
    }

    // Calls one of his handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    float bx() const { return bossObj->position().x; }
    // The hero `dx` from the boss along x, on the floor.
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, kFloorY}); }
    // Steps, keeping the hero `dx` from the boss, until `until` holds (or `ticks` pass).
    template <class F>
    int holdHero(float dx, int ticks, F until) {
        for (int i = 1; i <= ticks; ++i) {
            heroAt(dx);
            step();
            if (until()) return i;
        }
        return -1;
    }
    // The fight under way: the walk-in skipped, the loop on.
    void begin() {
        step();
        boss->START_END();
    }
    bool attacking(int n) const {
        static const char* names[] = {"",         "Attack_1", "Attack_2",   "Attack_3",  "Attack_4",
                                      "Attack_5", "Attack_6", "Attack_5_1", "Attack_6_1"};
        return anim->getBool(names[n]);
    }
    int currentAttack() const {
        for (int n = 1; n <= 8; ++n)
            if (attacking(n)) return n;
        return 0;
    }
    // Takes away every copy his attacks left (the arena stays small between trials).
    void clearSpawns() {
        std::vector<eng::Object*> gone;
        world->forEachObject([&](eng::Object& o) {
            if (o.destroyed() || o.isTemplate() || o.parent()) return;
            for (const char* n : {"Dust", "DustBig", "WindExp", "WindTrap", "WindBladeRight",
                                  "WindBladeLeft", "OnGroundSmoke"})
                if (o.name() == n) gone.push_back(&o);
        });
        for (eng::Object* o : gone) world->destroy(o);
    }
    // Live copies of a dust whose damaging part is switched on.
    int hurtingDusts(const std::string& name) const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (o.destroyed() || o.isTemplate() || o.name() != name + "Hurt") return;
            if (auto* c = o.get<eng::Collider>(); c && c->enabled()) ++n;
        });
        return n;
    }
};

}  // namespace game::test
