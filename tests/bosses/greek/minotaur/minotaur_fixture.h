/*
 * Sets up a small two-level arena with a boss in it, then gives a test short helpers to drive the
 * fight and read it back. The constructor makes the floors, walls, platforms and spikes first and
 * the boss last, because his controller is handed pointers to them. From there begin() starts the
 * fight, event() plays the part of his clips, and until() moves time on. Fixture and controller
 * refer to the same bridge, platforms and spikes, so what he does to them can be read through the
 * fixture's own pointers.
 */
#pragma once
// A small labyrinth bridge for the Minotaur, built in code: the bridge (a floor that its test
// takes away as its collapse would) over the lower level's floor, the arena walls spanning both,
// the two upper and two lower platforms with their switched-off machines, the floor spikes, and
// the Minotaur with his sensor, five axe hitboxes and the templates whose copies the tests
// count. His machine has every parameter he writes; his clips are the tests' own calls of his
// events.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/greek/minotaur/minotaur.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct MinotaurFixture : BossLevelFixture {
    static constexpr float kBridgeY = 0, kLowerY = -100;
    static constexpr float kLeftWall = -200, kRightWall = 200;
    static constexpr float kBotPlatX = 80;

    eng::Object* bossObj = nullptr;
    MinotaurController* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* bridge = nullptr;
    eng::Object* topLeft = nullptr;
    eng::Object* topRight = nullptr;
    eng::Object* botLeft = nullptr;
    eng::Object* botRight = nullptr;
    eng::Animator* spikes = nullptr;
    std::vector<eng::Object*> axe;  // his hitboxes, 0..4

    MinotaurFixture() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kBridgeY}, kLowerY, {0, kBridgeY});
        hc->WallDmgSmoke = &templ("WallDmgSmoke");
        hc->SneakLockSmoke_1 = &templ("SneakLockSmoke_1");
        hc->BalanceBreakSound = sound("BalanceBreakSound");
        bridge = &world->create("Bridge");
        bridge->setTag("Ground");
        // The box is 10 high and centred 5 below kBridgeY, so its top face lies exactly at
        // kBridgeY. Its width of 400 reaches from kLeftWall to kRightWall; change those and this
        // size must follow.
        bridge->setPosition(eng::Vec2{0, kBridgeY - 5});
        bridge->add<eng::BoxCollider2D>().size = {400, 10};
        machine(*bridge);
        // Centred at -40 and 200 high, each wall runs from -140 to 60, past the lower floor at
        // -100 and above the bridge at 0. At 20 wide, the inner faces stand at -190 and 190.
        triggerBox("LeftWall", "EnemyDecor_1", {kLeftWall, -40}, {20, 200});
        triggerBox("RightWall", "EnemyDecor_2", {kRightWall, -40}, {20, 200});
        topLeft = &platform("TopLeft", {-110, 45});
        topRight = &platform("TopRight", {110, 45});
        botLeft = &platform("BotLeft", {-kBotPlatX, kLowerY + 40});
        botRight = &platform("BotRight", {kBotPlatX, kLowerY + 40});
        eng::Object& sp = world->create("Spikes");
        spikes = &sp.add<eng::Animator>();
        spikes->editDefinition().params.push_back({"On", eng::ParamKind::Bool, 0});
        // Must stay last: buildBoss copies the bridge and platform pointers into the controller
        // and dereferences spikes, which is null until the lines above have run.
        buildBoss();
    }

    // A platform whose collapse is its machine, switched off until then.
    eng::Object& platform(const std::string& name, eng::Vec2 at) {
        eng::Object& p = point(name, at);
        machine(p);
        return p;
    }
    static void machine(eng::Object& o) { o.add<eng::Animator>().setEnabled(false); }
    // The object must have been through machine() first, since the Animator is dereferenced
    // without a null check.
    static bool collapsing(const eng::Object& o) { return o.get<eng::Animator>()->enabled(); }

    void buildBoss() {
        bossObj = &world->create("Minotaur");
        // He stays inactive until the end of this method, so by the time he is switched on his
        // parameters, hitboxes and references are all filled in.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kBridgeY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {30, 40};
        body.offset = {0, 20};
        auto& trigger = bossObj->add<eng::BoxCollider2D>();
        // Two wider than the body on each side, but shorter: it spans 5 to 35 above his feet,
        // where the body spans 0 to 40.
        trigger.isTrigger = true;
        trigger.size = {34, 30};
        trigger.offset = {0, 20};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_1_1", "Attack_2", "Attack_2_1",
                              "Attack_2_2", "Attack_3", "Attack_4", "Attack_5", "Attack_5_1",
                              "Attack_6", "Attack_6_1", "Attack_6_2", "OnGround", "ToStage_2",
                              "ToStage_2_2", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 400, {0, 60});

        boss = &bossObj->add<MinotaurController>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->BalanceDamageToStagger = 150;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->StunSmokeTransform = &point("SlamPoint", {25, kBridgeY}, bossObj);
        boss->rightHoof = &point("RightHoof", {5, kBridgeY}, bossObj);
        boss->leftHoof = &point("LeftHoof", {-5, kBridgeY}, bossObj);
        for (int i = 0; i < 5; ++i) {
            eng::Object& h = world->create("Axe_" + std::to_string(i), bossObj);
            h.add<EnemyDamage>().Enemy = bossObj;
            // Both lists grow in the same order, so axe[i] is the object at boss->hitboxes[i].
            boss->hitboxes.push_back(&h);
            axe.push_back(&h);
        }
        eng::Object& shock = templ("AttackDust");
        eng::Object& wave = world->create("Wave", &shock);
        wave.add<EnemyDamage>();
        shock.add<LinkToObjects>().Obj_1 = &wave;
        boss->AttackDust = &shock;
        boss->AttackDust_2 = &templ("AttackDust_2");
        boss->OnGroundSmoke = &templ("HoofDust");
        boss->stepSmoke = &templ("StepSmoke");
        boss->TopPlatform_Left = topLeft;
        boss->TopPlatform_Right = topRight;
        boss->MainPlatform = bridge;
        boss->BotPlatform_Left = botLeft;
        boss->BotPlatform_Right = botRight;
        boss->Spikes = &spikes->object();
        boss->centerOfArea = &point("Centre", {0, kLowerY});
        boss->StartSlam = sound("StartSlam");
        boss->AxeSlam = sound("AxeSlam");
        boss->Grounding = sound("Grounding");
        boss->BridgeDestroy = sound("BridgeDestroy");
        bossSounds(*boss);
        groundSensor<MinotaurGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    float bx() const { return bossObj->position().x; }
    float by() const { return bossObj->position().y; }
    void heroAt(float dx, float dy = 0) {
        // Takes off the half unit he is created above the bridge. With him at (0, 0.5), heroAt(30)
        // puts the hero at (30, 0), level with the floor.
        hero->setPosition(eng::Vec2{bx() + dx, by() - 0.5f + dy});
    }
    // The fight under way: the intro skipped, the loop on.
    void begin() {
        step();
        boss->START_END();
    }
    int running() const {
        using M = MinotaurController;
        // The first match in this order wins if several attacks are on at once, and 0 means none
        // of these is. An attack missing from the list goes unreported, so a new one has to be
        // added here.
        for (int n : {M::kAxe1, M::kAxe2, M::kJump, M::kWallPush, M::kLeap, M::kRampage,
                      M::kAxe1_1, M::kAxe2_1, M::kAxe2_2, M::kLeapStrike, M::kCharge,
                      M::kPlatformJump, M::kRecovery, M::kToStage2, M::kToStage2_2})
            if (boss->attacking(n)) return n;
        return 0;
    }
    int liveCopies(const std::string& name) const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            // Templates are skipped because they can carry the very name being counted: a template
            // and two live copies give 2. The name must match in full.
            if (!o.destroyed() && !o.isTemplate() && o.name() == name) ++n;
        });
        return n;
    }
    // The bridge's collapse as its clip plays it: its floor is gone.
    void bridgeFalls() { bridge->get<eng::BoxCollider2D>()->setEnabled(false); }
    // Runs until `done` holds, at most `seconds`.
    template <class F>
    bool until(F done, float seconds) {
        // Sixty steps make a second and the fraction is dropped, so 0.5 runs at most 30 steps and
        // 0.01 runs none. The condition is tested before each step, so one that already holds
        // costs no time. It is asked again for the result, so it should have no side effects.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) step();
        return done();
    }
};

}  // namespace game::test
