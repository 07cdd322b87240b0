#pragma once
// A small gate of the dead for Garm, built in code: a floor, two edge triggers 200 either side,
// the level object as the arena anchor, the gate with its "Open" bool and its spawn point at the
// right, and Garm with his sensor, a lunge hitbox, his spawn points and the templates whose
// copies the tests count: the dash's trap, the cast missiles, the leap's bursts, the gate's
// missile, the seals and the smoke. His machine has every parameter he writes; its clips are
// left to the tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/norse/garm/garm.h"
#include "combat/utility/event_relays.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct GarmFixture : BossLevelFixture {
    using G = GarmController;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;

    eng::Object* bossObj = nullptr;
    G* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* gate = nullptr;
    eng::Animator* gateAnim = nullptr;

    GarmFixture() { build(); }

    void build() {
        arena(kFloorY, 60, kEdge, 20);
        gate = &world->create("Gate");
        gate->setPosition(eng::Vec2{kEdge + 20, kFloorY});
        gateAnim = &gate->add<eng::Animator>();
        gateAnim->editDefinition().params.push_back({"Open", eng::ParamKind::Bool, 0});
        buildBoss();
    }

    eng::Object& hazard(const std::string& name, float gravity = 0) {
        eng::Object& o = templ(name);
        o.setTag("EnemyDamage");
        auto& b = o.add<eng::Rigidbody2D>();
        b.gravityScale = gravity;
        auto& c = o.add<eng::BoxCollider2D>();
        c.isTrigger = true;
        c.size = {4, 4};
        o.add<EnemyDamage>();
        return o;
    }

    void buildBoss() {
        const Body b = bossBody("Garm", {24, 14},
                                {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                                 "Attack_5", "BackJump", "Grounding", "DmgTaken", "Stunned", "Dead"},
                                {"RunType", "dType", "Stage"});
        bossObj = b.obj;
        rb = b.rb;
        anim = b.anim;
        anim->editDefinition().params.push_back({"st", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 200, {0, 30});

        boss = &bossObj->add<G>();
        fightBoss = boss;
        boss->speed = 30;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->attack_2_SpawnCycle = 0.1f;
        boss->attack_5_SpawnCycle = 0.25f;
        boss->attack_5_Duration = 2;
        boss->NeedParryGateMissiles = 3;
        tieToLevel(*boss);
        boss->Gate = gate;
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {14, kFloorY + 8}, bossObj);
        boss->SpawnPos_2 = &point("SpawnPos_2", {-10, kFloorY + 1}, bossObj);
        boss->SpawnPos_3 = &point("SpawnPos_3", {10, kFloorY + 1}, bossObj);
        boss->SpawnPos_4 = &point("SpawnPos_4", {0, kFloorY + 1}, bossObj);
        boss->GateSpawnPos = &point("GateSpawnPos", {kEdge + 10, kFloorY + 6});
        eng::Object& bite = world->create("BiteHit", bossObj);
        bite.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&bite);

        eng::Object& trap = hazard("Trap");
        trap.add<playSoundEvent>();
        boss->attack_2_trap = &trap;
        boss->Attack_3_MissileRight = &hazard("CastRight");
        boss->Attack_3_MissileLeft = &hazard("CastLeft");
        boss->Attack_4_MissileUp = &hazard("BurstDown");
        boss->Attack_4_MissileAround = &hazard("BurstAround");
        boss->Attack_5_Missile = &hazard("GateMissile");
        boss->Attack_5_SealFront = &templ("SealFront");
        boss->Attack_5_SealBack = &templ("SealBack");
        boss->Attack_2_RdyEffect = &templ("RdyEffect");
        boss->OnGroundSmoke = &templ("Smoke");
        boss->StunnedDust = &templ("StunnedDust");
        boss->Attack_2_Rdy = sound("Attack_2_Rdy");
        boss->Attack_2_Cycle = sound("Attack_2_Cycle");
        boss->Attack_3_Cast = sound("Attack_3_Cast");
        boss->GateSpawnSound = sound("GateSpawnSound");
        boss->SlamSound = sound("SlamSound");
        boss->BackJumpSound = sound("BackJumpSound");
        boss->DeadSlamSound = sound("DeadSlamSound");
        bossSounds(*boss);
        groundSensor<GarmGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    int currentAttack() const {
        for (int n : {G::kLunge, G::kDash, G::kCast, G::kLeap, G::kGate})
            if (boss->attacking(n)) return n;
        return 0;
    }
    bool gateShown() const { return gateAnim->getBool("Open"); }
};

}  // namespace game::test
