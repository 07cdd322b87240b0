#pragma once
// A small hall for the Valkyrie, built in code: a floor, two edge triggers, the level object as
// the arena anchor with its quest-failed marker, a camera with music, the overlay with its quest
// line and end panel, and the Valkyrie with her sensor, hitbox, spawn point, templates whose
// copies the tests count and the eight spears of her ultimates. Her machine has every parameter
// she writes; its clips are left to the tests, which call her events by name.
#include <cmath>
#include <string>

#include "../../../combat/combat_fixture.h"
#include "bosses/norse/valkyrie/valkyrie.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct ValkyrieFixture : CombatFixture {
    using V = ValkyrieCont;
    static constexpr float kFloorY = 0;

    eng::Object* bossObj = nullptr;
    V* boss = nullptr;
    EnemyStats* es = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* level = nullptr;
    LevelScript* ls = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* questLine = nullptr;
    eng::Object* questLost = nullptr;
    eng::Button* star = nullptr;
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
        world->addService<eng::AnimationSystem>();
        makeHero({60, kFloorY});
        hc->CenterHero = &point("Centre", {60, 11}, hero);
        hc->OnGroundSmoke = &templ("OnGroundSmoke");
        hc->Grounding = sound("Grounding");
        hc->QuestCompleteSound = sound("QuestCompleteSound");
        hc->QuestFailedSound = sound("QuestFailedSound");
        hc->VictorySound = sound("VictorySound");
        hc->MagicWhoosh = sound("MagicWhoosh");

        eng::Object& ground = world->create("Floor");
        ground.setTag("Ground");
        ground.setPosition(eng::Vec2{0, kFloorY - 5});
        ground.add<eng::BoxCollider2D>().size = {2000, 10};
        triggerBox("LeftEdge", "EnemyDecor_1", {-200, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {200, 30}, {20, 80});

        camera = &world->create("Camera");
        camera->add<eng::AudioSource>().setEnabled(false);
        hc->cam = camera;
        auto& cs = *canvasObj->get<CanvasScript>();
        questLine = &world->create("QuestLine");
        cs.Quest = questLine;
        cs.EndLevel = &world->create("EndPanel");
        cs.EndLevel->setActive(false);
        cs.pauseObj = &world->create("PauseButton");

        level = &world->create("Level");
        level->setPosition(eng::Vec2{0, kFloorY});
        ls = &level->add<LevelScript>();
        ls->hero = hero;
        ls->minutes = 5;
        ls->timerFailed = &world->create("TimeUp");
        ls->timerFailed->setActive(false);
        questLost = &world->create("QuestLost");
        questLost->setActive(false);
        ls->questFailed = questLost;
        star = &world->create("QuestStar").add<eng::Button>();
        star->interactable = false;

        buildBoss();
    }

    void buildBoss() {
        bossObj = &world->create("Valkyrie");
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        rb->gravityScale = 0.5f;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {12, 30};
        body.offset = {0, 15};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack_3", "Attack_3_1",
                              "Attack_4", "Attack_Ult", "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : {"RunType", "AttackType", "Attack_3_2_Type", "dType"})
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
        es->BalanceBreakParent = &point("BreakAnchor", {0, 40});
        es->HealthBar->object().setActive(false);
        es->BalanceBar->object().setActive(false);

        boss = &bossObj->add<V>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.2f;
        boss->BalanceDamageToStagger = 60;
        boss->rotateRight = true;
        boss->LvlScript = level;
        boss->QuestCompleteStar = star;
        boss->Victory = &world->create("Banner");
        boss->Victory->setActive(false);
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
        for (auto [field, name] : {std::pair{&boss->JumpSound, "JumpSound"},
                                   {&boss->SlamSound, "SlamSound"},
                                   {&boss->DmgTakenSound, "DmgTakenSound"},
                                   {&boss->step_1, "step_1"},
                                   {&boss->step_2, "step_2"},
                                   {&boss->step_3, "step_3"}})
            *field = sound(name);

        eng::Object& sensor = world->create("GroundSensor", bossObj);
        auto& feet = sensor.add<eng::BoxCollider2D>();
        feet.isTrigger = true;
        feet.size = {8, 1};
        sensor.add<ValkyrieGround>().Boss = bossObj;
        bossObj->setActive(true);
    }

    // Calls one of her handlers by name, as a clip's event does.
    void event(const std::string& name, int arg = -1) {
        const eng::HandlerInfo* h = types.of<V>().handler(name);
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
    // The hero `dx` from her along x, on the floor.
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, kFloorY}); }
    // The fight under way: the intro skipped, the loop on, standing on the floor.
    void begin() {
        step(5);
        boss->START_END();
    }
    // A sword hit through the real intake, with `balance` of balance damage.
    void swordHit(float balance = kWeaponBalance) {
        weapon->get<WeaponScript>()->Balance = balance;
        hc->attack = true;
        es->dmgCd = false;
        es->damage(kWeaponDamage, balance, 1);
    }
    // Health set so the next hit leaves her at `fraction` of her maximum.
    void hitTo(float fraction) {
        es->health = fraction * es->maxHealth + kWeaponDamage;
        swordHit(0);
    }
    // The loop, ready to choose at once with the hero `d` away.
    void readyToChoose(float d, float timer = 3) {
        boss->StopAction();
        rb->setVelocity({0, 0});
        heroAt(d);
        boss->rot();
        boss->setRunType(V::kWalk);
        boss->cooldownDuration = 1;
        boss->cooldownTimer = timer;
        boss->cooldown = true;
    }
    int currentAttack() const {
        for (int n : {V::kLunge, V::kStab, V::kLeap, V::kMissile, V::kLanding, V::kUltimate})
            if (boss->attacking(n)) return n;
        return 0;
    }
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == name;
        return n;
    }
    int liveSpears() const { return countLive("Spear"); }
    int ultOn(int from, int to) const {
        int n = 0;
        for (int i = from; i <= to; ++i) n += ult[static_cast<size_t>(i - 1)]->activeSelf();
        return n;
    }
};

}  // namespace game::test
