/*
 * Recognises arena walls by tag and puts missiles back at a wall's inner face; WallBreak uses both
 * to decide whether a missile breaks there or flies on.
 */
#include "combat/utility/wall_face.h"

#include "combat/enemy_damage.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"

namespace game {

namespace {
constexpr float kWallClearance = 0.5f;  // units a missile stands off the face it was put back to
}

int arenaWallSide(const eng::Collider& c) {
    if (c.isTrigger) return 0;
    const eng::Object& o = c.object();
    if (o.compareTag("RightWall")) return 1;
    if (o.compareTag("LeftWall")) return -1;
    return 0;
}

eng::Rigidbody2D* backToWallFace(eng::Object& part, const eng::Collider& wall) {
    // The missile flies on its parent's body; the part is what touches.
    const eng::Collider* own = part.get<eng::Collider>();
    eng::Rigidbody2D* rb = own ? own->attachedBody() : nullptr;
    if (!own || !rb) return nullptr;
    const b2AABB w = wall.worldShape().aabb(), f = own->worldShape().aabb();
    // Shape bounds are in metres while positions are in units, so the bounds are scaled before the
    // two are mixed.
    const float toUnits = 1 / eng::kMetresPerUnit;
    const float half = (f.upperBound.x - f.lowerBound.x) * 0.5f * toUnits;
    const float mine = part.position().x;
    const bool right = arenaWallSide(wall) > 0;
    const float face = (right ? w.lowerBound.x : w.upperBound.x) * toUnits;
    const float to = right ? face - half - kWallClearance : face + half + kWallClearance;
    const eng::Vec2 body = rb->position();
    // The body moves by the part's error, which keeps the offset between them: with a right wall's
    // face at 100 and half 1, the target is 98.5, so a part at 101 on a body at 103 puts the body
    // at 100.5.
    rb->teleport({body.x + (to - mine), body.y});
    return rb;
}

void WallBreak::onTriggerEnter(eng::Collider& other) {
    const int side = arenaWallSide(other);
    if (side == 0) return;
    auto* dmg = object().get<EnemyDamage>();
    if (!dmg || dmg->destroyedOnce()) return;
    eng::Rigidbody2D* rb = backToWallFace(object(), other);
    if (!rb) return;
    // A positive product means heading into the wall on either side: at the left wall, -5 times -1
    // gives 5.
    if (rb->velocity().x * static_cast<float>(side) > 0) dmg->Destr();
}

}  // namespace game
