#pragma once
// A small hall for the Valkyrie, built in code: a floor, two edge triggers, the level object as
// the arena anchor with its quest-failed marker, a camera with music, the overlay with its quest
// line and end panel, and the Valkyrie with her sensor, hitbox, spawn point, templates whose
// copies the tests count and the eight spears of her ultimates. Her machine has every parameter
// she writes; its clips are left to the tests, which call her events by name.
#include <cmath>
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/norse/valkyrie/valkyrie.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct ValkyrieFixture : BossLevelFixture {
    using V = ValkyrieCont;
    static constexpr float kFloorY = 0;

    eng::Object* bossObj = nullptr;
    V* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* hitbox = nullptr;
    std::vector<eng::Object*> ult;  // UltMissiles_1..8

    ValkyrieFixture() { build(); }
    // A fresh world with the whole hall in it again (a table row that needs a new fight).
    void rebuild() {
        ult.clear();
        newWorld();
        build();
    }

    void build() {
        arena(kFloorY, 60, 200, 20);
        buildBoss();
    }

    void buildBoss() {
        const Body b = bossBody("Valkyrie", {12, 30},
                                {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_3_1",
                                 "Attack_4", "Attack_Ult", "DmgTaken", "Stunned", "Dead"},
                                {"RunType", "AttackType", "Attack_3_2_Type", "dType"});
        bossObj = b.obj;
        rb = b.rb;
        anim = b.anim;
        rb->gravityScale = 0.5f;

        bossIntake(*bossObj, 3000, 100, {0, 40});

        boss = &bossObj->add<V>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {10, kFloorY + 20}, bossObj);
        hitbox = &world->create("SpearHit", bossObj);
        hitbox->add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(hitbox);

        eng::Object& missile = templ("Spear");
        missile.add<EnemyDamage>();
        boss->Missile = &missile;
        boss->MissileSpawnEffect = &templ("SpearFlash");
        boss->GroundDust = &templ("GroundDust");
        eng::ObjectRef* slots[] = {&boss->UltMissiles_1, &boss->UltMissiles_2, &boss->UltMissiles_3,
                                   &boss->UltMissiles_4, &boss->UltMissiles_5, &boss->UltMissiles_6,
                                   &boss->UltMissiles_7, &boss->UltMissiles_8};
        for (int i = 0; i < 8; ++i) {
            eng::Object& u = world->create("HallSpear_" + std::to_string(i + 1));
            u.setPosition(eng::Vec2{-150.0f + 40 * static_cast<float>(i), 150});
            u.add<EnemyDamage>();
            u.setActive(false);
            ult.push_back(&u);
            *slots[i] = &u;
        }
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        bossSounds(*boss);
        groundSensor<ValkyrieGround>(*bossObj, 8);
        bossObj->setActive(true);
    }

    // Calls one of her handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    int currentAttack() const {
        for (int n : {V::kLunge, V::kStab, V::kLeap, V::kMissile, V::kLanding, V::kUltimate})
            if (boss->attacking(n)) return n;
        return 0;
    }
    int liveSpears() const { return countLive("Spear"); }
    int ultOn(int from, int to) const {
        int n = 0;
        for (int i = from; i <= to; ++i) n += ult[static_cast<size_t>(i - 1)]->activeSelf();
        return n;
    }
};

}  // namespace game::test
