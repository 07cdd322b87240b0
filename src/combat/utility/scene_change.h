#pragma once
// What a fight's stage does to the scene around it, each change named once: a stage's events
// call these (scenery::show, scenery::swapMusic, ...) rather than reaching into objects,
// machines and sources by hand. Every one is harmless on an empty reference. The weathers of
// a summit, an arena that collapses, a sky that turns, traps that come on and go off are all
// made of these:
//   show            scenery, a sky, a light, particles, a wall's object: shown or gone
//   runAnimator     an object's state machine on (its clip plays: a platform collapses) or off
//   switchParts<T>  every T on an object on or off, the object still there (its colliders, a
//                   trap's own component)
//   swapLoop        a looping source restarts with another clip (the ambience)
//   swapAmbience    the scene's ambience (the hero's AmbientSound_1)
//   swapMusic       the fight's music (the camera's source) restarts with another track, on
//   swapSteps       the hero's footsteps on a ground
#include <vector>

#include "engine/reflect/field_traits.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class HeroController;

namespace scenery {

void show(const eng::ObjectRef& o, bool on);
void runAnimator(const eng::ObjectRef& o, bool on = true);

template <class T>
void switchParts(const eng::ObjectRef& o, bool on) {
    eng::Object* obj = o.get();
    if (!obj) return;
    std::vector<T*> parts;
    obj->getAll(parts);
    for (T* p : parts) p->setEnabled(on);
}

void swapLoop(const eng::ObjectRef& source, eng::SoundRef clip);
void swapAmbience(const HeroController& hero, eng::SoundRef clip);
void swapMusic(const HeroController& hero, eng::SoundRef track);
// The HeroSteps on `ground` (the ground collider the hero walks on) take three new clips.
void swapSteps(const eng::ObjectRef& ground, eng::SoundRef step_1, eng::SoundRef step_2,
               eng::SoundRef step_3);

}  // namespace scenery
}  // namespace game
