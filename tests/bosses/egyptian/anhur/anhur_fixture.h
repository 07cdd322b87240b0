#pragma once
// A small stretch of dunes for Anhur, built in code: a floor, two edge triggers, the level
// object as the arena anchor with its quest-failed marker, a camera with music, the overlay with
// its quest line and end panel, and Anhur with his sensor, hitbox, nine spawn points and
// templates whose copies the tests count (the shuriken with its machine's "Speed" and its
// whirr). His machine has every parameter he writes; its clips are left to the tests, which
// call his events by name.
#include <cmath>
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/egyptian/anhur/anhur.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct AnhurFixture : BossLevelFixture {
    using A = AnhurCont;
    static constexpr float kFloorY = 0;
    static constexpr float kWallX = 200;

    eng::Object* bossObj = nullptr;
    A* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* hitbox = nullptr;

    AnhurFixture() { build(); }
    // A fresh world with the whole arena in it again (a table row that needs a new fight).
    void rebuild() {
        newWorld();
        build();
    }

    void build() {
        arena(kFloorY, 60, kWallX, 20);
        buildBoss();
    }

    void buildBoss() {
        const Body b = bossBody("Anhur", {10, 26},
                                {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                                 "Attack_5", "Attack_Ult", "Flip", "Grounding", "DmgTaken",
                                 "Stunned", "Dead"},
                                {"RunType", "Stage", "dType"});
        bossObj = b.obj;
        rb = b.rb;
        anim = b.anim;
        rb->gravityScale = 0.5f;

        bossIntake(*bossObj, 3000, 100, {0, 40});

        boss = &bossObj->add<A>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {8, kFloorY + 14}, bossObj);
        eng::ObjectRef* more[] = {&boss->SpawnPos_1, &boss->SpawnPos_2, &boss->SpawnPos_3,
                                  &boss->SpawnPos_4, &boss->SpawnPos_5, &boss->SpawnPos_6,
                                  &boss->SpawnPos_7, &boss->SpawnPos_8};
        for (int i = 0; i < 8; ++i)
            *more[i] = &point("SpawnPos_" + std::to_string(i + 1),
                              {-20.0f + 6 * static_cast<float>(i), kFloorY + 40}, bossObj);
        hitbox = &world->create("BladeHit", bossObj);
        hitbox->add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(hitbox);

        eng::Object& kunai = templ("Kunai");
        kunai.add<EnemyDamage>();
        boss->kunai = &kunai;
        eng::Object& triple = templ("KunaiTriple");
        triple.add<EnemyDamage>();
        boss->kunaiTriple = &triple;
        eng::Object& shuriken = templ("Shuriken");
        shuriken.add<EnemyDamage>();
        shuriken.add<eng::Animator>().editDefinition().params.push_back(
            {"Speed", eng::ParamKind::Float, 0});
        shuriken.add<PlaySoundCycle>();
        boss->suriken = &shuriken;
        boss->GroundDust = &templ("GroundDust");
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        bossSounds(*boss);
        groundSensor<AnhurGround>(*bossObj, 8);
        bossObj->setActive(true);
    }

    // Calls one of his handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    int currentAttack() const {
        for (int n : {A::kLunge, A::kLeapVolley, A::kLeapStrike, A::kShuriken, A::kKunaiFan,
                      A::kUltimate, A::kFlip, A::kLanding})
            if (boss->attacking(n)) return n;
        return 0;
    }
};

}  // namespace game::test
