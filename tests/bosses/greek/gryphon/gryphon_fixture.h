#pragma once
// A small crag for the Gryphon, built in code: a floor, two edge triggers, the level object as
// the arena anchor, a camera with music, the overlay with its quest line and end panel, and the
// Gryphon with its sensor, hitboxes, spawn point, the eight strike markers and templates whose
// copies the tests count. Its machine has every parameter it writes; its clips are the tests'
// own calls of its events.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/greek/gryphon/gryphon.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct GryphonFixture : BossLevelFixture {
    static constexpr float kFloorY = 0;
    static constexpr float kLeftEdge = -300, kRightEdge = 300;

    eng::Object* bossObj = nullptr;
    Gryphon* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    std::vector<eng::Object*> markers;  // the first set's four, then the second's

    GryphonFixture() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {-20, kFloorY});
        hc->RodStrongAttackSound = sound("RodStrongAttackSound");
        triggerBox("LeftEdge", "EnemyDecor_1", {kLeftEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kRightEdge, 30}, {20, 80});
        buildBoss();
    }

    eng::Object& damageTemplate(const std::string& name) {
        eng::Object& t = templ(name);
        t.add<EnemyDamage>();
        return t;
    }

    void buildBoss() {
        bossObj = &world->create("Gryphon");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        rb->drag = 2;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {40, 30};
        body.offset = {0, 15};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_4",
                              "Attack_5", "Attack_Ult", "Grounding", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "Stage", "dType"})
            params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 3000, 100, {0, 50});

        boss = &bossObj->add<Gryphon>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.25f;
        boss->BalanceDamageToStagger = 60;
        boss->attack_4_SpawnRotation = -30;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {20, kFloorY + 15}, bossObj);
        eng::Object& h = world->create("Hitbox", bossObj);
        h.add<EnemyDamage>().Enemy = bossObj;
        boss->hitboxes.push_back(&h);

        boss->Lightningball = &damageTemplate("Lightningball");
        boss->LightningExp = &damageTemplate("LightningExp");
        eng::Object& fall = damageTemplate("LightningballGravity");
        fall.add<eng::Rigidbody2D>().gravityScale = 0;  // the test reads the velocity it gets
        boss->LightningballGravity = &fall;
        boss->GroundDust = &templ("GroundDust");
        eng::ObjectRef* sets[] = {&boss->attackUlt_1_1, &boss->attackUlt_1_2, &boss->attackUlt_1_3,
                                  &boss->attackUlt_1_4, &boss->attackUlt_2_1, &boss->attackUlt_2_2,
                                  &boss->attackUlt_2_3, &boss->attackUlt_2_4};
        for (int i = 0; i < 8; ++i) {
            eng::Object& m = world->create("Marker_" + std::to_string(i));
            m.setPosition(eng::Vec2{-200.0f + 50.0f * static_cast<float>(i), kFloorY});
            m.add<EnemyDamage>();
            m.setActive(false);
            markers.push_back(&m);
            *sets[i] = &m;
        }
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        bossSounds(*boss);
        groundSensor<GryphonGround>(*bossObj, 10);
        bossObj->setActive(true);
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    float bx() const { return bossObj->position().x; }
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, kFloorY}); }
    // The fight under way: the intro skipped, the loop on.
    void begin() {
        step();
        boss->START_END();
    }
    int running() const {
        for (int n : {1, 2, 3, 4, 5, 10, 11, 12, 13})
            if (boss->attacking(n)) return n;
        return 0;
    }
    int liveCopies(const std::string& name) const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && o.name() == name) ++n;
        });
        return n;
    }
};

}  // namespace game::test
