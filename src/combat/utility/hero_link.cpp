/*
 * Lets spawned combat objects act through the hero's controller, and does nothing, or falls back
 * to a position, when there is no controller to act through.
 */
#include "combat/utility/hero_link.h"

#include "combat/enemy_damage.h"
#include "hero/hero_controller.h"

namespace game {

HeroController* heroOf(const eng::ObjectRef& hero) {
    return hero ? hero->get<HeroController>() : nullptr;
}

void playThroughHero(const eng::ObjectRef& hero, eng::SoundRef clip) {
    if (!clip) return;
    if (auto* hc = heroOf(hero)) hc->SoundPlay(clip);
}

void shakeThroughHero(const eng::ObjectRef& hero, float strong, float time) {
    if (auto* hc = heroOf(hero)) hc->CAMSHAKE(strong, time);
}

eng::Vec3 heroCentre(const eng::ObjectRef& hero) {
    if (auto* hc = heroOf(hero))
        if (hc->CenterHero) return hc->CenterHero->position();
    return hero ? hero->position() : eng::Vec3(0, 0, 0);
}

EnemyDamage* handOverHero(eng::Object& copy, const eng::ObjectRef& hero) {
    // handHero runs before the lookup, so a null result only says that the root has no
    // EnemyDamage; the hand-over has been made.
    handHero(copy, hero);
    return copy.get<EnemyDamage>();
}

}  // namespace game
