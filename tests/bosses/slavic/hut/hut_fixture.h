#pragma once
// A small swamp for the hut and the witch, built in code: a floor, two edge triggers, the level
// object, the overlay, the hut with its ground and wall sensors, hitboxes, spawn points, flask
// and dust templates whose copies the tests count, and the witch standing inactive beside it
// with her own bars. Both machines have every parameter their controllers write.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/slavic/hut/hut.h"
#include "bosses/slavic/hut/slime.h"
#include "bosses/slavic/hut/witch.h"
#include "combat/utility/landing_spawn.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct HutFixture : BossLevelFixture {
    static constexpr float kFloorY = 0;
    static constexpr float kHutHealth = 3000, kHutBalance = 100;
    static constexpr float kWitchHealth = 1200, kWitchBalance = 80;

    eng::Object* hutObj = nullptr;
    IzbaCont* hut = nullptr;
    eng::Animator* hutAnim = nullptr;
    eng::Object* witchObj = nullptr;
    BabaCont* witch = nullptr;
    EnemyStats* hutStats = nullptr;
    EnemyStats* witchStats = nullptr;
    eng::Object* houseFront = nullptr;
    eng::Object* teleportFx = nullptr;
    std::vector<eng::Object*> hitbox;

    HutFixture() {
        world->addService<eng::AnimationSystem>();
        buildLevel({80, kFloorY}, kFloorY, {0, kFloorY});
        ls->questFailed = nullptr;  // nothing fails the slime quest
        triggerBox("LeftEdge", "EnemyDecor_1", {-300, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {300, 30}, {20, 80});
        buildWitch();
        buildHut();
        fightBoss = hut;
        es = hutStats;
    }

    static void params(eng::Animator& a, std::initializer_list<const char*> bools,
                       std::initializer_list<const char*> floats,
                       std::initializer_list<const char*> triggers = {}) {
        auto& p = a.editDefinition().params;
        for (const char* b : bools) p.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : floats) p.push_back({f, eng::ParamKind::Float, 0});
        for (const char* t : triggers) p.push_back({t, eng::ParamKind::Trigger, 0});
    }

    // A compound template whose first linked object carries the damaging trigger (and, for a
    // slime flask, the landing spawner).
    eng::Object& compound(const std::string& name, bool slime = false) {
        eng::Object& d = templ(name);
        d.add<eng::Rigidbody2D>();
        eng::Object& hurt = world->create(name + "Hurt", &d);
        auto& box = hurt.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {8, 8};
        hurt.add<EnemyDamage>();
        if (slime) hurt.add<SkadiArrow>().Slime = true;
        d.add<LinkToObjects>().Obj_1 = &hurt;
        return d;
    }

    eng::Object& body(const std::string& name, float x, eng::Vec2 size) {
        eng::Object& o = world->create(name);
        o.setActive(false);
        o.setPosition(eng::Vec2{x, kFloorY + 0.5f});
        auto& rb = o.add<eng::Rigidbody2D>();
        rb.freezeRotation = true;
        auto& box = o.add<eng::BoxCollider2D>();
        box.size = size;
        box.offset = {0, size.y / 2};
        return o;
    }

    void buildWitch() {
        witchObj = &body("Witch", 0, {14, 30});
        auto& a = witchObj->add<eng::Animator>();
        params(a,
               {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "IzbaTP", "DmgTaken", "Stunned",
                "Dead"},
               {"RunType", "dType", "DeadType"}, {"DmgTaken_2"});
        witchStats = &bossIntake(*witchObj, kWitchHealth, kWitchBalance, {0, 50});
        witch = &witchObj->add<BabaCont>();
        witch->speed = 30;
        witch->BalanceDamageToStagger = 30;
        tieToLevel(*witch);
        witch->BroomExp = &templ("BroomExp");
        witch->BroomExp->add<EnemyDamage>();
        witch->FireColb = &compound("Fire");
        witch->PurpleColb = &templ("Purple");
        witch->PurpleColb->add<EnemyDamage>();
        witch->SlimeColb = &compound("SlimeFlask", true);
        teleportFx = &world->create("TeleportFx");
        teleportFx->setActive(false);
        witch->IzbaTeleportEffect = teleportFx;
        witch->IzbaTeleportSound = sound("IzbaTeleportSound");
        witch->BroomExpSound = sound("BroomExpSound");
        bossSounds(*witch);
        // Inactive until the hut brings her in (in the scene the hut puts her away itself).
    }

    void buildHut() {
        hutObj = &body("Hut", 0, {40, 50});
        hutAnim = &hutObj->add<eng::Animator>();
        params(*hutAnim,
               {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_3_1", "Attack_4",
                "BackJump", "Grounding", "Stunned"},
               {"RunType"});
        hutStats = &bossIntake(*hutObj, kHutHealth, kHutBalance, {0, 70});
        hut = &hutObj->add<IzbaCont>();
        hut->speed = 30;
        hut->cooldownDurationMin = 1;
        hut->cooldownDurationMax = 2;
        hut->TimeAttackMin = 3;
        hut->TimeAttackMax = 4;
        hut->NeedSlimeKills = 3;
        tieToLevel(*hut);
        witch->QuestCompleteStar = star;
        hut->Baba = witchObj;
        witch->Izba = hutObj;
        houseFront = &world->create("HouseFront");
        houseFront->setActive(false);
        hut->IzbaHouseFront = houseFront;
        hut->SpawnPos = &point("SpawnPos", {20, kFloorY}, hutObj);
        hut->colbSpawn = &point("ColbSpawn", {10, 40}, hutObj);
        for (int i = 0; i < 2; ++i) {
            eng::Object& h = world->create("Hitbox_" + std::to_string(i), hutObj);
            h.add<EnemyDamage>().Enemy = hutObj;
            hitbox.push_back(&h);
            hut->hitboxes.push_back(&h);
        }
        hut->FireColb = witch->FireColb;
        hut->PurpleColb = witch->PurpleColb;
        hut->SlimeColb = witch->SlimeColb;
        hut->Attack_1_Dust = &compound("SlamDust");
        hut->StunDust = &compound("StunDust");
        hut->StompMark = &templ("StompMark");
        hut->JumpSound = sound("JumpSound");
        hut->SlamSound = sound("SlamSound");
        bossSounds(*hut);
        hut->DmgTakenSound = {};  // the hut has no hit clip
        groundSensor<IzbaGround>(*hutObj, 10);
        hutObj->setActive(true);
    }

    // The hut's stun clip in its three events, as the clip calls them.
    void stunEvents() {
        call(*hut, "STUN_DUST");
        call(*hut, "DEAD_CHECK");
        call(*hut, "STUNNED_END");
    }
    // A hit that empties the hut's balance: it stuns.
    void breakHut() {
        es = hutStats;
        hutStats->balance = 1;
        swordHit(50);
    }
    // The witch in the fight, her entry clip over.
    void witchIn() {
        hutStats->health = hutStats->maxHealth / 3;
        hut->Stunned = true;
        call(*hut, "DEAD_CHECK");
        hut->Stunned = false;
        step(2);
        witch->START_END();
    }
    void killHut() {
        hutStats->health = 0;
        hut->Stunned = true;
        call(*hut, "DEAD_CHECK");
    }
    void killWitch() {
        es = witchStats;
        witchStats->health = 1;
        swordHit(0);
        es = hutStats;
    }
    int flasks() const { return countLive("Fire") + countLive("Purple") + countLive("SlimeFlask"); }
};

}  // namespace game::test
