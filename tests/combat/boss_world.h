#pragma once
// A boss of the tests' own on the skeleton, in a real world: a body with a rigid body, an
// animation machine with the skeleton's parameters, its EnemyStats with bars, and the hero
// with his camera point. `Boss` derives from BossController.
#include "combat_fixture.h"

namespace game::test {

template <class Boss>
struct BossWorld : CombatFixture {
    eng::Object* bossObj = nullptr;
    Boss* boss = nullptr;
    EnemyStats* es = nullptr;
    eng::Animator* anim = nullptr;

    void SetUp() override {
        types.add<Boss, BossController>("Boss");
        makeHero({10, 0});
        hc->CenterHero = &point("Centre", {10, 11}, hero);
        bossObj = &world->create("Boss");
        bossObj->setActive(false);
        auto& rb = bossObj->add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_Ult",
                              "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* t : {"DmgTaken_2", "DeadRise"})
            params.push_back({t, eng::ParamKind::Trigger, 0});
        for (const char* f : {"dType", "RunType"}) params.push_back({f, eng::ParamKind::Float, 0});
        es = &bossObj->add<EnemyStats>();
        es->hero = hero;
        es->health = es->maxHealth = 1000;
        es->balance = es->maxBalance = 100;
        es->HealthBar = widget<eng::Slider>("BossHealth");
        es->HealthBarBack = widget<eng::Slider>("BossHealthBack");
        es->BalanceBar = widget<eng::Slider>("BossBalance");
        es->BalanceBarBack = widget<eng::Slider>("BossBalanceBack");
        es->BalanceBreakParent = &point("BreakAnchor", {0, 30});
        boss = &bossObj->add<Boss>();
        boss->speed = 30;
        boss->cooldownDurationMin = boss->cooldownDurationMax = 1;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 50;
        boss->introPan = false;
        bossObj->setActive(true);
        step();
    }

    void moveHero(float x) { hero->setPosition(eng::Vec2{x, 0}); }
    // A sword hit through the real intake (the hero mid-swing), as a contact would start it.
    void swordHit(float balance = kWeaponBalance) {
        weapon->get<WeaponScript>()->Balance = balance;
        hc->attack = true;
        es->dmgCd = false;
        es->damage(kWeaponDamage, balance, 1);
    }
    float seconds(float s) {
        int n = static_cast<int>(s * 60 + 0.5f);
        step(n);
        return static_cast<float>(n) / 60;
    }
};

}  // namespace game::test
