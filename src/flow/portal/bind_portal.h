#pragma once
namespace eng {
class TypeRegistry;
}

namespace game {
// The hub's portals, help signs and the secret wall: LevelHubScript, HelpTrigger,
// HelpMessageScript, SecretGold. Runs after bindShop (the prompt's base).
void bindPortal(eng::TypeRegistry& r);
}  // namespace game
