/*
 * Builds the whole arena in the constructor, so a test starts with every object wired and goes on
 * by naming animation events and stepping the world. Skadi and the wolf each have their own damage
 * intake, and the inherited es pointer decides which of the two a hit lands on. It rests on Skadi
 * and moves to the wolf just for the length of hitWolf. The stage helpers build on each other:
 * passBar plays one change of bar, and toStage3 runs it twice before waking the wolf's loop.
 */
#pragma once
// A small snow forest for Skadi, built in code: a floor, two edge triggers 200 either side, the
// level object as the arena anchor, the ice platform with its "Destr" bool, Skadi with her
// sensor, spawn points, shot templates and the ice-missile template, and her wolf, inactive
// until her third bar, with its own intake, bars, sensor and breath. Both machines have every
// parameter their bodies write; the tests call their events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/norse/skadi/skadi.h"
#include "bosses/norse/skadi/skadi_wolf.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct SkadiFixture : BossLevelFixture {
    using S = SkadiCont;
    using W = SkadiWolf;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;

    // These pointers are borrowed from objects made in world, so they hold only as long as those
    // objects do.
    eng::Object* bossObj = nullptr;
    S* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* wolfObj = nullptr;
    W* wolf = nullptr;
    EnemyStats* wolfEs = nullptr;
    EnemyStats* skadiEs = nullptr;
    eng::Animator* wolfAnim = nullptr;
    eng::Object* platform = nullptr;
    eng::Animator* platformAnim = nullptr;

    SkadiFixture() { build(); }

    // Appends to the animator's definition and clears nothing, so a second call on the same
    // animator would list the two shared triggers twice.
    static void params(eng::Animator& a, std::initializer_list<const char*> bools,
                       std::initializer_list<const char*> floats) {
        auto& p = a.editDefinition().params;
        for (const char* b : bools) p.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : floats) p.push_back({f, eng::ParamKind::Float, 0});
        // Both machines need these two triggers, so they are added here and left out of the
        // callers' lists.
        p.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});
        p.push_back({"Start", eng::ParamKind::Trigger, 0});
    }

    // The order matters: the level comes first because the wolf takes level and star from it, and
    // the platform comes before Skadi, who is given its pointer.
    void build() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-kEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kEdge, 30}, {20, 80});
        platform = &world->create("IcePlatform");
        platform->setActive(false);
        platformAnim = &platform->add<eng::Animator>();
        platformAnim->editDefinition().params.push_back({"Destr", eng::ParamKind::Bool, 0});
        buildWolf();
        buildSkadi();
        // Skadi and the wolf point at each other, so these links have to wait until both exist.
        wolf->Skadi = bossObj;
        wolf->QuestCompleteStar = star;
        boss->Wolf = wolfObj;
        fightBoss = boss;
        // The hit helpers work through es, so a test that names no target strikes Skadi.
        es = skadiEs;
    }

    eng::Object& shot(const std::string& name) {
        eng::Object& o = templ(name);
        o.setTag("EnemyDamage");
        // With no gravity a shot keeps the line it was fired along instead of dropping to the
        // floor.
        o.add<eng::Rigidbody2D>().gravityScale = 0;
        auto& c = o.add<eng::BoxCollider2D>();
        c.isTrigger = true;
        c.size = {4, 1};
        o.add<EnemyDamage>();
        return o;
    }

    // The timer, the shard's collider and its movement all start switched off, so a fresh copy
    // neither hurts, flies nor expires until they are enabled.
    eng::Object& iceMissile() {
        eng::Object& copy = templ("IceMissile");
        copy.add<ObjDestroy>().setEnabled(false);
        copy.get<ObjDestroy>()->TimerOn = true;
        copy.get<ObjDestroy>()->timeToDestroy = 5;
        eng::Object& aim = world->create("Aim", &copy);
        eng::Object& turn = world->create("Turn", &aim);
        // Turn is a child of Aim, so this quarter turn is added to whatever rotation Aim is given.
        turn.setLocalEuler({0, -90, 0});
        eng::Object& shard = world->create("Shard", &copy);
        shard.add<EnemyDamage>();
        auto& c = shard.add<eng::CircleCollider2D>();
        c.isTrigger = true;
        c.setEnabled(false);
        auto& move = shard.add<ObjectMove>();
        move.speedX = 120;
        move.setEnabled(false);
        auto& h = copy.add<SkadiIceMissile>();
        h.missile = &shard;
        h.lookAtObj = &aim;
        h.transformRotation = &turn;
        return copy;
    }

    void buildSkadi() {
        bossObj = &world->create("Skadi");
        // She stays inactive until the last line of this method, so nothing on her runs while her
        // fields are still half filled.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {10, 30};
        // Half the height of 30, which puts the bottom of the box at the object's own position,
        // 0.5 above the floor at the start.
        body.offset = {0, 15};
        anim = &bossObj->add<eng::Animator>();
        params(*anim,
               {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4", "Attack_5",
                "Attack_6", "Ultimate", "ToStage_2", "ToStage_3", "Grounding", "DmgTaken",
                "Stunned", "Dead"},
               {"RunType", "Stage", "DeadType", "dType"});
        skadiEs = &bossIntake(*bossObj, 1500, 200, {0, 40});
        boss = &bossObj->add<S>();
        boss->speed = 30;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->BalanceDamageToStagger = 60;
        // A cycle of 0.25 in a duration of 2.5 leaves room for ten cycles.
        boss->ultArrowCycle = 0.25f;
        boss->ultArrowDuration = 2.5f;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {0, kFloorY + 1}, bossObj);
        boss->Arrow_1_Spawn = &point("ArrowSpawn", {8, kFloorY + 20}, bossObj);
        boss->Arrow_1 = &shot("Arrow");
        eng::Object& triple = templ("Triple");
        auto& link = triple.add<LinkToObjects>();
        // Passes 0, 1 and 2 fill Obj_1, Obj_2 and Obj_3. Each arrow has its own EnemyDamage, so
        // one can be changed without touching the other two.
        for (int i = 0; i < 3; ++i) {
            eng::Object& a = world->create("TripleArrow", &triple);
            a.add<EnemyDamage>();
            (i == 0 ? link.Obj_1 : i == 1 ? link.Obj_2 : link.Obj_3) = &a;
        }
        boss->Arrow_Triple = &triple;
        boss->Arrow_Ult = &templ("UltShot");
        boss->Arrow_2 = &shot("RainArrow");
        boss->Arrow_3 = &shot("JumpArrow");
        boss->IceMissile = &iceMissile();
        boss->StunDust = &templ("StunDust");
        boss->StepDust = &templ("StepDust");
        boss->StepEffect = &templ("StepEffect");
        boss->IcePlatform = platform;
        boss->SlamSound = sound("SlamSound");
        boss->ArrowShot = sound("ArrowShot");
        boss->JumpSound = sound("JumpSound");
        boss->DeadSlamSound = sound("DeadSlamSound");
        boss->BloodSound = sound("BloodSound");
        eng::Object& bow = world->create("BowHit", bossObj);
        bow.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&bow);
        bossSounds(*boss);
        groundSensor<SkadiGround>(*bossObj, 6);
        bossObj->setActive(true);
    }

    void buildWolf() {
        wolfObj = &world->create("Wolf");
        // Unlike Skadi, the wolf is not switched on at the end of its build; it has to be woken
        // during the fight.
        wolfObj->setActive(false);
        wolfObj->setPosition(eng::Vec2{-100, kFloorY + 0.5f});
        auto& wrb = wolfObj->add<eng::Rigidbody2D>();
        wrb.freezeRotation = true;
        auto& body = wolfObj->add<eng::BoxCollider2D>();
        body.size = {24, 14};
        body.offset = {0, 7};
        wolfAnim = &wolfObj->add<eng::Animator>();
        params(*wolfAnim,
               {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "BackJump", "Grounding",
                "DmgTaken", "Stunned", "Dead"},
               {"RunType", "DeadType", "dType"});
        wolfEs = &bossIntake(*wolfObj, 1000, 150, {-100, 30});
        wolf = &wolfObj->add<W>();
        wolf->speed = 30;
        // Set by hand from the start, not reached by losing health.
        wolf->stage = 3;
        wolf->cooldownDurationMin = 1;
        wolf->cooldownDurationMax = 2;
        wolf->cooldownDurationMinus = 0.3f;
        wolf->BalanceDamageToStagger = 60;
        wolf->LvlScript = level;
        // A banner of its own, so a test can tell the wolf's victory from Skadi's.
        wolf->Victory = &world->create("WolfBanner");
        wolf->Victory->setActive(false);
        wolf->Shadow = &world->create("WolfShadow", wolfObj);
        // Points are given in world coordinates. With the wolf at -100 and a body 24 wide, -88 is
        // its right edge (-100 + 12), and the feet at -110 lie 10 to the left. Move the wolf's
        // start and these must move too.
        wolf->SpawnPos = &point("WolfMouth", {-88, kFloorY + 8}, wolfObj);
        wolf->SpawnPos_2 = &point("WolfFeet", {-110, kFloorY + 1}, wolfObj);
        wolf->WolfBreath = &shot("Breath");
        wolf->StartDust = &templ("WolfDust");
        wolf->StunnedDust = &templ("WolfStunDust");
        wolf->BreathSound = sound("BreathSound");
        wolf->BackJumpSound = sound("BackJumpSound");
        wolf->SlamSound = sound("WolfSlam");
        wolf->DeadSlamSound = sound("WolfDeadSlam");
        wolf->BloodSound = sound("WolfBlood");
        eng::Object& bite = world->create("BiteHit", wolfObj);
        bite.add<EnemyDamage>().Enemy = wolfObj;
        wolf->hitboxes.push_back(&bite);
        bossSounds(*wolf);
        groundSensor<SkadiWolfGround>(*wolfObj, 10);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    void wolfEvent(const std::string& name, int arg = -1) { call(*wolf, name, arg); }
    // Returns the first number in the list that is under way, or 0 for none. The two stage changes
    // count as attacks, so the result is not 0 while one plays.
    int currentAttack() const {
        for (int n : {S::kArrow, S::kTriple, S::kJumpShot, S::kVolley, S::kDash, S::kStep,
                      S::kUltimate, S::kToStage2, S::kToStage3})
            if (boss->attacking(n)) return n;
        return 0;
    }
    int wolfAttack() const {
        for (int n : {W::kLunge, W::kBreath, W::kSlam})
            if (wolf->attacking(n)) return n;
        return 0;
    }
    // A sword hit on the wolf through its own intake.
    void hitWolf(float balance = kWeaponBalance) {
        // swordHit strikes whatever es names. Without the restore below, later hits meant for
        // Skadi would land on the wolf.
        es = wolfEs;
        swordHit(balance);
        es = skadiEs;
    }
    // Her bar emptied and its change played to its end: the next bar under way.
    void passBar() {
        hitTo(0);
        step();
        // The flag tells which change is playing: the first call sends 10 for the move to stage 2,
        // the second sends 1 for stage 3. There is no third change to pass.
        event("ATTACK_ACTION", boss->ToStage_2 ? 10 : 1);
        step(2);
        event("ATTACK_OFF");
        step();
    }
    // Stage 3 with the wolf woken and both in their loops.
    void toStage3() {
        begin();
        passBar();
        passBar();
        // Called after the second change, because the wolf is asleep until her third bar.
        wolf->START_END();
        step();
    }
};

}  // namespace game::test
