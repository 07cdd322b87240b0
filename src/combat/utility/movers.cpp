/*
 * Gives spawned objects simple timed behaviours driven by the world's deltaTime, plus a lookup of
 * numbered links.
 */
#include "combat/utility/movers.h"

#include "combat/utility/hero_link.h"
#include "engine/scene/world.h"

namespace game {

void ObjDestroy::update() {
    if (!TimerOn) return;
    timer += world().time().deltaTime;
    if (timer >= timeToDestroy) world().destroy(&object());
}

void ObjRotate::update() {
    float dt = world().time().deltaTime;
    // Pre-multiplying turns about the scene's z, not the object's own (possibly mirrored) z.
    eng::Quat spin = glm::angleAxis(speed * dt * eng::kDegToRad, eng::Vec3(0, 0, 1));
    object().setRotation(spin * object().rotation());
    // Raised after the turn, so this frame still spins at the old speed: from 10, a 0.5 s frame
    // turns 5 degrees and leaves speed at 12.
    speed += kSpeedUp * dt;
}

void ObjectMove::update() {
    if (!Delay) return;
    DelayTimer += world().time().deltaTime;
    // Clearing Delay is what lets fixedUpdate move the object. DelayTimer keeps its count, so a
    // Delay set again later ends at the next update unless DelayTime has grown.
    if (DelayTimer >= DelayTime) Delay = false;
}

void ObjectMove::fixedUpdate() {
    if (Delay) return;
    float dt = world().time().deltaTime;
    eng::Object& o = object();
    o.translate(o.right() * (speedX * dt));
    if (speedZ > 0) o.translate(o.forward() * (speedZ * dt));
}

void PlaySoundCycle::start() {
    if (StartPlay) timer = TimeCycle;
}

void PlaySoundCycle::update() {
    timer += world().time().deltaTime;
    if (timer < TimeCycle) return;
    playThroughHero(hero, Sound);
    // Time past the period is dropped: with TimeCycle 1, a play at 1.02 s is followed by another
    // full second's wait.
    timer = 0;
}

eng::ObjectRef LinkToObjects::obj(int n) const {
    const eng::ObjectRef* links[] = {&Obj_1,  &Obj_2,  &Obj_3,  &Obj_4,  &Obj_5,
                                     &Obj_6,  &Obj_7,  &Obj_8,  &Obj_9,  &Obj_10,
                                     &Obj_11, &Obj_12, &Obj_13, &Obj_14, &Obj_15};
    if (n < 1 || n > 15) return {};
    return *links[n - 1];
}

eng::Object* linkedPart(eng::Object* copy, int n) {
    const auto* links = copy ? copy->get<LinkToObjects>() : nullptr;
    return links ? links->obj(n).get() : nullptr;
}

}  // namespace game
