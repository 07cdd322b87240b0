/*
 * Drives two conjured spells, a group of three fireballs and a lightning strike, through handlers
 * bound by name. On start each component copies its hero reference into the EnemyDamage of its
 * parts, so hero must be set before then. Later handlers read hero again to aim a part at him,
 * play sounds through him or shake. Both spells share the same two helpers for handing over the
 * hero and for aiming.
 */
#include "bosses/norse/gullveig/gullveig_parts.h"

#include "combat/enemy_damage.h"
#include "combat/utility/hero_link.h"
#include "engine/reflect/type.h"
#include "engine/scene/object.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// An empty part, or one without an EnemyDamage, is skipped silently.
void giveHero(const eng::ObjectRef& part, const eng::ObjectRef& hero) {
    if (auto* ed = part ? part->get<EnemyDamage>() : nullptr) ed->hero = hero;
}

// The pivot looks at the hero's centre; `target` takes the world rotation of `turned`.
void aimAt(const eng::ObjectRef& pivot, const eng::ObjectRef& turned, const eng::ObjectRef& target,
           const eng::ObjectRef& hero) {
    if (!pivot || !target) return;
    // The pivot turns first because the part turned with it is read next; the other order would
    // give the target the previous aim.
    pivot->lookAt(heroCentre(hero));
    target->setRotation(turned ? turned->rotation() : pivot->rotation());
}

}  // namespace

// --- the fireball group ---------------------------------------------------------------------

void GullveigFireballs::start() {
    giveHero(fireball_1, hero);
    giveHero(fireball_2, hero);
    giveHero(fireball_3, hero);
}

void GullveigFireballs::aim(int n) {
    // Each row follows aimAt's parameter order: pivot, turned part, target.
    const eng::ObjectRef* parts[3][3] = {{&fireballParent_1, &lookAt_1, &fireball_1},
                                         {&fireballParent_2, &lookAt_2, &fireball_2},
                                         {&fireballParent_3, &lookAt_3, &fireball_3}};
    // n counts from 1, so FB_3 reads row 2; anything outside 1..3 would index past the table.
    if (n < 1 || n > 3) return;
    const auto& p = parts[n - 1];
    aimAt(*p[0], *p[1], *p[2], hero);
    // The whoosh plays even when aimAt returned early for a missing pivot or fireball, but needs a
    // HeroController, which holds the sound.
    if (HeroController* hc = heroOf(hero)) playThroughHero(hero, hc->MagicWhoosh);
}

// --- the lightning strike -------------------------------------------------------------------

void GullveigLightning::start() { giveHero(lghtning, hero); }

void GullveigLightning::LOOKAT() { aimAt(lookAtParent, lookAtObj, lghtning, hero); }

void GullveigLightning::DELAY_SOUND() { playThroughHero(hero, delaySound); }

void GullveigLightning::EXP_SOUND() {
    playThroughHero(hero, ExpSound);
    shakeThroughHero(hero, kShake, kShakeTime);
}

void bindGullveigParts(eng::TypeRegistry& r) {
    using F = GullveigFireballs;
    r.add<F>("GullveigFireballs")
        .field("hero", &F::hero)
        .field("fireball_1", &F::fireball_1)
        .field("fireball_2", &F::fireball_2)
        .field("fireball_3", &F::fireball_3)
        .field("fireballParent_1", &F::fireballParent_1)
        .field("fireballParent_2", &F::fireballParent_2)
        .field("fireballParent_3", &F::fireballParent_3)
        .field("lookAt_1", &F::lookAt_1)
        .field("lookAt_2", &F::lookAt_2)
        .field("lookAt_3", &F::lookAt_3)
        .handler("FB_1", &F::FB_1)
        .handler("FB_2", &F::FB_2)
        .handler("FB_3", &F::FB_3);
    using L = GullveigLightning;
    // The string "lghtning" matches the member's spelling; data bound by that name depends on it.
    r.add<L>("GullveigLightning")
        .field("hero", &L::hero)
        .field("lookAtParent", &L::lookAtParent)
        .field("lookAtObj", &L::lookAtObj)
        .field("lghtning", &L::lghtning)
        .field("delaySound", &L::delaySound)
        .field("ExpSound", &L::ExpSound)
        .handler("LOOKAT", &L::LOOKAT)
        .handler("DELAY_SOUND", &L::DELAY_SOUND)
        .handler("EXP_SOUND", &L::EXP_SOUND);
}

}  // namespace game
