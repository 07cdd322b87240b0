#include "flow/shop/weapon_buy.h"

#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/weapon_script.h"

namespace game {

void WeaponBuy::start() {
    InteractionPrompt::start();
    if (eng::Object* w = WeapScript.get()) WS = w->get<WeaponScript>();
    readBought(weaponKey);
    // The weapon in hand: the stored one, or the scene's (the sword) when none is stored. An
    // unknown stored number leaves the scene's weapon in hand, so it counts as none.
    const eng::SettingsStore* s = store();
    const int stored = s && s->has(keys::kWeapon) ? s->getInt(keys::kWeapon) : 0;
    const bool known = weapon_id::valid(stored);
    const WeaponScript* ws = WS.get();
    if ((!known && sword) || (known && ws && stored == ws->WeaponID)) setEmptied(true);
    if (isBuyed) showBoughtLook();
}

void WeaponBuy::BUY_WEAPON() {
    if (isBuyed) {
        equip();
        return;
    }
    purchase(weaponKey);
}

void WeaponBuy::equip() {
    HeroStats* hs = HS.get();
    HeroController* hc = HC.get();
    WeaponScript* ws = WS.get();
    if (!hs || !hc || !ws) return;
    ws->takeInHand(hc->object());
    // A shield still in the air would come back to a hand that holds something else.
    if (eng::Object* shield = hc->ShieldReturningObj.get()) world().destroy(shield);
    hc->ShieldReturningObj.reset();
    hc->noShield = false;

    setEmptied(true);
    hs->BUY_TEXTS_UPD();
    hs->saveStats();
    closeOwn();
    click();
}

void WeaponBuy::checkNotEquip() {
    HeroStats* hs = HS.get();
    if (hs && hs->Weapon.get() != WeapScript.get()) setEmptied(false);
}

void bindWeaponBuy(eng::TypeRegistry& r) {
    r.add<WeaponBuy, ShopStand>("WeaponBuy")
        .field("weaponKey", &WeaponBuy::weaponKey)
        .field("WeapScript", &WeaponBuy::WeapScript)
        .field("sword", &WeaponBuy::sword);
}

}  // namespace game
