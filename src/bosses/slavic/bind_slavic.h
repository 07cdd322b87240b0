#pragma once
// The Slavic pantheon's fights, bound by name for content. Call after bindCombat: the bosses
// bind over the skeleton's BossController.
namespace eng {
class TypeRegistry;
}

namespace game {

void bindSlavicBosses(eng::TypeRegistry& r);

}  // namespace game
