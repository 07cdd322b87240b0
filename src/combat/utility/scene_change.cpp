#include "combat/utility/scene_change.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "hero/hero_controller.h"
#include "hero/hero_sensors.h"

namespace game::scenery {

void show(const eng::ObjectRef& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}

void runAnimator(const eng::ObjectRef& o, bool on) { switchParts<eng::Animator>(o, on); }

void swapLoop(const eng::ObjectRef& source, eng::SoundRef clip) {
    eng::Object* obj = source.get();
    auto* src = obj ? obj->get<eng::AudioSource>() : nullptr;
    if (!src) return;
    // Off, the new clip, on again: the source starts the new clip from its beginning (a
    // source that plays on enable), and a clip set while it played would not start at all.
    src->setEnabled(false);
    src->setClip(clip);
    src->setEnabled(true);
}

void swapAmbience(const HeroController& hero, eng::SoundRef clip) {
    swapLoop(hero.AmbientSound_1, clip);
}

void swapMusic(const HeroController& hero, eng::SoundRef track) { swapLoop(hero.cam, track); }

void swapSteps(const eng::ObjectRef& ground, eng::SoundRef step_1, eng::SoundRef step_2,
               eng::SoundRef step_3) {
    eng::Object* obj = ground.get();
    auto* steps = obj ? obj->get<HeroSteps>() : nullptr;
    if (!steps) return;
    steps->step_1 = step_1;
    steps->step_2 = step_2;
    steps->step_3 = step_3;
}

}  // namespace game::scenery
