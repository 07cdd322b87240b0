#pragma once
// An item stand of the hub: the first confirm buys the item; every later one opens the slot
// chooser, which puts the item into one of the hero's three quick slots.
//
// While the chooser is open the hero has no control. The item keys or pad buttons 4 and 5 or
// the "Item_3" axis pick a slot; Escape or pad 1 cancels. The chooser panel (HeroStats::
// choseItemSlotObj) is shared by every stand; its LinkToObjects.Obj_1 names the stand that
// opened it, and only that stand acts on a choice, once: a choice clears Obj_1.
// The chooser panel also carries an ItemSlotChooser, whose handlers its buttons call (touch and
// the panel's focus), and a FocusScope whose cancel calls ItemSlotChooser.CANCEL.
#include <string>

#include "flow/shop/shop_stand.h"

namespace game {

class LinkToObjects;

class ItemBuy : public eng::ComponentOf<ItemBuy, ShopStand> {
public:
    std::string itemKey;     // the stand's store key; unique per stand
    int itemID = 1;          // item type 1..6
    int numberOfItems = 1;   // the charges the item brings to a slot

    void start() override;
    // The confirm: open the chooser when bought, otherwise buy (a purchase opens nothing).
    void BUY_ITEM();
    // Slot 1..3 (other numbers do nothing); only while this stand's chooser is open.
    void CHOSE_SLOT(int slotNumb);
    void CANCEL_ITEM_CHOSE();
    // Shows the goods again once the item is in none of the three slots.
    void checkNotEquip() override;

    bool choosing() const { return chosed; }

protected:
    void act() override { BUY_ITEM(); }
    void afterPrompt() override;

private:
    LinkToObjects* chooserLink() const;
    bool ownsChooser() const;
    bool slotted() const;
    bool sells() const;  // a known item type and a store key: a stand of a broken scene does not
    void closeChooser();

    bool chosed = false;
};

// On the chooser panel: forwards its buttons' calls to the stand that opened it.
class ItemSlotChooser : public eng::ComponentOf<ItemSlotChooser> {
public:
    void CHOSE_SLOT(int slotNumb);
    void CANCEL();

private:
    ItemBuy* owner() const;
};

void bindItemBuy(eng::TypeRegistry& r);

}  // namespace game
