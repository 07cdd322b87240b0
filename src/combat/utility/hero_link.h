#pragma once
// How the small spawned parts reach the hero: every sound of a fight plays through the hero's
// audio source, shakes go to the hero's camera, and every copy a part spawns is handed the hero
// so that its hitboxes know whom they hurt (and whom a parry answers).
#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/handle.h"

namespace game {

class HeroController;

// The hero's controller, or null when `hero` is empty or carries none.
HeroController* heroOf(const eng::ObjectRef& hero);
// Plays `clip` through the hero's sound player; silent without a hero or a clip.
void playThroughHero(const eng::ObjectRef& hero, eng::SoundRef clip);
// Camera shake of `strong` for `time` seconds through the hero.
void shakeThroughHero(const eng::ObjectRef& hero, float strong, float time);
// The point that aimed things look at: the hero's centre point when it has one, else the
// hero's own position, else the origin.
eng::Vec3 heroCentre(const eng::ObjectRef& hero);
// Hands the hero to a fresh copy, to every part of it that needs one (handHero). Returns the
// EnemyDamage on the copy's root, or null when it has none.
class EnemyDamage;
EnemyDamage* handOverHero(eng::Object& copy, const eng::ObjectRef& hero);

}  // namespace game
