/*
 * Pairs up the solid colliders of two objects and tells the physics world to ignore each pair.
 */
#include "combat/utility/pass_through.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace game {

namespace {
std::vector<eng::Collider*> solidsOn(const eng::Object& o) {
    std::vector<eng::Collider*> all, out;
    o.getAll(all);
    // The owner test drops any collider that getAll finds on another object, such as a child.
    for (eng::Collider* c : all)
        if (!c->isTrigger && &c->object() == &o) out.push_back(c);
    return out;
}
}  // namespace

void passThrough(const eng::Object& a, const eng::Object& b) {
    auto* pw = a.world().findService<eng::PhysicsWorld>();
    if (!pw || &a == &b) return;
    const std::vector<eng::Collider*> mine = solidsOn(a);
    for (eng::Collider* x : mine)
        for (eng::Collider* y : solidsOn(b)) pw->ignoreCollision(*x, *y);
}

}  // namespace game
