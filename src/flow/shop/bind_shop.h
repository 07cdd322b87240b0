#pragma once
namespace eng {
class TypeRegistry;
}

namespace game {
// The hub's interaction prompt and its stands: InteractionPrompt, ShopStand, WeaponBuy,
// ItemBuy, ItemSlotChooser. Runs after bindHero and bindCombatUtility (LinkToObjects).
void bindShop(eng::TypeRegistry& r);
}  // namespace game
