#pragma once
// A hero built from code in a real world with real physics: body, feet sensor, hurtbox,
// stats, controller and a state machine carrying every parameter the controller writes, on a
// flat "Ground" whose top is y = 0. Tests press keys through the engine's input and step ticks.
#include <string>

#include "combat/enemy_damage.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_sensors.h"
#include "hero/hero_stats.h"
#include "support/world_fixture.h"

namespace game {

// The controller's private state, for tests.
struct HeroControllerAccess {
    static bool& rollCD(HeroController& h) { return h.rollCD; }
    static bool& jumpCD(HeroController& h) { return h.jumpCD; }
    static bool& att_2(HeroController& h) { return h.att_2; }
    static bool& attackRdy(HeroController& h) { return h.attackRdy; }
    static bool& attackCanStop(HeroController& h) { return h.attackCanStop; }
    static bool& CLIFF(HeroController& h) { return h.CLIFF; }
    static bool& parryCD(HeroController& h) { return h.parryCD; }
    static bool& camShake(HeroController& h) { return h.camShake; }
    static eng::ObjectRef& reverseEffect(HeroController& h) { return h.ControlReverseEffect; }
};

namespace test {

using A = HeroControllerAccess;

struct HeroFixture : WorldFixture {
    static constexpr float kHeroHeight = 22;

    eng::Object* hero = nullptr;
    eng::Object* ground = nullptr;
    eng::Object* staminaLowTmpl = nullptr;
    HeroController* hc = nullptr;
    HeroStats* hs = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Animator* anim = nullptr;
    DamageTaken* hurtbox = nullptr;

    HeroFixture() { newWorld(); }

    // The world is given the store only when a test asks for it (no store reads as easy).
    eng::SettingsStore& useStore() {
        world->setContext(&store());
        return store();
    }

    // Builds the scene and runs the start-up tick. The hero stands on the ground at x.
    void build(float x = 0, bool inHub = false, float y = kHeroHeight / 2) {
        ground = &world->create("Ground");
        ground->setTag("Ground");
        ground->setPosition(eng::Vec3(0, -5, 0));
        ground->add<eng::BoxCollider2D>().size = {2000, 10};

        // Overlay with the stamina pop-up (the only one the gates need to see).
        eng::Object& canvas = world->create("Canvas");
        auto& cs = canvas.add<CanvasScript>();
        eng::Object& anchor = world->create("StaminaAnchor", &canvas);
        staminaLowTmpl = &world->create("StaminaLowPopup", &world->templateRoot());
        cs.staminaLowObj = staminaLowTmpl;
        cs.staminaLowSpawnParent = &anchor;

        hero = &world->create("Hero");
        hero->setPosition(eng::Vec3(x, y, 0));
        rb = &hero->add<eng::Rigidbody2D>();
        hero->add<eng::BoxCollider2D>().size = {8, kHeroHeight};
        hs = &hero->add<HeroStats>();
        hc = &hero->add<HeroController>();
        anim = &hero->add<eng::Animator>();
        heroParameters(*anim);
        hc->canvas = &canvas;
        hc->inHub = inHub;
        hc->jumpForce = 155;
        hc->attackStrongJumpVelocity = 200;
        hc->SneakLockMagnitude = 180;
        hc->RollCooldown = 0.3f;
        hc->ControlReverseDuration = 2;
        cs.hero = hero;

        eng::Object& centre = world->create("Centre", hero);
        centre.setLocalPosition({0, 0, 0});
        hc->CenterHero = &centre;

        eng::Object& feet = world->create("Feet", hero);
        feet.setLocalPosition({0, -kHeroHeight / 2, 0});
        auto& fc = feet.add<eng::BoxCollider2D>();
        fc.size = {6, 1};
        fc.isTrigger = true;
        feet.add<HeroGround>().hero = hero;

        eng::Object& hurt = world->create("Hurtbox", hero);
        auto& hb = hurt.add<eng::BoxCollider2D>();
        hb.size = {8, 20};
        hb.isTrigger = true;
        hurtbox = &hurt.add<DamageTaken>();
        hurtbox->hero = hero;
        tick();
    }

    void press(eng::Key k) {
        frame.press(k);
        tick();
    }
    void hold(eng::Key k) { frame.press(k); }
    void letGo(eng::Key k) { frame.release(k); }

    int copiesOf(const std::string& name) {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == name && !o.isTemplate() && !o.destroyed()) ++n;
        });
        return n;
    }

    // An enemy hitbox at (x, y) tagged "EnemyDamage".
    EnemyDamage& hitbox(float x, float y, float damage, EnemyDamage::DmgType kind) {
        eng::Object& o = world->create("Hitbox");
        o.setTag("EnemyDamage");
        o.setPosition(eng::Vec3(x, y, 0));
        auto& c = o.add<eng::BoxCollider2D>();
        c.size = {4, 4};
        c.isTrigger = true;
        auto& ed = o.add<EnemyDamage>();
        ed.hero = hero;
        ed.Damage = damage;
        ed.dType = kind;
        ed.PushX = 90;
        ed.PushY = 40;
        return ed;
    }
};

}  // namespace test
}  // namespace game
