/*
 * Counts time while the hero is in range and sets the "Shot" trigger; the fireball itself appears
 * only when SHOT_FIREBALL is called. A hit by the parried fireball disables the component, and
 * both the shot and the contact handler check that state.
 */
#include "combat/turret/dragon_head.h"

#include "combat/utility/hero_link.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace game {

void DragonHead::start() {
    ANIM = object().get<eng::Animator>();
}

void DragonHead::update() {
    if (!hero) return;
    // Only the left side is bounded: at -300 the timer pauses and keeps its value, while any
    // distance to the right counts as in range.
    if (hero->position().x - object().position().x < kRangeLeft) return;
    timer += world().time().deltaTime;
    if (timer < kShotPeriod) return;
    if (ANIM) ANIM->setTrigger("Shot");
    timer = 0;
}

void DragonHead::SHOT_FIREBALL() {
    // An event that the clip fires after the head was put out is dropped.
    if (!enabled() || !fireball || !firballSpawn) return;
    eng::Object& copy =
        world().instantiate(*fireball, firballSpawn->position(), firballSpawn->rotation());
    handOverHero(copy, hero);
}

void DragonHead::onTriggerEnter(eng::Collider& other) {
    if (!enabled()) return;
    eng::Object& missile = other.object();
    if (!missile.compareTag("Missile") || missile.name() != kOwnParriedFireball) return;
    if (ANIM) ANIM->setBool("Dead", true);
    if (fireballDestr)
        world().instantiate(*fireballDestr, object().position(), object().rotation());
    playThroughHero(hero, fireballDestrSound);
    world().destroy(&missile);
    setEnabled(false);
}

}  // namespace game
