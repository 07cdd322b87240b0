#pragma once
// How the combat core reaches whatever drives an enemy body, without naming it. A hit that the
// body's EnemyStats has applied goes to every HitReceiver on that object; a melee swing that the
// hero parried or blocked goes to every ParryReceiver on the swing's owner, which then has all
// of its hitboxes marked so the swing cannot land. A body carries one controller; a controller
// that cannot be parried simply does not implement ParryReceiver.
#include <vector>

#include "engine/scene/handle.h"

namespace game {

class HitReceiver {
public:
    virtual ~HitReceiver() = default;
    // A hero hit was applied. `Damage` and `Balance` are the final health and balance damage;
    // `weight` is true only for one of the smith's own weights thrown back by the hero.
    virtual void DMG(float Damage, float Balance, bool weight) = 0;
};

class ParryReceiver {
public:
    virtual ~ParryReceiver() = default;
    // One of this controller's melee hits met the hero's parry (`parry` true) or raised shield
    // (false). `blnce` is the balance the controller should lose, `staminaDmg` what the hero
    // pays. The controller may ignore it (dead, staggered, stunned); its hitboxes are marked
    // by the caller either way.
    virtual void Parried(float blnce, bool parry, float staminaDmg) = 0;
    // The melee hitbox objects (each with an EnemyDamage) marked after every Parried call.
    virtual const std::vector<eng::ObjectRef>& parryHitboxes() const = 0;
};

}  // namespace game
