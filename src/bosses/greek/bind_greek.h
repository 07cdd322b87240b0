#pragma once
// The Greek pantheon's fights, bound by name for content. Call after bindCombat: the bosses
// bind over the skeleton's BossController.
namespace eng {
class TypeRegistry;
}

namespace game {

void bindGreekBosses(eng::TypeRegistry& r);

}  // namespace game
