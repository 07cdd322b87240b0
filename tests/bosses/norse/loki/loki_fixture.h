#pragma once
// A small cavern for Loki, built in code: a floor, solid walls tagged "LeftWall" and
// "RightWall" whose inner faces stand 150 either side, the edge triggers reaching from just
// inside them to well outside,
// the level object as the arena anchor, and Loki with his sensor, his wall trigger, four hitboxes
// and the templates whose copies the tests count: fireballs with bodies, a leap path whose point
// the tests move by hand, the fan's darts, an explosion, lava that ends by itself and a fire ring
// with its own "Stage". His machine has every parameter he writes; its clips are left to the
// tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/norse/loki/loki.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct LokiFixture : BossLevelFixture {
    using L = LokiCont;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;
    static constexpr float kWallX = 150;  // the walls' inner faces, either side
    static constexpr float kLavaLasts = 2;

    eng::Object* bossObj = nullptr;
    L* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* pathTmpl = nullptr;
    eng::Object* ringTmpl = nullptr;

    LokiFixture() { build(); }
    void rebuild() {
        newWorld();
        build();
    }

    void build() {
        arena(kFloorY, 60, kEdge, 110);
        wall("LeftWall", -kWallX - 10);
        wall("RightWall", kWallX + 10);
        buildBoss();
    }

    void wall(const char* tag, float x) {
        eng::Object& w = world->create(tag);
        w.setTag(tag);
        w.setPosition(eng::Vec2{x, 60});
        w.add<eng::Rigidbody2D>().bodyType = eng::BodyType::Static;
        w.add<eng::BoxCollider2D>().size = {20, 120};
    }

    eng::Object& harmful(const std::string& name) {
        eng::Object& o = templ(name);
        o.add<EnemyDamage>();
        return o;
    }
    // A compound template whose Obj_1 is a child `part`, with the damage on that part.
    eng::Object& compound(const std::string& name, const std::string& part, bool damage) {
        eng::Object& o = templ(name);
        eng::Object& p = world->create(part, &o);
        if (damage) p.add<EnemyDamage>();
        o.add<LinkToObjects>().Obj_1 = &p;
        return o;
    }

    void buildBoss() {
        const Body b = bossBody("Loki", {7, 18},
                                {"Idle", "Run", "Attack_1", "Attack_2", "Attack_2_1", "Attack_2_2",
                                 "Attack_2_3", "Attack_3", "Attack_4", "Attack_Ult", "Attack_Ult_1",
                                 "Attack_Ult_2", "BackJump", "Roll", "Roll_1", "DmgTaken",
                                 "Stunned", "Dead"},
                                {"RunType", "dType", "Stage", "Attack_3_Type"});
        bossObj = b.obj;
        rb = b.rb;
        anim = b.anim;
        auto& reach = bossObj->add<eng::BoxCollider2D>();  // his wall trigger
        reach.isTrigger = true;
        reach.size = {10, 24};
        reach.offset = {0, 12};

        bossIntake(*bossObj, 3400, 200, {0, 35});

        boss = &bossObj->add<L>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.15f;
        boss->BalanceDamageToStagger = 60;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {4, kFloorY + 8}, bossObj);
        for (const char* n : {"SlashHit", "RollHit", "DashBackHit", "RunHit"}) {
            eng::Object& h = world->create(n, bossObj);
            h.add<EnemyDamage>().Enemy = bossObj;
            boss->hitboxes.push_back(&h);
        }

        eng::Object& fireball = harmful("Fireball");
        fireball.add<eng::Rigidbody2D>().gravityScale = 0;
        boss->Fireball = &fireball;
        pathTmpl = &compound("LeapPath", "Point", false);
        boss->Att_2_MoveObj = pathTmpl;
        boss->Fireball_Att_3 = &harmful("FanBolt");
        boss->Exp = &compound("Explosion", "ExpHit", true);
        eng::Object& lava = harmful("Lava");
        auto& cools = lava.add<ObjDestroy>();
        cools.timeToDestroy = kLavaLasts;
        cools.TimerOn = true;
        boss->Lava = &lava;
        ringTmpl = &compound("FireRing", "RingHit", true);
        ringTmpl->add<eng::Animator>().editDefinition().params.push_back(
            {"Stage", eng::ParamKind::Float, 0});
        boss->FireRing = ringTmpl;

        boss->Attack_2_Charge = sound("Attack_2_Charge");
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        boss->ExpSound = sound("ExpSound");
        hc->WallDmgSmoke = &templ("WallDmgSmoke");
        hc->rollSound = sound("rollSound");
        hc->rollSound_1 = sound("rollSound_1");
        hc->rollSound_2 = sound("rollSound_2");
        bossSounds(*boss);
        groundSensor<LokiGround>(*bossObj, 5);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    // The attack (or phase) that runs, 0 for none.
    int currentAttack() const {
        for (int n : {L::kBlink, L::kLeap, L::kJump, L::kRing, L::kUltimate, L::kBackJump,
                      L::kRoll, L::kLeapDash, L::kCling, L::kLavaDash, L::kUltPass, L::kUltRun,
                      L::kLavaRoll})
            if (boss->attacking(n)) return n;
        return 0;
    }
    // The live leap path's point.
    eng::Object* pathPoint() const {
        return boss->pathAlive() ? linkedPart(boss->Att_2_Obj.get(), 1) : nullptr;
    }
    // Into stage `s` (2, 3 or 4) by a hit, standing still.
    void toStage(int s) {
        const float at[] = {1, 0.7f, 0.45f, 0.2f};
        hitTo(at[s - 1]);
        boss->StopAction();
    }
    // Off the floor at height `h` above it, the landing not yet met.
    void airborne(float h) {
        rb->teleport({bx(), kFloorY + h});
        rb->setVelocity({0, 0});
        boss->OnGround = false;
        step();
    }
    // Steps until `done` holds (at most `limit` s); true when it did.
    template <class F>
    bool until(F done, float limit = 3) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

}  // namespace game::test
