#pragma once
namespace eng {
class TypeRegistry;
}

namespace game {
// Binds the hero's components (controller, sensors, stats, weapons, hero missiles) and the
// overlay under their content names.
void bindHero(eng::TypeRegistry& r);
}  // namespace game
