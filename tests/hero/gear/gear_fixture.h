#pragma once
// A real world (physics, animation, every game type bound) with a hero carrying HeroStats, a
// switched-off HeroController (it reads no input; its event handlers are called directly), a
// body, an animator with the float "WeaponType", and HUD widgets; the settings store is a real
// file in a scratch folder.
#include <string>
#include <vector>

#include "combat/utility/movers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "hero/hero_controller.h"
#include "hero/hero_missiles.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"
#include "support/world_fixture.h"

namespace game {

// The controller's private action state, for driving its events as the state machine would.
struct HeroControllerAccess {
    static bool& att_2(HeroController& h) { return h.att_2; }
    static int& usedItemType(HeroController& h) { return h.usedItemType; }
    static int& usedItemNumb(HeroController& h) { return h.usedItemNumb; }
    static eng::ObjectRef& FistsSkillObj(HeroController& h) { return h.FistsSkillObj; }
    // The controller caches its sound source when it starts; a switched-off one is handed it.
    static void giveSource(HeroController& h) { h.AS = h.object().get<eng::AudioSource>(); }
};

namespace test {

struct GearFixture : WorldFixture {
    static constexpr float kDt = eng::Time::kTick;

    eng::Object* hero = nullptr;
    eng::Object* spawnPoint = nullptr;
    eng::Object* particlePos2 = nullptr;
    eng::Object* healthBack = nullptr;

    GearFixture() {
        store();
        newWorld(11, Sound::logged);
    }

    // Builds the hero at (0, 0) facing right; its stats load the store when it goes live.
    // `setup` runs on the inactive hero first (hub flag, weapons, scene values).
    template <class Setup>
    eng::Object& makeHero(Setup&& setup) {
        hero = &world->create("Hero");
        hero->setActive(false);
        hero->setTag("Hero");
        auto& rb = hero->add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        hero->add<eng::BoxCollider2D>().size = {8, 22};
        hero->add<eng::AudioSource>();
        auto& anim = hero->add<eng::Animator>();
        anim.editDefinition().params.push_back({"WeaponType", eng::ParamKind::Float, 1});
        auto& hc = hero->add<HeroController>();
        hc.setEnabled(false);
        auto& hs = hero->add<HeroStats>();
        hs.staminaSlider = widget<eng::Slider>("StaminaBar");
        hs.staminaSliderBack = widget<eng::Slider>("StaminaBack");
        hs.staminaText = widget<eng::Text>("StaminaText");
        hs.healthSlider = widget<eng::Slider>("HealthBar");
        hs.healthSliderBack = widget<eng::Slider>("HealthBack");
        hs.healthText = widget<eng::Text>("HealthText");
        hs.goldText = widget<eng::Text>("GoldText");
        hs.starsText = widget<eng::Text>("StarsText");
        hs.item_1_NumberText = widget<eng::Text>("Item1Text");
        hs.item_2_NumberText = widget<eng::Text>("Item2Text");
        hs.item_3_NumberText = widget<eng::Text>("Item3Text");
        for (const char* n : {"Item1Icon", "Item2Icon", "Item3Icon"}) world->create(n).add<eng::Image>();
        hs.item_1_CanvasIcon = world->find("Item1Icon");
        hs.item_2_CanvasIcon = world->find("Item2Icon");
        hs.item_3_CanvasIcon = world->find("Item3Icon");
        hs.item_1_Icon = {101};
        hs.item_2_Icon = {102};
        hs.item_3_Icon = {103};
        hs.item_4_Icon = {104};
        hs.item_5_Icon = {105};
        hs.item_6_Icon = {106};
        hs.maxStars = 40;
        spawnPoint = &point("SpellSpawn", {6, 11}, hero);
        hc.GreatSwordJumpStrongEffectSpawn = spawnPoint->ref();
        particlePos2 = &point("ParticlePos2", {0, 14}, hero);
        hs.staminaParticlePos_2 = particlePos2->ref();
        setup(hc, hs);
        hero->setActive(true);
        HeroControllerAccess::giveSource(hc);
        step();  // starts
        return *hero;
    }
    eng::Object& makeHero() {
        return makeHero([](HeroController&, HeroStats&) {});
    }

    HeroController& hc() { return *hero->get<HeroController>(); }
    HeroStats& hs() { return *hero->get<HeroStats>(); }
    eng::Rigidbody2D& rb() { return *hero->get<eng::Rigidbody2D>(); }
    eng::Animator& anim() { return *hero->get<eng::Animator>(); }
    void setWeaponType(int id) { anim().setFloat("WeaponType", static_cast<float>(id)); }
    void faceLeft() {
        hc().rotateRight = false;
        hero->setEuler({0, 180, 0});
    }

    std::vector<eng::Object*> copiesOf(const std::string& name) const {
        std::vector<eng::Object*> out;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == name && !o.isTemplate() && !o.destroyed() && o.activeInHierarchy())
                out.push_back(&o);
        });
        return out;
    }
    void step(int n = 1) { tick(n); }
    static std::string text(const eng::CRef<eng::Text>& t) { return t->text; }
};

}  // namespace test
}  // namespace game
