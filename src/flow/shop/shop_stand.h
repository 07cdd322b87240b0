#pragma once
// What the hub's weapon and item stands share: the goods on the pedestal, the buy and choose
// captions of the prompt, the price, and the purchase itself.
//
// A stand's goods are bought once, for good: the stand's key in the settings store records it.
// A purchase takes the price only when the purse holds it (a price equal to the gold owned is
// affordable and leaves 0), and the key, the gold and the rest of the hero's keys go to disk in
// one save, so a purchase is either whole or not made at all.
#include <string>

#include "flow/canvas_script.h"
#include "flow/shop/interaction_prompt.h"
#include "hero/hero_stats.h"

namespace eng {
class Text;
class SettingsStore;
}  // namespace eng

namespace game {

class ShopStand : public InteractionPrompt, public BuyStand, public PricedStand {
public:
    eng::ObjectRef BuyText, ChooseText;  // the buy caption and the choose caption: one shows
    eng::ObjectRef goldIcon;
    eng::CRef<eng::Text> goldText;       // the price; the overlay writes and colours it
    int price = 0;                       // gold; a negative scene value counts as 0
    eng::ObjectRef itemObj, itemShadow;  // the goods on the pedestal and their shadow
    bool isBuyed = false;

    int standPrice() const override { return price > 0 ? price : 0; }
    eng::Text* standPriceText() const override { return goldText.get(); }

    // Shown again: the pedestal's goods, their shadow and the stand's collider (its trigger).
    void setEmptied(bool emptied);
    bool emptied() const { return emptied_; }

protected:
    eng::SettingsStore* store() const;
    CanvasScript* overlay() const;
    // Reads the stand's key at start: bought when the store holds it. The key is empty only in
    // a broken scene: such a stand never sells (it could not remember the sale).
    void readBought(const std::string& key);
    // The captions of a bought stand: choose instead of buy, no gold icon.
    void showBoughtLook();
    // The purchase: refused with the overlay's not-enough-gold pop-up when the purse is short,
    // and refused outright when the key cannot be stored. True when bought.
    bool purchase(const std::string& key);
    void click();

private:
    bool emptied_ = false;
};

void bindShopStand(eng::TypeRegistry& r);

}  // namespace game
