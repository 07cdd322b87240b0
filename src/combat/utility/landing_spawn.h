#pragma once
// A missile that turns into something where it lands: a ground spike, a wall spike (or fire
// wall) at an arena edge, or a slime of the hut's fight. Several fights' templates use it.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
}

namespace game {

// The spawned slime's side of a landing: the slime template's controller implements it, so the
// arrow needs to know no fight.
class SlimeParents {
public:
    virtual ~SlimeParents() = default;
    // The hero it hunts and the hut and the witch it belongs to.
    virtual void adoptSlime(eng::ObjectRef hero, eng::ObjectRef hut, eng::ObjectRef witch) = 0;
    // The slime's damaging part (carries an EnemyDamage); may be empty.
    virtual eng::ObjectRef slimeHitbox() const = 0;
};

// Implemented by the hut, so a flask thrown without a witch still finds her.
class SlimeHome {
public:
    virtual ~SlimeHome() = default;
    virtual eng::ObjectRef slimeWitch() const = 0;
};

// Content name kept from the first fight that used it.
class SkadiArrow : public eng::ComponentOf<SkadiArrow> {
public:
    eng::ObjectRef Spike;         // template: the ground spike, or the slime when Slime is set
    eng::ObjectRef SpikeWall;     // template: the wall spike or fire wall
    eng::ObjectRef SpikeSpawn;    // where the spawn appears (the arrow itself when empty)
    bool OnlyWall = false;        // only ever a wall spike, on the ground
    bool OnlyGround = false;      // only ever a ground spike (or slime)
    bool NeithFireArrow = false;  // a fire wall on the ground, nothing at the edges
    bool PlatformMissileDestr = false;  // platforms tagged so count as ground
    bool Slime = false;
    eng::ObjectRef izbaObj, babaObj;  // the hut and the witch, for a spawned slime

    void onTriggerEnter(eng::Collider& other) override;
    bool landed() const { return o; }

private:
    // What a touched collider's tag means to the arrow.
    enum class Surface { None, Ground, LeftEdge, RightEdge };
    Surface surfaceOf(const eng::Collider& other) const;
    // The spawned object for this surface, or null when the flags ignore it.
    eng::Object* spawnFor(Surface s);
    eng::Object* spawnSlime();
    // A slime flask meeting an arena wall stops its flight there and drops down the wall's
    // inner face, so its slime lands inside.
    void glanceOffWall(const eng::Collider& wall);
    bool o = false;  // already landed: a second contact in the same step spawns nothing
};

}  // namespace game
