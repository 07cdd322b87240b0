// Ares's thrown shield and its returning copy.
#include "bosses/greek/ares/ares_shield.h"

#include <cmath>

#include "bosses/greek/ares/ares.h"
#include "combat/enemy_damage.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace game {

// Flies the thrown shield forward until something ends the flight, then swaps it for a copy that
// homes on Ares's arm and reports back to him. Both legs run the same component, told apart by
// Return. ShieldRet ends the outward leg and update ends the homeward one, while ended_ lets each
// object finish only once.
AresCont* AresShield::owner() const { return Ares ? Ares->get<AresCont>() : nullptr; }

// throwShield has deactivated this object, so during the flight it serves only as a position to
// home on.
eng::Object* AresShield::target() const {
    AresCont* a = owner();
    return a && a->Shield ? a->Shield.get() : nullptr;
}

void AresShield::start() {
    if (!Return) return;
    if (eng::Object* t = target()) {
        eng::Vec3 p = object().position();
        // At zero distance there is no direction to face.
        if (std::hypot(t->position().x - p.x, t->position().y - p.y) > 0)
            object().lookAt({t->position().x, t->position().y, p.z});
    }
}

void AresShield::update() {
    if (!Return || ended_) return;
    AresCont* a = owner();
    eng::Object* t = target();
    // With Ares or his arm gone, nobody can take the shield back, so the copy removes itself
    // without calling SHIELD_RETURN.
    if (!a || !t) {
        ended_ = true;
        world().destroy(&object());
        return;
    }
    const eng::Vec3 p = object().position(), q = t->position();
    if (std::hypot(q.x - p.x, q.y - p.y) > kArrives) return;
    ended_ = true;
    effectAt(q);
    a->SHIELD_RETURN(stunnedShield);
    world().destroy(&object());
}

void AresShield::fixedUpdate() {
    if (ended_) return;
    const float dt = world().time().deltaTime;
    eng::Vec3 p = object().position();
    if (!Return) {
        object().setPosition(p + object().right() * (speed * dt));
        flight_ += dt;
        // A shield that meets nothing still turns back, else Ares would stay without it.
        if (flight_ >= kMaxFlight) ShieldRet(false);
        return;
    }
    // Homing on his arm wherever he goes, never past it.
    eng::Object* t = target();
    if (!t) return;
    const eng::Vec3 q = t->position();
    const float dx = q.x - p.x, dy = q.y - p.y, d = std::hypot(dx, dy);
    if (d <= 0) return;
    // Capping the step at the distance left prevents overshoot: at dx 12, dy 16, d is 20 and a
    // step of 5 moves it 3 and 4.
    const float step = std::min(speed * dt, d);
    object().setPosition({p.x + dx / d * step, p.y + dy / d * step, p.z});
}

void AresShield::onTriggerEnter(eng::Collider& other) {
    if (Return || ended_) return;
    // The arena's edge ahead of it: it turns back there rather than fly out of the fight.
    const float dir = object().right().x;
    const eng::Object& o = other.object();
    // Each edge counts only for a shield flying towards it, so one thrown away from a nearby edge
    // flies on.
    if ((o.compareTag("EnemyDecor_2") && dir > 0) || (o.compareTag("EnemyDecor_1") && dir < 0))
        ShieldRet(false);
}

void AresShield::ShieldRet(bool stnd) {
    if (Return || ended_) return;
    ended_ = true;
    const eng::Vec3 p = object().position();
    if (ShieldReturnMissile) {
        eng::Object& copy =
            spawnWithHero(world(), *ShieldReturnMissile, p, eng::Quat(1, 0, 0, 0), hero);
        if (auto* back = copy.get<AresShield>()) {
            back->Ares = Ares;
            back->hero = hero;
            // The stagger mark travels with the copy, so Ares reels when the shield arrives, not
            // at the parry.
            back->stunnedShield = stnd;
        }
        // From here Ares tracks the copy, which lets onDeath destroy it in mid-air.
        if (AresCont* a = owner()) a->shieldCopyIs(&copy);
    } else if (AresCont* a = owner()) {
        a->SHIELD_RETURN(stnd);  // no copy to carry it: straight back on his arm
    }
    effectAt(p);
    world().destroy(&object());
}

void AresShield::effectAt(const eng::Vec3& at) {
    if (DestrEffect) world().instantiate(*DestrEffect, at, eng::Quat(1, 0, 0, 0));
    if (AresCont* a = owner()) a->SoundPlay(DestrSound);
}

void AresShield::bind(eng::TypeRegistry& r) {
    using S = AresShield;
    r.add<S>("AresShield")
        .field("Return", &S::Return)
        .field("Ares", &S::Ares)
        .field("hero", &S::hero)
        .field("speed", &S::speed)
        .field("DestrEffect", &S::DestrEffect)
        .field("DestrSound", &S::DestrSound)
        .field("ShieldReturnMissile", &S::ShieldReturnMissile)
        .field("ShieldEnemyDamage", &S::ShieldEnemyDamage)
        .field("stunnedShield", &S::stunnedShield);
}

}  // namespace game
