#pragma once
// Missiles against the solid walls that close every arena at its sides. Lobbed flasks fly on
// bodies that no wall stops, so each one that must not pass a wall is put back against its inner
// face here, where the player sees what becomes of it.
#include "engine/scene/component.h"

namespace eng {
class Collider;
class Object;
class Rigidbody2D;
}  // namespace eng

namespace game {

// +1 for the right arena wall's solid, -1 for the left's, 0 for any other collider.
int arenaWallSide(const eng::Collider& c);

// Moves the body that carries `part` along x until part's collider lies just clear of the wall's
// inner face, on the arena's side, whichever side of the face it was on (a missile let go inside
// the wall comes out inside too). Returns that body, or null when part has no collider on a body.
eng::Rigidbody2D* backToWallFace(eng::Object& part, const eng::Collider& wall);

// A missile's damaging part that breaks against an arena wall it flies into: back at the wall's
// inner face, its EnemyDamage is destroyed there with its splash and sound. One let go inside a
// wall while flying out of it only comes out at the face and flies on.
class WallBreak : public eng::ComponentOf<WallBreak> {
public:
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
