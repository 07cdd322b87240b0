/*
 * Handles the impact of the sword's ground wave and the flight of the thrown shield back to the
 * hero. The wave acts once, inside its trigger contact. The shield turns in update and moves in
 * fixedUpdate along the forward axis that the last aim left, so homing needs both hooks.
 */
#include "hero/hero_missiles.h"

#include <cmath>

#include "combat/utility/hero_link.h"
#include "engine/physics/collider.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/weapon_script.h"

namespace game {

namespace {

// A missing hero, stats component or weapon comes back as null, so callers test one pointer.
WeaponScript* equippedWeapon(const eng::ObjectRef& hero) {
    eng::Object* h = hero.get();
    HeroStats* hs = h ? h->get<HeroStats>() : nullptr;
    return hs ? hs->weapon() : nullptr;
}

}  // namespace

void WeaponEffect::onTriggerEnter(eng::Collider& other) {
    if (o || !other.object().compareTag("Ground")) return;
    o = true;
    if (eng::Object* e = effect.get()) e->setActive(true);
    if (HeroController* hc = heroOf(hero)) {
        hc->SoundPlay(SoundEffect);
        hc->CAMSHAKE(shakeStrong, shakeTime);
    }
}

void ShieldRET::start() { aim(); }

void ShieldRET::aim() {
    // The hand is looked up again while it is missing (no hero or no equipped weapon yet), so
    // a shield in flight never dereferences nothing.
    if (!target_)
        if (WeaponScript* ws = equippedWeapon(hero)) target_ = ws->WeaponInHand_R;
    if (eng::Object* t = target_.get()) object().lookAt(t->position());
}

void ShieldRET::update() {
    aim();
    eng::Object* t = target_.get();
    if (!t) return;
    const eng::Vec3 d = t->position() - object().position();
    // Depth is left out: an offset of (1, 1, 30) measures about 1.41 and counts as caught.
    if (std::hypot(d.x, d.y) > kCatchDistance) return;
    // Read afresh, because target_ keeps the hand found earlier even after a weapon switch.
    WeaponScript* ws = equippedWeapon(hero);
    if (!ws || ws->WeaponID != weapon_id::kShield) return;
    if (eng::Object* fx = DestrEffect.get())
        world().instantiate(*fx, t->position(), eng::Quat(1, 0, 0, 0));
    if (HeroController* hc = heroOf(hero)) {
        hc->SoundPlay(DestrSound);
        hc->NO_SHIELD_OFF();
    }
    world().destroy(&object());
}

void ShieldRET::fixedUpdate() {
    object().translate(object().forward() * speed * world().time().deltaTime);
}

}  // namespace game
