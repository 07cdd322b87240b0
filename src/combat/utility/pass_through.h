#pragma once
// Bodies of one fight that do not bar each other's way: their solid colliders ignore each other,
// so one never stands on another's head or wedges it against a wall; each stands on the floor.
namespace eng {
class Object;
}

namespace game {

// The solid colliders on `a` itself and on `b` itself ignore each other from now on (their
// triggers still meet). Nothing happens outside a world with physics.
void passThrough(const eng::Object& a, const eng::Object& b);

}  // namespace game
