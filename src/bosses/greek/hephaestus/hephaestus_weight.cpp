// The hanging weights of the forge: they travel, expire, fall in the drop window, and turn into
// missiles when the hero's weapon or the smith's hammer strikes them.
#include "bosses/greek/hephaestus/hephaestus.h"
#include "combat/enemy_damage.h"
#include "combat/utility/hero_link.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"
#include "hero/spell_damage.h"

namespace game {

Hephaestus* HephaestusWeight::smith() const {
    return Gefest ? Gefest->get<Hephaestus>() : nullptr;
}

void HephaestusWeight::update() {
    if (one) return;
    LifeTimeTimer += world().time().deltaTime;
    if (LifeTimeTimer < LifeTime) return;
    one = true;
    world().destroy(&object());
}

void HephaestusWeight::fixedUpdate() {
    if (one) return;
    eng::Object& o = object();
    o.translate(o.right() * (speed * world().time().deltaTime));
    // The drop window: every weight present falls within one step.
    Hephaestus* h = smith();
    if (!h || !h->WeightDown) return;
    // A whole speed from -110 up to -51: the slow end, -50, is left out.
    float v = static_cast<float>(world().random().range(kDropFastest, kDropSlowest));
    convert(WeightMissileEnemy, {0, v}, false);
}

void HephaestusWeight::onTriggerEnter(eng::Collider& other) {
    if (one) return;
    const eng::Object& o = other.object();
    if (o.compareTag("Weapon")) {
        HeroController* hc = heroOf(hero);
        bool right = !hc || hc->rotateRight;
        eng::Object* m = convert(WeightMissile, {right ? kStrikeSpeed : -kStrikeSpeed, kStrikeSink},
                                 true);
        if (m)
            if (auto* sd = m->get<SpellDamage>()) sd->Hero = hero;
        return;
    }
    if (!o.compareTag("EnemyDamage")) return;
    const auto* ed = o.get<EnemyDamage>();
    if (!ed || !ed->Gefest) return;
    const Hephaestus* h = ed->Gefest->get<Hephaestus>();
    bool right = !h || h->rotateRight;
    convert(WeightMissileEnemy, {right ? kStrikeSpeed : -kStrikeSpeed, kStrikeSink}, true);
}

eng::Object* HephaestusWeight::convert(const eng::ObjectRef& tmpl, eng::Vec2 v, bool sound) {
    one = true;
    eng::Vec3 at = object().position();
    eng::Object* copy = nullptr;
    if (tmpl) {
        // Flying left it is turned to face the way it goes.
        eng::Quat rot = eng::eulerDegrees({0, v.x < 0 ? 180.0f : 0.0f, 0});
        copy = &spawnWithHero(world(), *tmpl, at, rot, hero);
        if (auto* rb = copy->get<eng::Rigidbody2D>()) rb->setVelocity(v);
    }
    HeroController* hc = heroOf(hero);
    if (hc && hc->blockEffect) world().instantiate(*hc->blockEffect, at, eng::Quat(1, 0, 0, 0));
    if (sound) playThroughHero(hero, spawnSound);
    world().destroy(&object());
    return copy;
}

void HephaestusWeight::bind(eng::TypeRegistry& r) {
    using W = HephaestusWeight;
    r.add<W>("HephaestusWeight")
        .field("hero", &W::hero)
        .field("Gefest", &W::Gefest)
        .field("speed", &W::speed)
        .field("LifeTime", &W::LifeTime)
        .field("one", &W::one)
        .field("WeightMissile", &W::WeightMissile)
        .field("WeightMissileEnemy", &W::WeightMissileEnemy)
        .field("spawnSound", &W::spawnSound);
}

}  // namespace game
