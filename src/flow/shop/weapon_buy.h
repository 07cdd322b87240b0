#pragma once
// A weapon stand of the hub: the first confirm buys the weapon, every later one equips it.
// The stand of the weapon in hand stands empty (no goods, no trigger) until another is equipped.
#include <string>

#include "flow/shop/shop_stand.h"

namespace game {

class WeaponScript;

class WeaponBuy : public eng::ComponentOf<WeaponBuy, ShopStand> {
public:
    std::string weaponKey;     // the stand's store key; unique per stand
    eng::ObjectRef WeapScript; // the hero's weapon object this stand sells (has a WeaponScript)
    bool sword = false;        // sells the weapon the hero holds before any weapon is stored

    void start() override;
    // The confirm: equip when bought, otherwise buy (a purchase does not equip).
    void BUY_WEAPON();
    // Shows the goods again once their weapon is not the one in hand.
    void checkNotEquip() override;

    WeaponScript* weaponScript() const { return WS.get(); }

protected:
    void act() override { BUY_WEAPON(); }

private:
    void equip();
    eng::CRef<WeaponScript> WS;
};

void bindWeaponBuy(eng::TypeRegistry& r);

}  // namespace game
