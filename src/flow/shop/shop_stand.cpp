/*
 * Reads, makes and shows the sale of a stand's goods. WeaponBuy::start calls readBought to set
 * isBuyed from the settings store, then showBoughtLook if it is true; the stand's confirm calls
 * purchase only while isBuyed is false. A purchase records the key, takes the gold and saves
 * through HeroStats, while sounds and the overlay are reached through the hero controller. Whether
 * the pedestal stands empty is separate state, which setEmptied can turn both ways.
 */
#include "flow/shop/shop_stand.h"

#include <iostream>

#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"

namespace game {

eng::SettingsStore* ShopStand::store() const { return world().context<eng::SettingsStore>(); }

// The controller's own overlay comes first, the CanvasScript on its canvas object second; callers
// must allow for null.
CanvasScript* ShopStand::overlay() const {
    HeroController* hc = HC.get();
    if (!hc) return nullptr;
    if (CanvasScript* c = hc->overlay()) return c;
    eng::Object* canvas = hc->canvas.get();
    return canvas ? canvas->get<CanvasScript>() : nullptr;
}

void ShopStand::setEmptied(bool e) {
    emptied_ = e;
    if (eng::Object* o = itemObj.get()) o->setActive(!e);
    if (eng::Object* o = itemShadow.get()) o->setActive(!e);
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setEnabled(!e);
}

void ShopStand::readBought(const std::string& key) {
    const eng::SettingsStore* s = store();
    if (key.empty()) {
        std::cerr << "shop stand '" << object().name() << "' has no store key: it sells nothing\n";
        isBuyed = false;
        return;
    }
    // Replaces whatever isBuyed the scene gave; without a settings store the stand reads as not
    // bought.
    isBuyed = s && s->has(key);
    // Only 1 is ever written. Anything else is a hand-edited or damaged value: the purchase is
    // kept (the gold was paid), and the message says what was read.
    if (isBuyed && (s->typeOf(key) != eng::SettingType::Int || s->getInt(key) != 1))
        std::cerr << "settings: '" << key << "' should read 1; the purchase is kept\n";
}

void ShopStand::showBoughtLook() {
    if (eng::Object* o = BuyText.get()) o->setActive(false);
    if (eng::Object* o = ChooseText.get()) o->setActive(true);
    if (eng::Object* o = goldIcon.get()) o->setActive(false);
}

// Does not look at isBuyed: a caller that skips that test would charge the price a second time.
bool ShopStand::purchase(const std::string& key) {
    HeroStats* hs = HS.get();
    // May be null: the sale then goes ahead with no key recorded.
    eng::SettingsStore* s = store();
    if (!hs || key.empty()) return false;
    if (hs->gold < standPrice()) {
        if (CanvasScript* c = overlay()) c->NOT_GOLD();
        return false;
    }
    // The key first: a store that refuses it (full, say) must not take the gold.
    if (s && !s->setInt(key, 1)) {
        std::cerr << "settings: could not record the purchase '" << key << "'\n";
        return false;
    }
    showBoughtLook();
    // Runs before saveStats and WEAP_GOLD_UPD, so both come after the gold has changed.
    hs->goldChange(-standPrice());
    isBuyed = true;
    hs->BUY_TEXTS_UPD();
    hs->saveStats();
    if (HeroController* hc = HC.get()) hc->SoundPlay(hc->buySound);
    if (CanvasScript* c = overlay()) c->WEAP_GOLD_UPD();
    return true;
}

void ShopStand::click() {
    HeroController* hc = HC.get();
    HeroStats* hs = HS.get();
    if (hc && hs) hc->SoundPlay(hs->buttonClick);
}

void bindShopStand(eng::TypeRegistry& r) {
    r.add<ShopStand, InteractionPrompt>("ShopStand")
        .field("BuyText", &ShopStand::BuyText)
        .field("ChooseText", &ShopStand::ChooseText)
        .field("goldIcon", &ShopStand::goldIcon)
        .field("goldText", &ShopStand::goldText)
        .field("price", &ShopStand::price)
        .field("itemObj", &ShopStand::itemObj)
        .field("itemShadow", &ShopStand::itemShadow)
        .field("isBuyed", &ShopStand::isBuyed);
}

}  // namespace game
