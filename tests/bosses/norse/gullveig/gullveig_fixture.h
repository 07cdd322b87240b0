#pragma once
// A small cave for Gullveig, built in code: a floor, two edge triggers, the level object as the
// arena anchor and her arena's centre, her three casting points (fire at -140, poison at 0,
// lightning at 140), her spell templates (each with the parts she hands the hero to), and her
// five minions standing dormant (their controllers off) with their own intake. Her machine and
// theirs have every parameter written; the clips are left to the tests, which call the events
// by name.
#include <string>
#include <vector>

#include "../../boss_level_fixture.h"
#include "bosses/norse/gullveig/gullveig.h"
#include "bosses/norse/gullveig/gullveig_minion.h"
#include "bosses/norse/gullveig/gullveig_parts.h"
#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct GullveigFixture : BossLevelFixture {
    using G = GullveigController;
    using M = GullveigMinoinController;
    static constexpr float kFloorY = 0;

    eng::Object* bossObj = nullptr;
    G* boss = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    std::vector<eng::Object*> minions;  // fire, poison, poison 2, lightning, lightning 2
    std::vector<M*> mc;

    GullveigFixture() { build(); }

    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-200, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {200, 30}, {20, 80});
        buildMinions();
        buildBoss();
    }

    static void params(eng::Animator& a, std::initializer_list<const char*> bools,
                       std::initializer_list<const char*> floats) {
        auto& p = a.editDefinition().params;
        for (const char* b : bools) p.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : floats) p.push_back({f, eng::ParamKind::Float, 0});
        p.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});
    }

    // A missile template whose hitbox is reached through LinkToObjects.Obj_1 (her homing ones).
    eng::Object& linkedMissile(const std::string& name) {
        eng::Object& t = templ(name);
        t.add<EnemyDamage>().MissileDestrEffect = &templ(name + "Flash");
        t.add<LinkToObjects>().Obj_1 = &t;
        t.add<GullveigMagicMissile>().moveObject = &t;
        return t;
    }

    void buildBoss() {
        bossObj = &world->create("Gullveig");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{90, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {6, 18};
        body.offset = {0, 9};
        params(bossObj->add<eng::Animator>(),
               {"Idle", "Run", "Attack_1", "Dash", "Attack_8", "Attack_8_1", "DmgTaken",
                "Stunned", "Dead", "Intro"},
               {"AttackType", "RunType", "Stage", "dType"});
        bossIntake(*bossObj, 3000, 150, {0, 40});

        boss = &bossObj->add<G>();
        fightBoss = boss;
        boss->speed = 30;
        boss->speedDash = 150;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->rotateRight = false;
        tieToLevel(*boss);
        boss->centerOfArea = level;
        boss->fireballsSpawn = &point("FireSpawn", {-140, kFloorY + 24});
        boss->poisonBigSpawn = &point("PoisonSpawn", {0, kFloorY + 18});
        boss->lightningSpawn = &point("StormSpawn", {140, kFloorY + 32});
        boss->SpawnPos = &point("SpawnPos", {9, kFloorY + 22}, bossObj);
        boss->SpawnPos_2 = &point("SpawnPos_2", {0, kFloorY + 32}, bossObj);

        const char* groups[] = {"Fireballs1", "Fireballs2", "Fireballs3", "Fireballs4"};
        eng::ObjectRef* slots[] = {&boss->fireballs, &boss->fireballs_2, &boss->fireballs_3,
                                   &boss->fireballs_4};
        for (int i = 0; i < 4; ++i) {
            eng::Object& g = templ(groups[i]);
            auto& f = g.add<GullveigFireballs>();
            eng::Object& ball = world->create("Ball", &g);
            ball.add<EnemyDamage>();
            f.fireball_1 = &ball;
            *slots[i] = &g;
        }
        eng::Object& blob = templ("PoisonBig");
        blob.add<EnemyDamage>();
        blob.add<eng::Rigidbody2D>().gravityScale = 0;
        boss->poisonBig = &blob;
        eng::Object& drop = templ("PoisonDrop");
        drop.add<EnemyDamage>();
        drop.add<LinkToObjects>().Obj_1 = &drop;
        drop.add<eng::Rigidbody2D>().gravityScale = 0;
        boss->poisonSmall_1 = &drop;
        eng::Object& strike = templ("Lightning");
        auto& gl = strike.add<GullveigLightning>();
        eng::Object& bolt = world->create("Bolt", &strike);
        bolt.add<EnemyDamage>();
        gl.lghtning = &bolt;
        boss->lightning = &strike;
        eng::Object& rev = templ("Reverse");
        rev.add<EnemyDamage>().ReverseControl = true;
        boss->Reverse = &rev;
        boss->MagicMissile = &linkedMissile("Missile");
        boss->MagicMissile_2 = &linkedMissile("Missile2");
        eng::Object& trap = templ("Trap");
        trap.add<EnemyDamage>();
        boss->Trap = &trap;
        boss->DashBackTrail = &templ("TrailBack");
        boss->DashFrontTrail = &templ("TrailFront");
        boss->BoilerSpawnSound = sound("BoilerSpawnSound");
        boss->PoisonSpawnSound = sound("PoisonSpawnSound");
        boss->ReverseSpawn = sound("ReverseSpawn");
        boss->dashSound = sound("dashSound");
        boss->dashTrailSound = sound("dashTrailSound");
        bossSounds(*boss);
        eng::ObjectRef* ms[] = {&boss->fireMinion, &boss->PoisonMinion, &boss->PoisonMinion_2,
                                &boss->LightningMinion, &boss->LightningMinion_2};
        for (size_t i = 0; i < minions.size(); ++i) *ms[i] = minions[i];
        bossObj->setActive(true);
        for (M* m : mc) m->master = bossObj;
    }

    void buildMinions() {
        const int kinds[] = {M::kFire, M::kPoison, M::kPoison, M::kFighter, M::kFighter};
        const float xs[] = {-115, -24, 24, 115, 168};
        eng::Object& shot = templ("MinionShot");
        shot.add<EnemyDamage>();
        shot.add<eng::Rigidbody2D>().gravityScale = 0;
        for (int i = 0; i < 5; ++i) {
            eng::Object& o = world->create("Minion" + std::to_string(i + 1));
            o.setActive(false);
            o.setPosition(eng::Vec2{xs[i], kFloorY + 0.5f});
            o.add<eng::Rigidbody2D>().freezeRotation = true;
            auto& solid = o.add<eng::BoxCollider2D>();
            solid.size = {5, 10};
            solid.offset = {0, 5};
            params(o.add<eng::Animator>(),
                   {"Idle", "Run", "Attack_1", "BackJump", "DmgTaken", "Dead", "Stunned"},
                   {"MinionType", "AttackType", "RunType", "dType"});
            o.get<eng::Animator>()->editDefinition().params.push_back(
                {"Start", eng::ParamKind::Trigger, 0});
            auto& e = o.add<EnemyStats>();
            e.hero = hero;
            e.health = e.maxHealth = 400;
            e.balance = e.maxBalance = 100;
            M& m = o.add<M>();
            m.setEnabled(false);
            m.MinionType = kinds[i];
            m.speed = 28;
            m.cooldownDurationMin = 1;
            m.cooldownDurationMax = 2;
            m.BalanceDamageToStagger = 60;
            m.fireball = &shot;
            m.StartEffect = &templ("WakeBurst");
            m.DmgTakenSound = sound("MinionHit");
            minions.push_back(&o);
            mc.push_back(&m);
            o.setActive(true);
        }
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    EnemyStats& minionStats(int i) { return *minions[static_cast<size_t>(i)]->get<EnemyStats>(); }
    void killMinion(int i) {
        EnemyStats& e = minionStats(i);
        e.health = 0;
        mc[static_cast<size_t>(i)]->DMG(100, 0, false);
    }
    // A stage step as a hit gives it, with the boss then at `fraction` of her health.
    void stageTo(float fraction) { hitTo(fraction); }
    // Her road to the stage's spot: the dash the step asks for, its end, the teleport and its end.
    void toSpot() {
        boss->DMG_TAKEN_END();  // from the step's stagger, if any
        if (!boss->attacking(G::kDash)) boss->ATTACK(G::kDash);
        boss->ATTACK_OFF();  // the dash ends: the teleport clip
        event("ATTACK_8_TELEPORT");
        boss->ATTACK_OFF();  // the teleport ends: the spot's loop
    }
};

}  // namespace game::test
