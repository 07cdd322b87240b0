// The mirror-image fight through the boss skeleton, with real physics: the zone, the help
// message that stops time, the choices by distance, the jump attack's landing, the reactions
// it is immune to and those it is not, and its death that breaks the barrier.
#include <gtest/gtest.h>

#include <memory>

#include "combat/bind_utility.h"
#include "combat/boss/boss_controller.h"
#include "combat/enemy_stats.h"
#include "combat/mirror/doppelganger_agr.h"
#include "combat/mirror/doppelganger_cont.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game::test {
namespace {

using eng::ParamKind;
using eng::Vec2;

void addParams(eng::Animator& a, std::initializer_list<std::pair<const char*, ParamKind>> ps) {
    for (auto& [n, k] : ps) a.editDefinition().params.push_back({n, k, 0});
}

struct MirrorFight : ::testing::Test {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    eng::Object* hero = nullptr;
    eng::Object* mirror = nullptr;
    eng::Object* stones = nullptr;
    eng::Object* help = nullptr;
    eng::Object* zone = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* healthBar = nullptr;
    eng::Object* balanceBar = nullptr;
    DoppelgangerCont* dc = nullptr;
    EnemyStats* es = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    const eng::SoundRef levelMusic{7}, bossMusic{8};

    MirrorFight() {
        eng::bindPhysics(types);
        eng::bindAnimation(types);
        eng::bindAudio(types);
        eng::bindUi(types);
        bindBossSkeleton(types);
        bindCombatUtility(types);
        bindMirrorFight(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{3, &types});
        world->addService<eng::PhysicsWorld>();

        eng::Object& ground = world->create("Ground");
        ground.setTag("Ground");
        ground.setPosition(Vec2{0, -5});
        ground.add<eng::BoxCollider2D>().size = {2000, 10};

        camera = &world->create("Camera");
        camera->add<eng::AudioSource>().clip = levelMusic;

        hero = &world->create("Hero");
        hero->setTag("Hero");
        auto& hc = hero->add<HeroController>();
        hc.setEnabled(false);  // driven by the test
        hc.cam = camera->ref();
        hero->add<HeroStats>().setEnabled(false);
        hero->add<eng::AudioSource>();
        auto& feel = hero->add<eng::BoxCollider2D>();
        feel.isTrigger = true;
        feel.size = {8, 22};
        feel.offset = {0, 11};
        hero->setPosition(Vec2{-200, 0});

        stones = &world->create("Stones");
        auto& sa = stones->add<eng::Animator>();
        addParams(sa, {{"Destr", ParamKind::Bool}});
        sa.setEnabled(false);

        help = &world->create("BalanceHelp");
        help->setActive(false);

        mirror = &world->create("Doppelganger");
        mirror->setPosition(Vec2{0, 0});
        mirror->setEuler({0, 180, 0});
        rb = &mirror->add<eng::Rigidbody2D>();
        auto& body = mirror->add<eng::BoxCollider2D>();
        body.size = {8, 22};
        body.offset = {0, 11};
        es = &mirror->add<EnemyStats>();
        es->hero = hero->ref();
        es->health = es->maxHealth = 1000;
        es->balance = es->maxBalance = 100;
        // The overlay's bars: with a balance bar the body has balance to break.
        healthBar = &world->create("HealthBar");
        es->HealthBar = &healthBar->add<eng::Slider>();
        balanceBar = &world->create("BalanceBar");
        es->BalanceBar = &balanceBar->add<eng::Slider>();
        healthBar->setActive(false);
        balanceBar->setActive(false);
        anim = &mirror->add<eng::Animator>();
        addParams(*anim, {{"Idle", ParamKind::Bool},
                          {"Run", ParamKind::Bool},
                          {"Attack_1", ParamKind::Bool},
                          {"Jump", ParamKind::Bool},
                          {"Roll", ParamKind::Bool},
                          {"AttackRoll", ParamKind::Bool},
                          {"OnGround", ParamKind::Bool},
                          {"DmgTaken", ParamKind::Bool},
                          {"Stunned", ParamKind::Bool},
                          {"Dead", ParamKind::Bool},
                          {"Start", ParamKind::Trigger},
                          {"Attack_1_1", ParamKind::Trigger},
                          {"DmgTaken_2", ParamKind::Trigger},
                          {"dType", ParamKind::Float}});
        dc = &mirror->add<DoppelgangerCont>();
        dc->speed = 50;
        dc->cooldownDurationMin = 0.5f;
        dc->cooldownDurationMax = 1;
        dc->cooldownDurationMinus = 0.1f;
        dc->BalanceDamageToStagger = 60;
        dc->stones = stones->ref();
        dc->balanceHelp = help->ref();
        dc->BossMusic = bossMusic;

        eng::Object& sensor = world->create("GroundSensor", mirror);
        auto& feet = sensor.add<eng::BoxCollider2D>();
        feet.isTrigger = true;
        feet.size = {6, 2};
        sensor.add<DoppelgangerGround>().Boss = mirror->ref();
        eng::Object& dust = world->create("JumpDust", &world->templateRoot());
        (void)dust;
        sensor.get<DoppelgangerGround>()->JumpEffect = dust.ref();
        sensor.get<DoppelgangerGround>()->JumpEffectSpawn = mirror->ref();

        zone = &world->create("Zone");
        zone->setPosition(Vec2{-60, 0});
        auto& zc = zone->add<eng::BoxCollider2D>();
        zc.isTrigger = true;
        zc.size = {10, 40};
        zone->add<DoppelgangerAgr>().boss = mirror->ref();
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->tick();
    }
    float x() const { return mirror->position().x; }
    // Keeps the hero `dx` from the mirror image (on its left when negative) for up to `ticks`,
    // stopping early once `until` holds.
    template <class F>
    int holdHeroAt(float dx, int ticks, F until) {
        for (int i = 1; i <= ticks; ++i) {
            hero->setPosition(Vec2{x() + dx, 0});
            step();
            if (until()) return i;
        }
        return -1;
    }
    // A hero hit as the enemy side applies it: health and balance first, then the controller.
    void hit(float dmg, float bal) {
        es->healthChange(-dmg, -bal);
        es->EnemyAgr(dmg, bal, false);
    }
    bool attacking() const { return dc->slashing() || dc->rolling() || dc->jumping(); }
    // The fight under way: the zone passed, the intro over, the message closed.
    void begin() {
        step();  // starts
        dc->AGR();
        dc->START_END();
        dc->BALANCE_HELP_CANCEL();
    }
};

TEST_F(MirrorFight, ZoneHelpMessageAndTimeStandingStill) {
    step(2);
    hero->setPosition(Vec2{-60, 0});
    step(2);
    EXPECT_TRUE(anim->isTriggerSet("Start"));
    EXPECT_TRUE(stones->get<eng::Animator>()->enabled());
    anim->resetTrigger("Start");
    // The zone is gone: walking through its place again starts nothing.
    hero->setPosition(Vec2{-200, 0});
    step(2);
    hero->setPosition(Vec2{-60, 0});
    step(2);
    EXPECT_FALSE(anim->isTriggerSet("Start"));

    dc->START_END();
    EXPECT_TRUE(help->activeSelf());
    EXPECT_TRUE(healthBar->activeSelf());
    EXPECT_TRUE(balanceBar->activeSelf());
    EXPECT_EQ(hero->get<HeroStats>()->MessageOpen.get(), help);
    EXPECT_FALSE(hero->get<HeroController>()->ControlOn);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_EQ(camera->get<eng::AudioSource>()->clip, bossMusic);
    EXPECT_EQ(hero->get<eng::AudioSource>()->pitch, 0);
    EXPECT_TRUE(dc->cooldown);

    // Hero far off to its right: it would run, but time stands still.
    hero->setPosition(Vec2{100, 0});
    float before = x();
    step(120);
    EXPECT_EQ(x(), before);
    EXPECT_EQ(dc->cooldownTimer, 0);

    dc->BALANCE_HELP_CANCEL();
    EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(hero->get<HeroStats>()->MessageOpen);
    EXPECT_TRUE(hero->get<HeroController>()->ControlOn);
    EXPECT_EQ(world->time().timeScale, 1);
    // A second press does nothing: it must not lift a pause opened since.
    world->time().timeScale = 0;
    dc->BALANCE_HELP_CANCEL();
    EXPECT_EQ(world->time().timeScale, 0);
    world->time().timeScale = 1;
    step(30);
    EXPECT_GT(x(), before + 5);  // turned after 0.4 s and runs at him
    EXPECT_GT(dc->cooldownTimer, 0);
}

TEST_F(MirrorFight, ChoicesByDistance) {
    begin();
    // 20 away: it only runs toward him, however long it waits.
    EXPECT_EQ(holdHeroAt(20, 240, [&] { return attacking(); }), -1);
    EXPECT_TRUE(dc->run);
    // Beyond 75: it only runs.
    EXPECT_EQ(holdHeroAt(100, 240, [&] { return attacking(); }), -1);
    // 40 away: it leaps at him once its wait is over.
    EXPECT_GT(holdHeroAt(40, 120, [&] { return dc->jumping(); }), 0);
    EXPECT_TRUE(anim->getBool("Jump"));
}

TEST_F(MirrorFight, RollEndsByDistance) {
    begin();
    step(30);
    struct Case {
        float dx;
        bool attackRoll, jump, loop;
    };
    for (Case c : {Case{25, true, false, false}, Case{-25, true, false, false},
                   Case{26, false, true, false}, Case{69, false, true, false},
                   Case{70, false, false, true}, Case{-90, false, false, true}}) {
        SCOPED_TRACE(c.dx);
        dc->StopAction();
        dc->ATTACK(DoppelgangerCont::kRoll);
        hero->setPosition(Vec2{x() + c.dx, 0});
        dc->ROLL_OFF();
        EXPECT_FALSE(anim->getBool("Roll"));
        EXPECT_EQ(anim->getBool("AttackRoll"), c.attackRoll);
        EXPECT_EQ(dc->jumping(), c.jump);
        EXPECT_EQ(dc->cooldown, c.loop);
        EXPECT_EQ(dc->rolling(), !c.jump);  // the roll stays set until ATTACK_OFF
        dc->ATTACK_OFF();
        EXPECT_FALSE(attacking());
        EXPECT_FALSE(anim->getBool("AttackRoll"));
    }
}

TEST_F(MirrorFight, PlayedToItsEnd) {
    begin();
    // The leap: wait for it, then play the clip's events against real physics.
    ASSERT_GT(holdHeroAt(40, 180, [&] { return dc->jumping(); }), 0);
    step(5);
    ASSERT_TRUE(dc->OnGround);
    float from = x();
    dc->JUMP();
    step(20);
    EXPECT_FALSE(dc->OnGround);
    EXPECT_GT(x(), from + 5);  // flew at the hero
    // Jumping: a heavy hit neither staggers it nor lets a parry stagger it.
    hit(10, 80);
    EXPECT_FALSE(dc->DmgTaken);
    dc->JUMP_DOWN();
    for (int i = 0; i < 120 && !dc->OnGround; ++i) step();
    ASSERT_TRUE(dc->OnGround);
    EXPECT_FALSE(anim->getBool("Jump"));
    EXPECT_TRUE(anim->getBool("OnGround"));
    bool dusted = false;
    world->forEachObject([&](eng::Object& o) {
        if (o.name() == "JumpDust" && !o.isTemplate()) dusted = true;
    });
    EXPECT_TRUE(dusted);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3);
    dc->ATTACK_OFF();
    EXPECT_FALSE(attacking());
    EXPECT_FALSE(anim->getBool("OnGround"));
    EXPECT_TRUE(dc->cooldown);

