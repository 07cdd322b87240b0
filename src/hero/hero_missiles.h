#pragma once
// The hero's missile parts beyond the SpellDamage carrier: the great sword's ground wave and
// the thrown shield on its way back to the hand.
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The great sword's wave: the first time it touches the ground its impact shows, sounds and
// shakes the camera; later contacts do nothing.
class WeaponEffect : public eng::ComponentOf<WeaponEffect> {
public:
    eng::ObjectRef hero;    // set at creation
    eng::ObjectRef effect;  // the impact, shown once
    eng::SoundRef SoundEffect;
    float shakeStrong = 0, shakeTime = 0;

    void onTriggerEnter(eng::Collider& other) override;
    bool landed() const { return o; }

private:
    bool o = false;  // the impact happened
};

// The returning shield: homes on the right-hand model of the hero's weapon and, once there
// while the shield is still the equipped weapon, hands the shield back. If the hero switched
// weapons meanwhile it flies on; the weapon stand that switched them takes it away.
class ShieldRET : public eng::ComponentOf<ShieldRET> {
public:
    // Distance in the plane (units) at which the shield counts as caught.
    static constexpr float kCatchDistance = 2;

    eng::ObjectRef hero;  // set at creation
    float speed = 120;    // units/s along its forward axis
    eng::ObjectRef DestrEffect;  // template shown at the hand on the catch
    eng::SoundRef DestrSound;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    eng::Object* target() const { return target_.get(); }

private:
    void aim();
    eng::ObjectRef target_;  // the right-hand model of the hero's equipped weapon
};


}  // namespace game
