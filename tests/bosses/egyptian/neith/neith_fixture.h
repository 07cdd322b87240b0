#pragma once
// A small tomb for Neith, built in code: a floor, two edge triggers, the level object as the
// arena anchor with its quest-failed marker, a camera with music, the overlay with its quest
// line and end panel, Neith with her spawn points and templates whose copies the tests count,
// three rows of spikes and two ceiling guns with their machines switched off, and a floor
// button. Her machine has every parameter she writes; its clips are left to the tests, which
// call her events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/egyptian/neith/neith.h"
#include "bosses/egyptian/neith/neith_arena.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct NeithFixture : BossLevelFixture {
    using N = NeithCont;
    static constexpr float kFloorY = 0;
    static constexpr float kWallX = 200;

    eng::Object* bossObj = nullptr;
    N* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* spikes[3] = {};
    eng::Object* guns[2] = {};
    eng::Object* heroBody = nullptr;  // the hero's body collider, tagged "Hero"

    NeithFixture() { build(); }

    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        heroBody = &triggerBox("HeroBody", "Hero", {60, kFloorY + 11}, {8, 22}, hero);
        triggerBox("LeftEdge", "EnemyDecor_1", {-kWallX, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kWallX, 30}, {20, 80});
        buildBoss();
    }

    // An object with a switched-off machine that has the bool "On".
    eng::Object& trap(const std::string& name, eng::Vec2 at) {
        eng::Object& o = world->create(name);
        o.setPosition(at);
        auto& a = o.add<eng::Animator>();
        a.editDefinition().params.push_back({"On", eng::ParamKind::Bool, 0});
        a.setEnabled(false);
        return o;
    }

    void buildBoss() {
        bossObj = &world->create("Neith");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        rb->gravityScale = 0.8f;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {8, 24};
        body.offset = {0, 12};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                              "Attack_5", "Attack_Ultimate", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Attack_5_Type", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 4000, 200, {0, 40});

        boss = &bossObj->add<N>();
        fightBoss = boss;
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->UltSpeed = 60;
        boss->rotateRight = true;
        tieToLevel(*boss);

        // Attack 1's row, aimed along +x from her bow; attack 2's arrows are copies of it.
        eng::Object& flash = templ("Flash");
        eng::Object& arrow = templ("FireArrow");
        arrow.add<EnemyDamage>().MissileDestrEffect = &flash;
        arrow.add<ObjectMove>().speedX = 100;
        boss->FireArrow = &arrow;
        eng::ObjectRef* row[] = {&boss->FireArrowSpawn_1, &boss->FireArrowSpawn_2,
                                 &boss->FireArrowSpawn_3, &boss->FireArrowSpawn_4,
                                 &boss->FireArrowSpawn_5};
        for (int i = 0; i < 5; ++i)
            *row[i] = &point("FireArrowSpawn_" + std::to_string(i + 1),
                             {8, kFloorY + 4 + 4.0f * static_cast<float>(i)}, bossObj);
        // The aim: its Obj_1 turned so that its right axis is the look-at's forward.
        eng::Object& aim = templ("LookAt");
        eng::Object& flat = world->create("Flat", &aim);
        flat.setLocalEuler({0, -90, 0});
        aim.add<LinkToObjects>().Obj_1 = &flat;
        boss->lookAt = &aim;

        eng::Object& scarab = templ("Scarab");
        auto& srb = scarab.add<eng::Rigidbody2D>();
        srb.gravityScale = 0;  // the tests land it by hand
        auto& sc = scarab.add<Scarab>();
        sc.speed = 50;
        scarab.add<ObjDestroy>().timeToDestroy = 4;
        eng::Object& scar = world->create("Scar", &scarab);
        scar.setTag("EnemyDamage");
        scar.add<EnemyDamage>().Scarab = true;
        scar.get<EnemyDamage>()->CanParry = true;
        auto& box = scar.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {5, 3};
        box.setEnabled(false);
        scar.add<eng::Animator>().editDefinition().params.push_back(
            {"Run", eng::ParamKind::Bool, 0});
        sc.Scar = &scar;
        scarab.add<LinkToObjects>().Obj_1 = &scar;
        boss->scarab = &scarab;
        boss->scarabSpawn = &point("ScarabSpawn", {6, kFloorY + 12}, bossObj);

        eng::Object& bounce = templ("BounceArrow");
        bounce.add<EnemyDamage>();
        bounce.add<NeithBounceArrow>().down = true;
        boss->BounceArrow = &bounce;
        boss->BounceArrowSpawn_1 = &point("BounceArrowSpawn_1", {8, kFloorY + 14}, bossObj);
        boss->BounceArrowSpawn_2 = &point("BounceArrowSpawn_2", {8, kFloorY + 16}, bossObj);
        boss->BounceArrowSpawn_3 = &point("BounceArrowSpawn_3", {8, kFloorY + 18}, bossObj);

        for (auto [name, ref] : {std::pair{"PoisonArrow", &boss->PoisonArrow},
                                 std::pair{"PoisonArrow_2", &boss->PoisonArrow_2}}) {
            eng::Object& p = templ(name);
            auto& links = p.add<LinkToObjects>();
            eng::ObjectRef* slots[] = {&links.Obj_1,  &links.Obj_2,  &links.Obj_3,  &links.Obj_4,
                                       &links.Obj_5,  &links.Obj_6,  &links.Obj_7,  &links.Obj_8,
                                       &links.Obj_9,  &links.Obj_10, &links.Obj_11, &links.Obj_12,
                                       &links.Obj_13};
            for (eng::ObjectRef* slot : slots) {
                eng::Object& puff = world->create("Puff", &p);
                puff.add<EnemyDamage>();
                *slot = &puff;
            }
            p.add<playSoundEvent>();
            *ref = &p;
        }
        boss->PoisonArrowSpawn = &point("PoisonArrowSpawn", {8, kFloorY + 12}, bossObj);
        eng::Object& ult = templ("UltArrow");
        ult.add<EnemyDamage>();
        boss->UltArrow = &ult;
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        boss->ArrowShotSound = sound("ArrowShotSound");
        boss->ArrowSpawnSound = sound("ArrowSpawnSound");
        boss->Attack_2_Spawn = sound("Attack_2_Spawn");
        bossSounds(*boss);

        // The hall's traps: spikes with their component off until their machine calls On(),
        // guns with a trigger reaching down to the floor under them and a missile to fire.
        for (int i = 0; i < 3; ++i) {
            spikes[i] = &trap("Spikes_" + std::to_string(i + 1),
                              {-100.0f + 100 * static_cast<float>(i), kFloorY});
            auto& s = spikes[i]->add<NeithSpikes>();
            s.minTime = 2;
            s.maxTime = 3;
            s.setEnabled(false);
        }
        boss->spikesGround_1 = spikes[0];
        boss->spikesGround_2 = spikes[1];
        boss->spikesGround_3 = spikes[2];
        eng::Object& bolt = templ("GunBolt");
        bolt.add<EnemyDamage>();
        for (int i = 0; i < 2; ++i) {
            guns[i] = &trap("Gun_" + std::to_string(i + 1),
                            {i == 0 ? -120.0f : 120.0f, kFloorY + 90});
            auto& zone = guns[i]->add<eng::BoxCollider2D>();
            zone.isTrigger = true;
            zone.size = {24, 40};
            zone.offset = {0, -70};
            guns[i]->add<NeithCeilGun>().neith = bossObj;
            auto& relay = guns[i]->add<playSoundEvent>();
            relay.hero = hero;
            relay.Missile = &bolt;
            relay.MissileSpawn = &point("Muzzle", {guns[i]->position().x, kFloorY + 86}, guns[i]);
        }
        boss->ceilGun_1 = guns[0];
        boss->ceilGun_2 = guns[1];
        bossObj->setActive(true);
    }

    // Calls one of her handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    int currentAttack() const {
        for (int n : {N::kFireArrows, N::kHangingArrows, N::kScarabs, N::kBounceArrow,
                      N::kPoisonArrow, N::kUltimate})
            if (boss->attacking(n)) return n;
        return 0;
    }
};

}  // namespace game::test
