#pragma once
// A small fjord for Thor, built in code: a floor, two edge triggers 200 either side, the level
// object as the arena anchor, and Thor with his sensor, three hitboxes (the third the slam's),
// his hammer's point and the templates whose copies the tests count: a falling hammer that
// rings its balls where it lands, the strike, two dusts, an emitter that runs to the edges and
// the sweeping lightning. His machine has every parameter he writes; its clips are left to the
// tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/norse/thor/thor.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct ThorFixture : BossLevelFixture {
    using T = ThorCont;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;

    eng::Object* bossObj = nullptr;
    T* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* slamHitbox = nullptr;
    eng::Object* hammer = nullptr;   // the Hammer template
    eng::Object* spawner = nullptr;  // the ExpSpawner template
    eng::Object* ultTmpl = nullptr;  // the LightningUlt template

    ThorFixture() { build(); }
    void rebuild() {
        newWorld();
        build();
    }

    void build() {
        arena(kFloorY, 60, kEdge, 20);
        buildBoss();
    }

    eng::Object& moving(const std::string& name, float gravity) {
        eng::Object& o = templ(name);
        o.setTag("EnemyDamage");
        auto& b = o.add<eng::Rigidbody2D>();
        b.gravityScale = gravity;
        auto& c = o.add<eng::BoxCollider2D>();
        c.isTrigger = true;
        c.size = {6, 6};
        return o;
    }

    void buildBoss() {
        const Body b = bossBody("Thor", {14, 32},
                                {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                                 "Attack_5", "Attack_Ult", "DmgTaken", "Stunned", "Dead"},
                                {"RunType", "dType", "Stage"});
        bossObj = b.obj;
        rb = b.rb;
        anim = b.anim;

        bossIntake(*bossObj, 3000, 100, {0, 40});

        boss = &bossObj->add<T>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {12, kFloorY + 20}, bossObj);
        for (const char* n : {"LungeHit", "ThrowHit", "SlamHit"}) {
            eng::Object& h = world->create(n, bossObj);
            h.add<EnemyDamage>().Enemy = bossObj;
            boss->hitboxes.push_back(&h);
        }
        slamHitbox = boss->hitboxes[2].get();

        eng::Object& ball = templ("Lightball");
        ball.add<EnemyDamage>();
        hammer = &moving("Hammer", 1);
        auto& hed = hammer->add<EnemyDamage>();
        hed.missileType = EnemyDamage::MissileType::Destroy;
        hed.ThorLghtball = &ball;
        boss->Hammer = hammer;
        eng::Object& strikeT = templ("Strike");
        eng::Object& strikeHit = world->create("StrikeHit", &strikeT);
        strikeHit.add<EnemyDamage>();
        boss->ThorGroundLightningball = &strikeT;
        eng::Object& dust = templ("HammerDust");
        world->create("DustHit", &dust).add<EnemyDamage>();
        boss->HammerDust = &dust;
        boss->HammerDustNoHitbox = &templ("HammerDustNoHitbox");
        spawner = &moving("Emitter", 0);
        auto& sp = spawner->add<EnemyDamageSpawner>();
        sp.speed = 120;
        sp.SpawnCycle = 10;
        boss->ExpSpawner = spawner;

        ultTmpl = &templ("Sweep");
        auto& u = ultTmpl->add<ThorLightningUlt>();
        u.speed = 90;
        u.LifeTime = 4;
        for (const char* n : {"SweepHit_1", "SweepHit_2"}) {
            eng::Object& h = world->create(n, ultTmpl);
            h.add<EnemyDamage>();
            (n[9] == '1' ? u.hitbox_1 : u.hitbox_2) = &h;
        }
        for (const char* n : {"Bolt_1", "Bolt_2"}) {
            eng::Object& l = world->create(n, ultTmpl);
            l.add<eng::Animator>().editDefinition().params.push_back(
                {"Stop", eng::ParamKind::Bool, 0});
            u.Lightnings.push_back(&l);
        }
        boss->LightningUlt = ultTmpl;

        boss->SlamSound = sound("SlamSound");
        boss->HammerSlamSound = sound("HammerSlamSound");
        boss->ExpSound = sound("ExpSound");
        bossSounds(*boss);
        groundSensor<ThorGround>(*bossObj, 8);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    // A sword hit that does not count as a light attack (the tests of the quest make their own).
    void strongHit(float balance) {
        swordHit(balance);
        hc->strong = true;
    }
    int currentAttack() const {
        for (int n : {T::kLunge, T::kThrow, T::kStrike, T::kEmitters, T::kFan, T::kUltimate})
            if (boss->attacking(n)) return n;
        return 0;
    }
    ThorLightningUlt* sweep() const {
        return boss->LightningUltCurrent ? boss->LightningUltCurrent->get<ThorLightningUlt>()
                                         : nullptr;
    }
};

}  // namespace game::test
