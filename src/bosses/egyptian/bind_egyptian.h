#pragma once
// The Egyptian pantheon's fights, bound by name for content. Call after bindCombat: the bosses
// bind over the skeleton's BossController.
namespace eng {
class TypeRegistry;
}

namespace game {

void bindEgyptianBosses(eng::TypeRegistry& r);

}  // namespace game
