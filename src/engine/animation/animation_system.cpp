/*
 * Advances animators first and puppets second, both from lists of references gathered beforehand.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/puppet.h"

namespace eng {

void AnimationSystem::animate(World& w, float dt, float unscaledDt) {
    // Gather first: event handlers may spawn objects, which would move the world's lists.
    std::vector<CRef<Animator>> animators;
    std::vector<CRef<Puppet>> puppets;
    for (Animator* a : w.live<Animator>()) animators.emplace_back(a);
    for (Puppet* p : w.live<Puppet>()) puppets.emplace_back(p);
    auto stepFor = [&](const Animator* a) {
        return a && a->updateMode == UpdateMode::Unscaled ? unscaledDt : dt;
    };
    for (auto& r : animators) {
        Animator* a = r.get();
        // An earlier animator's event handler may have destroyed or disabled this one since the
        // gathering, so each reference is checked again just before use.
        if (!a || !a->isActiveAndEnabled()) continue;
        float step = stepFor(a);
        if (step > 0) a->advance(step);
    }
    for (auto& r : puppets) {
        Puppet* p = r.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        // Unlike animators, puppets are updated at a zero step too, as when the time scale is 0.
        p->animate(stepFor(p->object().get<Animator>()));
    }
}

}  // namespace eng
