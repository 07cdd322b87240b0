#pragma once
// A real world with physics and animation, the game's utility parts bound, and a hero whose
// controller is present (so parts find it) but switched off (so it reads no input).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/bind_utility.h"
#include "combat/enemy_damage.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"

namespace game::test {

struct UtilityFixture : ::testing::Test {
    eng::TypeRegistry types;
    std::unique_ptr<eng::World> world;
    eng::PhysicsWorld* phys = nullptr;
    eng::Object* hero = nullptr;
    eng::Object* centre = nullptr;

    UtilityFixture() {
        eng::bindPhysics(types);
        eng::bindAnimation(types);
        eng::bindAudio(types);
        bindCombatUtility(types);
        world = std::make_unique<eng::World>(eng::WorldConfig{7, &types});
        phys = &world->addService<eng::PhysicsWorld>();
    }

    // The hero at `pos` (feet), his centre point 11 above.
    eng::Object& makeHero(eng::Vec2 pos, bool body = false) {
        hero = &world->create("Hero");
        hero->setTag("Hero");
        hero->setPosition(pos);
        auto& hc = hero->add<HeroController>();
        hc.setEnabled(false);
        centre = &world->create("CenterHero", hero);
        centre->setLocalPosition({0, 11, 0});
        hc.CenterHero = centre->ref();
        if (body) {
            auto& rb = hero->add<eng::Rigidbody2D>();
            rb.gravityScale = 1;
            auto& box = hero->add<eng::BoxCollider2D>();
            box.size = {8, 22};
            box.offset = {0, 11};
        }
        return *hero;
    }
    HeroController& hc() { return *hero->get<HeroController>(); }

    // A template (inactive, only copied) named `name`, with an EnemyDamage when asked.
    eng::Object& makeTemplate(const std::string& name, bool damage = true) {
        eng::Object& t = world->create(name, &world->templateRoot());
        if (damage) t.add<EnemyDamage>();
        return t;
    }
    eng::Object& point(const std::string& name, eng::Vec2 pos) {
        eng::Object& p = world->create(name);
        p.setPosition(pos);
        return p;
    }
    // Live copies named `name` (templates excluded).
    std::vector<eng::Object*> copiesOf(const std::string& name) const {
        std::vector<eng::Object*> out;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == name && !o.isTemplate() && !o.destroyed()) out.push_back(&o);
        });
        return out;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->tick();
    }
    static void addParams(eng::Animator& a,
                          std::initializer_list<std::pair<const char*, eng::ParamKind>> ps) {
        for (auto& [n, k] : ps) a.editDefinition().params.push_back({n, k, 0});
    }
};

}  // namespace game::test
