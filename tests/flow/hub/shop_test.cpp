// The hub's stands: buying once for gold (never into debt), equipping a bought weapon, and the
// item slot chooser with its keys, pad buttons, axis, focus and cancel.
#include "hub_fixture.h"

namespace game::test {
namespace {

using eng::Key;

// Plays through the hub's stands: buying with gold, equipping a bought weapon and putting an item
// into one of three slots. Tests seed the settings store, build the world, add stands and call
// begin(), then mostly walk the hero to a stand and press Return. The first confirm at an unbought
// stand buys, and a later one equips the weapon or opens the slot chooser. Results are read from
// the stand, from the hero's stats and controller and, where saving matters, from a reopened
// store.
struct Shop : HubFixture {
    // Tells an emptied stand from one still offering its item: the first test expects the box off
    // for the former and on for the latter.
    bool boxOn(const ShopStand& s) const { return s.object().get<eng::BoxCollider2D>()->enabled(); }
};

// --- weapon stands ---------------------------------------------------------------------------

TEST_F(Shop, AFreshStoreEmptiesTheSwordStandAndShowsTheOthersUnbought) {
    // Nothing is stored beforehand, so the sword counts as the weapon in hand and its own stand is
    // the empty one.
    build();
    auto& swordStand = weaponStand("sword_stand", 0, 0, sword, true);
    auto& shieldStand = weaponStand("shield_stand", 100, 600, shield);
    begin();
    EXPECT_TRUE(swordStand.emptied());
    EXPECT_FALSE(shown(swordStand.itemObj));
    EXPECT_FALSE(boxOn(swordStand));
    EXPECT_FALSE(shieldStand.emptied());
    EXPECT_TRUE(shown(shieldStand.itemObj));
    EXPECT_TRUE(boxOn(shieldStand));
    EXPECT_FALSE(shieldStand.isBuyed);
    EXPECT_TRUE(shown(shieldStand.BuyText));
    EXPECT_TRUE(shown(shieldStand.goldIcon));
}

struct PriceCase {
    const char* name;
    int gold, price;
    bool bought;
    int goldAfter;
    int popUps;
};
struct Purchase : Shop, ::testing::WithParamInterface<PriceCase> {};

TEST_P(Purchase, TakesThePriceOnlyWhenThePurseHoldsIt) {
    const PriceCase& c = GetParam();
    store().setInt("Gold", c.gold);
    build();
    auto& s = weaponStand("shield_stand", 0, c.price, shield);
    begin();
    walkTo(0);
    press(Key::Return);
    EXPECT_EQ(s.isBuyed, c.bought);
    EXPECT_EQ(hs->gold, c.goldAfter);
    EXPECT_EQ(popUps(), c.popUps);
    const eng::SettingsStore disk = reopened();
    // A refused purchase must leave no key at all. Checking for presence matters because stands
    // treat a stored key as bought even when its value is odd.
    EXPECT_EQ(disk.has("shield_stand"), c.bought);
    if (c.bought) {
        EXPECT_EQ(disk.getInt("Gold"), c.goldAfter);
    }
    // The two prompts swap: after a purchase the stand offers to choose, before it to buy.
    EXPECT_EQ(shown(s.ChooseText), c.bought);
    EXPECT_EQ(shown(s.BuyText), !c.bought);
}

// 599 against 600 is refused with one pop-up, while 600 is enough and leaves 0. A price of -50
// counts as 0: the item is sold and the purse stays at 0 instead of growing to 50.
INSTANTIATE_TEST_SUITE_P(
    Table, Purchase,
    ::testing::Values(PriceCase{"one_short_refused", 599, 600, false, 599, 1},
                      PriceCase{"exact_price_leaves_zero", 600, 600, true, 0, 0},
                      PriceCase{"change_kept", 1000, 600, true, 400, 0},
                      PriceCase{"empty_purse_refused", 0, 300, false, 0, 1},
                      PriceCase{"negative_price_is_free_not_a_gift", 0, -50, true, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Shop, BuyingKeepsTheOldWeaponAndTheNextConfirmEquipsAndFreesTheOldStand) {
    store().setInt("Gold", 1000);
    build();
    auto& swordStand = weaponStand("sword_stand", 200, 0, sword, true);
    auto& shieldStand = weaponStand("shield_stand", 0, 600, shield);
    begin();
    walkTo(0);
    press(Key::Return);
    ASSERT_TRUE(shieldStand.isBuyed);
    // The first Return only paid. The sword is still held, so its stand stays empty until the
    // second Return equips the shield.
    EXPECT_EQ(hs->Weapon.get(), sword);
    EXPECT_EQ(hc->weapType, HeroController::WeaponType::Sword);
    EXPECT_TRUE(swordStand.emptied());

    // Lets a few ticks pass so that the next Return is a separate confirm and not part of the one
    // that bought.
    tick(5);
    press(Key::Return);
    EXPECT_EQ(hs->Weapon.get(), shield);
    EXPECT_EQ(hc->weapType, HeroController::WeaponType::Shield);
    EXPECT_EQ(hero->get<eng::Animator>()->getFloat("WeaponType"), 3);
    EXPECT_TRUE(shown(shield->get<WeaponScript>()->WeaponInHand_R));
    EXPECT_FALSE(shown(sword->get<WeaponScript>()->WeaponInHand_R));
    EXPECT_TRUE(shieldStand.emptied());
    EXPECT_FALSE(swordStand.emptied()) << "the previous weapon's stand shows again";
    EXPECT_EQ(hs->gold, 400) << "equipping is free";
    EXPECT_EQ(reopened().getInt("Weapon"), weapon_id::kShield);
}

TEST_F(Shop, EquippingWhileTheShieldIsInTheAirRemovesItAndFreesTheHands) {
    // With the shield stored as the weapon, the sword stand is full, and its bought key makes a
    // single Return equip without any payment.
    store().setInt("Weapon", weapon_id::kShield);
    store().setInt("sword_stand", 1);
    build();
    auto& swordStand = weaponStand("sword_stand", 0, 0, sword, true);
    begin();
    hs->Weapon = shield;  // the shield's own start equips it from the store
    eng::ObjectRef flying = &world->create("ShieldInFlight");
    // Sets the state of a thrown shield by hand: an object in flight and empty hands. Equipping
    // must undo both, or the new weapon would come with the hands still marked as without a
    // shield.
    hc->ShieldReturningObj = flying;
    hc->noShield = true;
    ASSERT_FALSE(swordStand.emptied());
    walkTo(0);
    press(Key::Return);
    EXPECT_EQ(hs->Weapon.get(), sword);
    EXPECT_FALSE(hc->ShieldReturningObj);
    EXPECT_FALSE(hc->noShield);
    // Passes whether the reference already reads empty or still resolves to an object marked as
    // destroyed.
    EXPECT_TRUE(!flying || flying->destroyed()) << "the shield in flight is gone";
}

// Stores edited by hand: the stands read sane states and never lose a purchase.
struct DamagedCase {
    const char* name;
    // A plain function pointer is enough because the table's lambdas capture nothing.
    void (*edit)(eng::SettingsStore&);
    bool swordStandEmpty, shieldBought;
};
struct DamagedStore : Shop, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, StandsReadSaneStates) {
    // The edit has to come before build() and begin(), so the stands start from the damaged
    // values.
    GetParam().edit(store());
    build();
    auto& swordStand = weaponStand("sword_stand", 200, 0, sword, true);
    auto& shieldStand = weaponStand("shield_stand", 0, 600, shield);
    begin();
    EXPECT_EQ(swordStand.emptied(), GetParam().swordStandEmpty);
    EXPECT_EQ(shieldStand.isBuyed, GetParam().shieldBought);
}

// A weapon number of 42 or a weapon stored as text falls back to the sword, so the sword stand is
// empty. For a bought key its presence counts: "yes" and 7 both keep the shield bought.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStore,
    ::testing::Values(
        DamagedCase{"unknown_weapon_number_means_the_sword",
                    [](eng::SettingsStore& s) { s.setInt("Weapon", 42); }, true, false},
        DamagedCase{"weapon_as_text_means_the_sword",
                    [](eng::SettingsStore& s) { s.setString("Weapon", "shield"); }, true, false},
        DamagedCase{"bought_key_of_wrong_type_keeps_the_purchase",
                    [](eng::SettingsStore& s) { s.setString("shield_stand", "yes"); }, true, true},
        DamagedCase{"bought_key_of_odd_value_keeps_the_purchase",
                    [](eng::SettingsStore& s) { s.setInt("shield_stand", 7); }, true, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Shop, AStandWithoutAStoreKeySellsNothing) {
    // 1000 gold covers the price of 600, so the refusal cannot come from a lack of money.
    store().setInt("Gold", 1000);
    build();
    auto& s = weaponStand("", 0, 600, shield);
    begin();
    walkTo(0);
    press(Key::Return);
    EXPECT_FALSE(s.isBuyed);
    EXPECT_EQ(hs->gold, 1000);
}

// --- item stands and the slot chooser --------------------------------------------------------

struct Items : Shop {
    ItemBuy* stand = nullptr;
    // A bought stand of item type 2 bringing 4 charges; the hero is at it with the chooser open.
    void openChooser() {
        // The stored key makes the stand bought already, so the one Return below opens the chooser
        // and costs nothing.
        store().setInt("stamina_stand", 1);
        build();
        stand = &itemStand("stamina_stand", 0, 300, 2, 4);
        begin();
        walkTo(0);
        press(Key::Return);
        // A failed ASSERT_ returns from this helper, not from the test that called it, and needs
        // the function to return void.
        ASSERT_TRUE(stand->choosing());
        ASSERT_TRUE(shown(chooser));
        ASSERT_FALSE(hc->ControlOn);
        ASSERT_EQ(chooserLink->Obj_1.get(), &stand->object());
        tick();
        ASSERT_FALSE(stand->promptOpen()) << "the prompt closes while the chooser is open";
    }
    // Closing has to undo everything opening did: the stand's choosing state, the visible chooser,
    // the lost control and the link to the stand. Both a pick and a cancel must end here, or the
    // hero would stay frozen.
    void expectClosed() {
        EXPECT_FALSE(stand->choosing());
        EXPECT_FALSE(shown(chooser));
        EXPECT_TRUE(hc->ControlOn);
        EXPECT_FALSE(chooserLink->Obj_1);
    }
};

TEST_F(Items, APurchaseDoesNotOpenTheChooserTheNextConfirmDoes) {
    // Exactly the price, so the purse is at 0 when the second confirm comes. That confirm must
    // open the chooser without asking for gold again.
    store().setInt("Gold", 300);
    build();
    auto& s = itemStand("stamina_stand", 0, 300, 2, 4);
    begin();
    walkTo(0);
    press(Key::Return);
    EXPECT_TRUE(s.isBuyed);
    EXPECT_EQ(hs->gold, 0);
    EXPECT_FALSE(s.choosing());
    EXPECT_TRUE(hc->ControlOn);
    tick(5);
    press(Key::Return);
    EXPECT_TRUE(s.choosing());
    EXPECT_EQ(hs->gold, 0);
}

enum class Pick { Key1, Key2, Key3, Pad4, Pad5, Axis3, FocusReturn, FocusRightReturn };
struct PickCase {
    const char* name;
    Pick how;
    int slot;
};
struct SlotPick : Items, ::testing::WithParamInterface<PickCase> {};

TEST_P(SlotPick, PutsTheItemInThatSlotOnce) {
    openChooser();
    // Bound for every row, though only the axis row moves it: the third slot is reached on the pad
    // by the right trigger instead of a button.
    world->input().bindAxis({"Item_3", {}, {}, static_cast<int>(eng::PadAxis::TriggerRight)});
    switch (GetParam().how) {
        case Pick::Key1: press(Key::Num1); break;
        case Pick::Key2: press(Key::Num2); break;
        case Pick::Key3: press(Key::Num3); break;
        case Pick::Pad4: padPress(4); break;
        case Pick::Pad5: padPress(5); break;
        case Pick::Axis3:
            // Axes have no press helper here, so the input frame is written directly. The trigger
            // is let go after one tick, otherwise the later ticks would see it held and could use
            // the item just slotted.
            frame.padConnected = true;
            frame.padAxes[static_cast<size_t>(eng::PadAxis::TriggerRight)] = 1;
            tick();
            frame.padAxes[static_cast<size_t>(eng::PadAxis::TriggerRight)] = 0;
            break;
        case Pick::FocusReturn: press(Key::Return); break;
        case Pick::FocusRightReturn:
            press(Key::Right);
            press(Key::Return);
            break;
    }
    const int k = GetParam().slot;
    // The item's type 2 must be in the chosen slot and 0 in the other two, so a pick that fills
    // several slots fails.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(hs->itemType(j), j == k ? 2 : 0) << "slot " << j;
    EXPECT_EQ(hs->itemNumber(k), 4);
    EXPECT_EQ(hs->itemMaxNumber(k), 4);
    expectClosed();
    EXPECT_TRUE(stand->emptied());
    // The keys that pick a slot could also use its item. A few more ticks with the charges still
    // at 4 show that the press was spent on the pick.
    tick(3);
    EXPECT_FALSE(hc->itemUse) << "the pick also used the item";
    EXPECT_EQ(hs->itemNumber(k), 4);
    const eng::SettingsStore disk = reopened();
    EXPECT_EQ(disk.getInt("Item_" + std::to_string(k)), 2);
    EXPECT_EQ(disk.getInt("Item_" + std::to_string(k) + "_MaxNumber"), 4);
}

// Focus starts on slot 1, so Return alone gives 1, and one step right before it gives 2. Pad
// buttons 4 and 5 stand for slots 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotPick,
    ::testing::Values(PickCase{"key_1", Pick::Key1, 1}, PickCase{"key_2", Pick::Key2, 2},
                      PickCase{"key_3", Pick::Key3, 3}, PickCase{"pad_4", Pick::Pad4, 1},
                      PickCase{"pad_5", Pick::Pad5, 2}, PickCase{"item_3_axis", Pick::Axis3, 3},
                      PickCase{"focus_return", Pick::FocusReturn, 1},
                      PickCase{"focus_right_return", Pick::FocusRightReturn, 2}),
    [](const auto& i) { return std::string(i.param.name); });

struct CancelCase {
    const char* name;
    bool pad;
};
struct ChooserCancel : Items, ::testing::WithParamInterface<CancelCase> {};

TEST_P(ChooserCancel, GivesControlBackAndShowsTheStandsPromptAgain) {
    openChooser();
    if (GetParam().pad)
        padPress(eng::kPadCancel);
    else
        press(Key::Escape);
    expectClosed();
    EXPECT_TRUE(stand->promptOpen());
    // Cancelling leaves the slots as they were, here all at 0.
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(hs->itemType(j), 0);
    EXPECT_FALSE(hc->roll) << "the cancel press also rolled the hero";
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserCancel,
                         ::testing::Values(CancelCase{"escape", false}, CancelCase{"pad_1", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Items, AnItemChosenAgainLeavesItsOldSlotEmptyOnDiskTooAndRefillsEverySlot) {
    store().setInt("stamina_stand", 1);
    // Slot 1 holds the stand's own item type and slot 2 a different one with 3 charges, so the
    // choice has both an old place to clear and a neighbour to refill.
    store().setInt("Item_1", 2);  // the same item, already in slot 1
    store().setInt("Item_1_MaxNumber", 4);
    store().setInt("Item_2", 1);
    store().setInt("Item_2_MaxNumber", 3);
    build();
    stand = &itemStand("stamina_stand", 0, 300, 2, 4);
    begin();
    EXPECT_TRUE(stand->emptied()) << "its item is slotted";
    // itemNumber() gives access to the count itself, so the test can lower it from 3 to 1. The
    // choice below must bring it back to 3.
    hs->itemNumber(2) = 1;  // two heals used
    // The pedestal is empty, so the prompt is reached through the chooser's handlers directly.
    stand->BUY_ITEM();
    ASSERT_TRUE(stand->choosing());
    press(Key::Num3);
    EXPECT_EQ(hs->itemType(1), 0);
    EXPECT_EQ(hs->itemType(3), 2);
    EXPECT_EQ(hs->itemNumber(2), 3) << "every slot is refilled";

    // The next scene reads the item in one slot only.
    const eng::SettingsStore disk = reopened();
    EXPECT_EQ(disk.getInt("Item_1"), 0);
    EXPECT_EQ(disk.getInt("Item_3"), 2);
    EXPECT_EQ(disk.getInt("Item_2"), 1);
}

TEST_F(Items, ChoiceOfAnotherStandOrAfterTheFirstDoesNothing) {
    openChooser();
    ItemBuy& other = itemStand("heal_stand", 300, 0, 1, 2);
    tick();
    // The chooser is linked to the first stand, so a choice sent to this one is ignored even
    // though a chooser is open.
    other.CHOSE_SLOT(1);  // not its chooser
    EXPECT_EQ(hs->itemType(1), 0);
    stand->CHOSE_SLOT(2);
    stand->CHOSE_SLOT(1);  // the chooser is closed: a second choice changes nothing
    EXPECT_EQ(hs->itemType(2), 2);
    EXPECT_EQ(hs->itemType(1), 0);
    // Slot 4 lies outside 1 to 3, and the chooser is closed by now as well. The item stays in slot
    // 2.
    stand->CHOSE_SLOT(4);
    EXPECT_EQ(hs->itemType(2), 2);
}

TEST_F(Items, OnEasyAFreshSlotHasExactlyItsChargesUntilTheNextLoadAddsOne) {
    store().setInt("Difficulty", 0);
    openChooser();
    press(Key::Num1);
    // The pick itself gives the stand's plain 4 charges even on difficulty 0. The extra one
    // appears when the slot is loaded again: 4 stored becomes 5.
    EXPECT_EQ(hs->itemNumber(1), 4);
    build();  // the next scene
    begin();
    EXPECT_EQ(hs->itemMaxNumber(1), 5);
}

TEST_F(Items, WithoutAChooserTheHeroKeepsControl) {
    store().setInt("stamina_stand", 1);
    build();
    // Removed before begin() and the confirm. The stand then must not enter its choosing state,
    // since taking control away with no chooser to close would leave the hero stuck.
    hs->choseItemSlotObj.reset();
    stand = &itemStand("stamina_stand", 0, 300, 2, 4);
    begin();
    walkTo(0);
    press(Key::Return);
    EXPECT_FALSE(stand->choosing());
    EXPECT_TRUE(hc->ControlOn);
}

}  // namespace
}  // namespace game::test
