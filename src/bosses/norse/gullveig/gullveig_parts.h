#pragma once
// The parts of Gullveig's spells that act by themselves once conjured: the group of three
// fireballs that its own clip aims at the hero one after another, and the lightning strike that
// its clip aims once, warns of and lets burst. Neither has health and neither ends itself: their
// hitboxes and their templates' timers do. (Her homing missile is the shared one.)
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class GullveigFireballs : public eng::ComponentOf<GullveigFireballs> {
public:
    eng::ObjectRef hero;  // set by her right after the copy
    eng::ObjectRef fireball_1, fireball_2, fireball_3;  // each with an EnemyDamage
    // Each fireball's aiming pivot, and the part turned with it whose rotation the fireball
    // takes (its right axis along the aim).
    eng::ObjectRef fireballParent_1, fireballParent_2, fireballParent_3;
    eng::ObjectRef lookAt_1, lookAt_2, lookAt_3;

    void start() override;
    // The clip's events: fireball n aimed at the hero's centre as he stands now, with the cast
    // whoosh.
    void FB_1() { aim(1); }
    void FB_2() { aim(2); }
    void FB_3() { aim(3); }

private:
    void aim(int n);
};

class GullveigLightning : public eng::ComponentOf<GullveigLightning> {
public:
    eng::ObjectRef hero;  // set by her right after the copy
    eng::ObjectRef lookAtParent, lookAtObj;  // the aiming pivot and the part turned with it
    eng::ObjectRef lghtning;                 // the strike (an EnemyDamage)
    eng::SoundRef delaySound, ExpSound;

    static constexpr float kShake = 0.4f, kShakeTime = 0.75f;

    void start() override;
    void LOOKAT();       // the strike turned once at the hero's centre; it follows no more
    void DELAY_SOUND();  // the warning
    void EXP_SOUND();    // the burst: its sound and a shake
};

void bindGullveigParts(eng::TypeRegistry& r);

}  // namespace game
