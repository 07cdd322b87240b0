/*
 * Sells an item once and afterwards lets the hero put it into one of his slots. The first confirm
 * buys; a later one takes control from the hero and shows a chooser panel, with the panel's link
 * naming this stand as its owner. A pick arrives either from the keys read in afterPrompt or from
 * the panel's ItemSlotChooser, which follows the link back here. Choosing and cancelling both
 * return control and clear the link, and a stand that is not the owner ignores both.
 */
#include "flow/shop/item_buy.h"

#include <algorithm>
#include <iostream>

#include "combat/utility/movers.h"
#include "engine/input/input.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"

namespace game {

namespace {
constexpr float kAxisOn = 0.5f;  // the "Item_3" axis picks slot 3 from here
}  // namespace

bool ItemBuy::slotted() const {
    HeroStats* hs = HS.get();
    // False also when the stats are missing, so a caller that acts on false must test HS itself.
    if (!hs) return false;
    for (int k = 1; k <= HeroStats::kSlots; ++k)
        if (hs->itemType(k) == itemID) return true;
    return false;
}

bool ItemBuy::sells() const {
    return itemID >= 1 && itemID <= HeroStats::kItemKinds && !itemKey.empty();
}

void ItemBuy::start() {
    // The base must run first: it finds the hero's controller and stats, which slotted() depends
    // on.
    InteractionPrompt::start();
    if (itemID < 1 || itemID > HeroStats::kItemKinds)
        std::cerr << "item stand '" << object().name() << "' sells item type " << itemID
                  << ", which does not exist (1 to 6): it sells nothing\n";
    readBought(itemKey);
    if (slotted()) setEmptied(true);
    if (isBuyed) showBoughtLook();
}

LinkToObjects* ItemBuy::chooserLink() const {
    HeroStats* hs = HS.get();
    eng::Object* panel = hs ? hs->choseItemSlotObj.get() : nullptr;
    return panel ? panel->get<LinkToObjects>() : nullptr;
}

bool ItemBuy::ownsChooser() const {
    LinkToObjects* link = chooserLink();
    // The chooser panel belongs to the hero and is reached by every stand through his stats, so
    // the link decides whose choice it is.
    return link && link->Obj_1.get() == &object();
}

void ItemBuy::BUY_ITEM() {
    HeroController* hc = HC.get();
    HeroStats* hs = HS.get();
    if (!hc || !hs || !sells()) return;
    // Buying and equipping take separate confirms: this call returns after the purchase, and the
    // chooser opens on a later one.
    if (!isBuyed) {
        purchase(itemKey);
        return;
    }
    // Without a chooser to give control back the hero would stand frozen for good.
    LinkToObjects* link = chooserLink();
    if (!link) {
        std::cerr << "item stand '" << object().name() << "': the hero has no slot chooser\n";
        return;
    }
    chosed = true;
    hc->ControlOn = false;  // the prompt closes in the next frame
    hs->CHOSE_ITEM_SLOT();
    link->Obj_1 = object().ref();
    click();
}

void ItemBuy::afterPrompt() {
    // Keys are read only while this stand's own choice is running; otherwise the hero's item keys
    // are left untouched.
    if (!chosed) return;
    eng::Input& in = world().input();
    HeroController* hc = HC.get();
    if (!hc) return;
    // Each pick takes its press, so the hero, whose control comes back with the choice, does
    // not also use the item in the same tick. After the first choice the others do nothing.
    if (in.keyDown(hc->item_1_Button) || in.padButtonDown(4)) {
        in.consumeKey(hc->item_1_Button);
        in.consumePad(4);
        CHOSE_SLOT(1);
    }
    if (in.keyDown(hc->item_2_Button) || in.padButtonDown(5)) {
        in.consumeKey(hc->item_2_Button);
        in.consumePad(5);
        CHOSE_SLOT(2);
    }
    if (in.keyDown(hc->item_3_Button) || in.axis("Item_3") >= kAxisOn) {
        in.consumeKey(hc->item_3_Button);
        hc->it3 = false;
        CHOSE_SLOT(3);
    }
    if (in.keyDown(eng::Key::Escape) || in.padButtonDown(eng::kPadCancel)) {
        in.consumeKey(eng::Key::Escape);
        in.consumePad(eng::kPadCancel);
        CANCEL_ITEM_CHOSE();
    }
}

void ItemBuy::closeChooser() {
    chosed = false;
    if (HeroController* hc = HC.get()) hc->ControlOn = true;
    if (HeroStats* hs = HS.get())
        if (eng::Object* panel = hs->choseItemSlotObj.get()) panel->setActive(false);
}

void ItemBuy::CHOSE_SLOT(int k) {
    HeroStats* hs = HS.get();
    if (!hs || !ownsChooser() || k < 1 || k > HeroStats::kSlots) return;
    eng::SettingsStore* s = store();
    // The item leaves any other slot. That slot's emptiness is stored too: kept in memory only,
    // the next scene would load the item in both slots.
    for (int j = 1; j <= HeroStats::kSlots; ++j) {
        // If the item sits in slot 1 and slot 3 is picked, slot 1 becomes 0 in memory and under
        // "Item_1" before slot 3 is filled. The key array starts at 0, hence j - 1.
        if (j == k || hs->itemType(j) != itemID) continue;
        hs->itemType(j) = 0;
        if (s) s->setInt(keys::kItem[j - 1], 0);
    }
    // The slot starts full: this one number is both the current and the maximum charge. A negative
    // amount gives 0.
    const int charges = std::clamp(numberOfItems, 0, HeroStats::kMaxItemCharges);
    hs->itemType(k) = itemID;
    hs->itemNumber(k) = charges;
    hs->itemMaxNumber(k) = charges;
    setEmptied(true);
    // Without a store the choice holds in memory only. With one, the type, the charges and the
    // slots emptied above are committed by a single save.
    if (s) {
        s->setInt(keys::kItem[k - 1], itemID);
        s->setInt(keys::kItemMax[k - 1], charges);
        s->save();
    }
    hs->loadItems();
    hs->BUY_TEXTS_UPD();
    click();
    closeChooser();
    if (k == 3)
        if (HeroController* hc = HC.get()) hc->it3 = false;
    closeOwn();
    // Once the link is cleared ownsChooser() is false, so a second pick or a cancel in the same
    // frame does nothing.
    if (LinkToObjects* link = chooserLink()) link->Obj_1.reset();
}

void ItemBuy::CANCEL_ITEM_CHOSE() {
    if (!ownsChooser()) return;
    // Control has to be back before the prompt reopens, since update closes a prompt whose hero
    // has none.
    closeChooser();
    click();
    // The prompt closed while the hero was without control, so it is opened again here and the
    // stand can be confirmed once more.
    openOwn();
    if (LinkToObjects* link = chooserLink()) link->Obj_1.reset();
}

void ItemBuy::checkNotEquip() {
    // The test of HS matters because slotted() also answers false when there are no stats.
    if (HS && !slotted()) setEmptied(false);
}

ItemBuy* ItemSlotChooser::owner() const {
    auto* link = object().get<LinkToObjects>();
    // The link is empty unless a choice is running, so the panel's buttons then find no stand and
    // do nothing.
    eng::Object* stand = link ? link->Obj_1.get() : nullptr;
    return stand ? stand->get<ItemBuy>() : nullptr;
}

void ItemSlotChooser::CHOSE_SLOT(int slotNumb) {
    if (ItemBuy* b = owner()) b->CHOSE_SLOT(slotNumb);
}

void ItemSlotChooser::CANCEL() {
    if (ItemBuy* b = owner()) b->CANCEL_ITEM_CHOSE();
}

void bindItemBuy(eng::TypeRegistry& r) {
    r.add<ItemBuy, ShopStand>("ItemBuy")
        .field("itemKey", &ItemBuy::itemKey)
        .field("itemID", &ItemBuy::itemID)
        .field("numberOfItems", &ItemBuy::numberOfItems);
    r.add<ItemSlotChooser>("ItemSlotChooser")
        .method("CHOSE_SLOT", &ItemSlotChooser::CHOSE_SLOT)
        .method("CANCEL", &ItemSlotChooser::CANCEL);
}

}  // namespace game
