#pragma once
// Binds the shared utility parts, one-way platforms, the fireball turret and the mirror-image
// fight under their content names.
namespace eng {
class TypeRegistry;
}

namespace game {
void bindCombatUtility(eng::TypeRegistry& r);
// The mirror-image fight; its controller inherits the boss skeleton's fields and handlers, so
// this runs after the skeleton is bound.
void bindMirrorFight(eng::TypeRegistry& r);
}  // namespace game
