#pragma once
// Runs every enabled Animator in the tick's animation phase, then updates every Puppet, so
// bones are placed before anything reads them in the next tick.
#include "engine/scene/world.h"

namespace eng {

class AnimationSystem : public Service {
public:
    // dt is the tick's scaled time: Normal machines stand still at time scale 0 while
    // Unscaled ones (a pause overlay) run on unscaledDt. A Puppet follows its object's
    // Animator's mode, and Normal when it has none.
    void animate(World& w, float dt, float unscaledDt) override;
};

}  // namespace eng
