#pragma once
// A small crag for the Gryphon, built in code: a floor, two edge triggers, the level object as
// the arena anchor, a camera with music, the overlay with its quest line and end panel, and the
// Gryphon with its sensor, hitboxes, spawn point, the eight strike markers and templates whose
// copies the tests count. Its machine has every parameter it writes; its clips are the tests'
// own calls of its events.
#include <string>

#include "../../../combat/combat_fixture.h"
#include "bosses/greek/gryphon/gryphon.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct GryphonFixture : CombatFixture {
    static constexpr float kFloorY = 0;
    static constexpr float kLeftEdge = -300, kRightEdge = 300;

    eng::Object* bossObj = nullptr;
    Gryphon* boss = nullptr;
    EnemyStats* es = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* level = nullptr;
    LevelScript* ls = nullptr;
    eng::Object* questLine = nullptr;
    eng::Button* star = nullptr;
    std::vector<eng::Object*> markers;  // the first set's four, then the second's

    GryphonFixture() {
        world->addService<eng::AnimationSystem>();
        makeHero({60, kFloorY});
        hc->CenterHero = &point("Centre", {60, 11}, hero);
        hc->OnGroundSmoke = &templ("OnGroundSmoke");
        hc->Grounding = sound("Grounding");
        hc->QuestCompleteSound = sound("QuestCompleteSound");
        hc->QuestFailedSound = sound("QuestFailedSound");
        hc->MagicWhoosh = sound("MagicWhoosh");
        hc->RodStrongAttackSound = sound("RodStrongAttackSound");

        eng::Object& ground = world->create("Floor");
        ground.setTag("Ground");
        ground.setPosition(eng::Vec2{0, kFloorY - 5});
        ground.add<eng::BoxCollider2D>().size = {2000, 10};
        triggerBox("LeftEdge", "EnemyDecor_1", {kLeftEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kRightEdge, 30}, {20, 80});

        eng::Object& camera = world->create("Camera");
        camera.add<eng::AudioSource>().setEnabled(false);
        hc->cam = &camera;
        auto& cs = *canvasObj->get<CanvasScript>();
        questLine = &world->create("QuestLine");
        cs.Quest = questLine;
        cs.EndLevel = &world->create("EndPanel");
        cs.EndLevel->setActive(false);
        cs.pauseObj = &world->create("PauseButton");

        level = &world->create("Level");
        level->setPosition(eng::Vec2{-20, kFloorY});
        ls = &level->add<LevelScript>();
        ls->hero = hero;
        ls->minutes = 5;
        ls->timerFailed = &world->create("TimeUp");
        ls->timerFailed->setActive(false);
        ls->questFailed = &world->create("QuestFailed");
        ls->questFailed->setActive(false);
        star = &world->create("QuestStar").add<eng::Button>();
        star->interactable = false;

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

        es = &bossObj->add<EnemyStats>();
        es->hero = hero;
        es->health = es->maxHealth = 3000;
        es->balance = es->maxBalance = 100;
        es->HealthBar = widget<eng::Slider>("BossHealth");
        es->HealthBarBack = widget<eng::Slider>("BossHealthBack");
        es->BalanceBar = widget<eng::Slider>("BossBalance");
        es->BalanceBarBack = widget<eng::Slider>("BossBalanceBack");
        es->BalanceBreakParent = &point("BreakAnchor", {0, 50});

        boss = &bossObj->add<Gryphon>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.25f;
        boss->BalanceDamageToStagger = 60;
        boss->attack_4_SpawnRotation = -30;
        boss->rotateRight = true;
        boss->LvlScript = level;
        boss->QuestCompleteStar = star;
        boss->Victory = &world->create("Banner");
        boss->Victory->setActive(false);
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
        boss->DmgTakenSound = sound("DmgTakenSound");

        eng::Object& sensor = world->create("GroundSensor", bossObj);
        auto& feet = sensor.add<eng::BoxCollider2D>();
        feet.isTrigger = true;
        feet.size = {10, 2};
        sensor.add<GryphonGround>().Boss = bossObj;
        bossObj->setActive(true);
    }

    // Calls one of its handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) {
        const eng::HandlerInfo* h = types.of<Gryphon>().handler(name);
        ASSERT_NE(h, nullptr) << name;
        eng::EventArg a;
        if (arg >= 0) {
            a.kind = eng::ArgKind::Int;
            a.i = arg;
        }
        h->call(*boss, a);
    }
    float seconds(float s) {
        int n = static_cast<int>(s * 60 + 0.5f);
        step(n);
        return static_cast<float>(n) / 60;
    }
    float bx() const { return bossObj->position().x; }
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, kFloorY}); }
    // The fight under way: the intro skipped, the loop on.
    void begin() {
        step();
        boss->START_END();
    }
    void swordHit(float balance = kWeaponBalance) {
        weapon->get<WeaponScript>()->Balance = balance;
        hc->attack = true;
        es->dmgCd = false;
        es->damage(kWeaponDamage, balance, 1);
    }
    // Health set so the next hit lands the Gryphon at `fraction` of its maximum.
    void hitTo(float fraction) {
        es->health = fraction * es->maxHealth + kWeaponDamage;
        swordHit(0);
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
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == name;
        return n;
    }
};

}  // namespace game::test
