/*
 * Builds a complete Anubis arena whenever an AnubisFixture is constructed, and again in a new
 * world on rebuild(). build() sets up the level and its edges first, then buildBoss() makes the
 * missile templates before the boss that refers to them, and finally the boss is handed to the
 * base fixture. Tests drive him through event(), read his state with currentAttack(), and find
 * what he has cast by template name with live(). The object pointers are reassigned by each build,
 * so tests should read them again after a rebuild.
 */
#pragma once
// A small stretch of the necropolis for Anubis, built in code: the floor, two edge triggers, the
// level object (the arena anchor) on the floor, a camera with music, the overlay with its quest
// line, and Anubis with his sensor, spawn point and templates whose copies the tests count. The
// skull templates carry the real splitting script; their clips are left to the tests, which
// call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/egyptian/anubis/anubis.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct AnubisFixture : BossLevelFixture {
    using A = AnubisCont;
    static constexpr float kFloorY = -100;
    static constexpr float kWallX = 250;

    eng::Object* bossObj = nullptr;
    A* boss = nullptr;
    eng::Rigidbody2D* rb = nullptr;

    AnubisFixture() { build(); }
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
        fightBoss = boss;
    }

    // A compound template `name`: `links` parts that LinkToObjects names, each a hitbox unless
    // listed in `plain`.
    eng::Object& compound(const std::string& name, int links, std::initializer_list<int> plain = {}) {
        eng::Object& t = templ(name);
        auto& l = t.add<LinkToObjects>();
        for (int i = 1; i <= links; ++i) {
            eng::Object& p = world->create(name + "_" + std::to_string(i), &t);
            bool hitbox = true;
            // A part stays a hitbox only if its number matches nothing in `plain`: three links
            // with {2, 3} give EnemyDamage to part 1 alone.
            for (int q : plain) hitbox = hitbox && q != i;
            if (hitbox) p.add<EnemyDamage>();
            // linkSlot returns a reference to the component's own field, so this assignment fills
            // the link itself.
            linkSlot(l, i) = &p;
        }
        return t;
    }
    // Maps a part number to its field, counting from 1, so `i` must lie within 1 to 13. The array
    // is local, but its pointers lead into `l`, so the returned reference outlives the call.
    static eng::ObjectRef& linkSlot(LinkToObjects& l, int i) {
        eng::ObjectRef* slots[] = {&l.Obj_1, &l.Obj_2, &l.Obj_3,  &l.Obj_4,  &l.Obj_5,
                                   &l.Obj_6, &l.Obj_7, &l.Obj_8,  &l.Obj_9,  &l.Obj_10,
                                   &l.Obj_11, &l.Obj_12, &l.Obj_13};
        return *slots[i - 1];
    }
    // A skull whose hitbox (Obj_1) carries the splitting script and a trigger.
    AnubisSkullScript& splitter(eng::Object& hitbox, bool medium) {
        auto& c = hitbox.add<eng::CircleCollider2D>();
        c.isTrigger = true;
        c.radius = 4;
        auto& s = hitbox.add<AnubisSkullScript>();
        s.Medium = medium;
        // Exactly one of the two kinds is set, so a single flag picks between them.
        s.Big = !medium;
        // These templates are taken as they stand now, so all three must exist before the first
        // call.
        s.SkullMissile = plainSkull;
        s.SkullMissile_2 = homingSkull;
        s.ExpMissile = explosion;
        // The hitbox must already have its EnemyDamage; compound() gives it to parts not listed as
        // plain, and the great skull adds it by hand.
        hitbox.get<EnemyDamage>()->MissileDestrSound = sound("SkullBurst");
        return s;
    }

    // Shared by all the splitters; buildBoss() fills them before anything else.
    eng::Object* plainSkull = nullptr;
    eng::Object* homingSkull = nullptr;
    eng::Object* explosion = nullptr;

    void buildBoss() {
        explosion = &templ("SkullBurst");
        explosion->add<EnemyDamage>();
        plainSkull = &compound("PlainSkull", 2, {2});
        homingSkull = &compound("HomingSkull", 2, {2});
        {
            eng::Object& hb = *homingSkull->get<LinkToObjects>()->Obj_1.get();
            auto& m = hb.add<GullveigMagicMissile>();
            // The missile script sits on the hitbox but steers part 2, the plain part whose
            // heading the tests measure.
            m.moveObject = homingSkull->get<LinkToObjects>()->Obj_2;
            m.speed = 60;
            m.speedRot = 2;
            splitter(hb, true);
        }

        bossObj = &world->create("Anubis");
        // He stays inactive until the end of buildBoss(), when his references, hitbox and sensor
        // are all in place.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {16, 40};
        // The box is 40 high and centred 20 up, so its bottom edge is at his position: -99.5, half
        // a unit above kFloorY.
        body.offset = {0, 20};
        auto& anim = bossObj->add<eng::Animator>();
        auto& params = anim.editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                              "Attack_Ult", "Grounding", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        // The one trigger among his parameters; the rest hold their values as bools or floats.
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 300, {0, kFloorY + 50});

        boss = &bossObj->add<A>();
        boss->speed = 30;
        boss->cooldownDurationMin = 1;
        // The back-off test scales this: 2 gives a wait of 2.5 after the ultimate (1.25 times) and
        // at most 1.25 after an ordinary back-off (divided by 1.6).
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->NeedParryProjectiles = 5;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {10, kFloorY + 30}, bossObj);
        eng::Object& staff = world->create("StaffHit", bossObj);
        staff.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&staff);

        eng::Object& small = compound("SmallSkull", 2, {2});
        small.get<LinkToObjects>()->Obj_1->get<EnemyDamage>()->MissileDestrEffect =
            &templ("SkullFlash");
        boss->SkullSmall = &small;
        eng::Object& medium = compound("MediumSkull", 1);
        splitter(*medium.get<LinkToObjects>()->Obj_1.get(), true);
        boss->SkullMedium = &medium;
        // Unlike the other skulls this one has no linked parts: damage and splitting script sit on
        // the root, where the tests fetch them.
        eng::Object& big = templ("GreatSkull");
        big.add<EnemyDamage>();
        splitter(big, false);
        boss->SkullBig = &big;
        eng::Object& erupt = compound("Eruption", 13);
        erupt.add<playSoundEvent>();
        boss->SkullAttack_2 = &erupt;
        boss->DoubleScythe = &compound("DoubleScythe", 4, {3, 4});
        boss->ScytheMini = &compound("MiniScythe", 3, {2, 3});
        boss->GroundDust = &templ("GroundDust");
        boss->attack_1_spawnSound = sound("CastSound");
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        bossSounds(*boss);
        groundSensor<AnubisGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    // Returns the first attack in the list that is on, or 0 when none is.
    int currentAttack() const {
        for (int n : {A::kJumpSkull, A::kEruption, A::kScythes, A::kSkullFan, A::kUltimate,
                      A::kLanding})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // Live copies of `name` (not templates).
    std::vector<eng::Object*> live(const std::string& name) const {
        std::vector<eng::Object*> out;
        world->forEachObject([&](eng::Object& o) {
            // The name must match exactly, so parts such as "PlainSkull_1" are not counted and a
            // compound copy appears once. Results keep the world's visiting order, and the small
            // scythe test takes the last one as the newest.
            if (!o.isTemplate() && !o.destroyed() && o.name() == name) out.push_back(&o);
        });
        return out;
    }
};

}  // namespace game::test