    // A slash, parried for real: a parry stagger with no push.
    ASSERT_GT(holdHeroAt(10, 240, [&] { return dc->slashing(); }), 0);
    dc->Parried(5, true, 10);
    EXPECT_TRUE(dc->DmgTaken);
    EXPECT_EQ(anim->getFloat("dType"), 2);
    dc->DMG_TAKEN_END();
    EXPECT_FALSE(dc->DmgTaken);
    EXPECT_TRUE(dc->cooldown || dc->rolling());  // faces him again or rolls away

    // Balance broken by a hit: a stun. A hit during it staggers it, pushed 40 away.
    dc->StopAction();
    dc->cooldown = true;
    step(2);
    hit(10, es->balance);
    EXPECT_TRUE(dc->Stunned);
    hero->setPosition(Vec2{x() + 5, 0});
    hit(10, 0);
    EXPECT_FALSE(dc->Stunned);
    EXPECT_TRUE(dc->DmgTaken);
    EXPECT_NEAR(rb->velocity().x, -40, 1e-3);
    dc->DMG_TAKEN_END();

    // Stages by health, then death: the barrier breaks and the scene's music returns.
    hit(es->health - 100, 0);
    EXPECT_FALSE(dc->Dead);
    EXPECT_EQ(dc->stage, 3);
    hit(100, 0);
    EXPECT_TRUE(dc->Dead);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(healthBar->activeSelf());
    EXPECT_FALSE(balanceBar->activeSelf());
    EXPECT_TRUE(stones->get<eng::Animator>()->getBool("Destr"));
    EXPECT_EQ(camera->get<eng::AudioSource>()->clip, levelMusic);
    EXPECT_EQ(world->time().timeScale, 1);  // no end panel, time runs on
    float still = x();
    hero->setPosition(Vec2{still + 40, 0});
    step(120);
    EXPECT_NEAR(x(), still, 0.5f);
    EXPECT_FALSE(attacking());
}

TEST_F(MirrorFight, StunInTheAirFallsAt75) {
    begin();
    step(5);
    rb->teleport({0, 60});
    step(3);
    ASSERT_FALSE(dc->OnGround);
    hit(10, es->balance);
    EXPECT_TRUE(dc->Stunned);
    EXPECT_NEAR(rb->velocity().y, -75, 1e-3);
}

}  // namespace
}  // namespace game::test
