/*
 * Registers the hub's prompt and stand types, ShopStand before ItemBuy, which names it as base.
 */
#include "flow/shop/bind_shop.h"

#include "flow/shop/item_buy.h"
#include "flow/shop/weapon_buy.h"

namespace game {

void bindShop(eng::TypeRegistry& r) {
    bindInteractionPrompt(r);
    bindShopStand(r);
    bindWeaponBuy(r);
    bindItemBuy(r);
}

}  // namespace game
