// The hero's keys in the settings store (loading, damaged values, saving and a round trip
// through the file), gold, and the item slots with their charges.
#include "gear_fixture.h"

namespace game::test {
namespace {

using Keys = GearFixture;

// The keys go in before makeHero, because the stats load them when the hero goes live. Item_2 is
// left unset on purpose to show that an absent slot key reads as empty.
TEST_F(Keys, LoadReadsGoldStarsAndSlotsAndSavesTheStore) {
    store().setInt("Gold", 340);
    store().setInt("Stars", 7);
    store().setInt("Item_1", 1);
    store().setInt("Item_1_MaxNumber", 3);
    store().setInt("Item_3", 5);
    store().setInt("Item_3_MaxNumber", 1);
    store().setInt("Difficulty", 1);
    makeHero();
    EXPECT_EQ(hs().gold, 340);
    EXPECT_EQ(text(hs().goldText), "340");
    EXPECT_EQ(text(hs().starsText), "7/40");
    EXPECT_EQ(hs().Item_1, 1);
    EXPECT_EQ(hs().item_1_Number, 3);
    // The count text is charges left over the maximum; with Difficulty 1 the stored 3 is taken as
    // it is.
    EXPECT_EQ(text(hs().item_1_NumberText), "3/3");
    EXPECT_EQ(hs().Item_2, 0);
    EXPECT_EQ(hs().item_3_Number, 1);
    EXPECT_FALSE(store().dirty());  // loading ends with an explicit save
    // Slot icons: the type's sprite; an empty slot hides its icon and count.
    EXPECT_EQ(world->find("Item1Icon")->get<eng::Image>()->sprite.id, 101u);
    // The sprite follows the item type and not the slot: the fixture gives type n the sprite 100 +
    // n, so slot 3 holding type 5 shows 105.
    EXPECT_EQ(world->find("Item3Icon")->get<eng::Image>()->sprite.id, 105u);
    EXPECT_FALSE(world->find("Item2Icon")->get<eng::Image>()->enabled());
    EXPECT_FALSE(hs().item_2_NumberText->enabled());
    EXPECT_TRUE(hs().item_1_NumberText->enabled());
}

// The stored maximum is 2 in each case. Easy, or no difficulty key at all, makes it 3 in the
// hero's stats, standard leaves it at 2, and the file keeps 2 throughout.
TEST_F(Keys, EasyGivesOneMoreUsePerSlotInMemoryOnly) {
    struct Case {
        const char* name;
        bool writeDifficulty;
        int difficulty;
        int uses;
    };
    for (const Case& c : {Case{"absent key is easy", false, 0, 3}, Case{"easy", true, 0, 3},
                          Case{"standard", true, 1, 2}}) {
        // Clears what the pass before wrote, so that the first case really has no Difficulty key
        // and no case inherits another's.
        store().deleteAll();
        store().setInt("Item_2", 2);
        store().setInt("Item_2_MaxNumber", 2);
        if (c.writeDifficulty) store().setInt("Difficulty", c.difficulty);
        store().save();
        // The first pass has no hero yet. Later ones remove the old hero and step the world before
        // the next is built, so two never load the same store side by side.
        if (hero) world->destroy(hero);
        step();
        makeHero();
        EXPECT_EQ(hs().item_2_MaxNumber, c.uses) << c.name;
        EXPECT_EQ(hs().item_2_Number, c.uses) << c.name;
        EXPECT_EQ(text(hs().item_2_NumberText), std::to_string(c.uses) + "/" + std::to_string(c.uses));
        // Read back from the file, not from memory. If the raised count were saved, each load on
        // easy would add to it again: 2, 3, 4 and so on.
        EXPECT_EQ(reopen().store.getInt("Item_2_MaxNumber"), 2) << c.name;
        // The save after a purchase writes no charges either.
        hs().saveStats();
        EXPECT_EQ(reopen().store.getInt("Item_2_MaxNumber"), 2) << c.name;
    }
}

// Damaged or hand-edited values read as the nearest sane value: gold 0..999999, stars
// 0..999, slot types 0..6 (anything else is an empty slot), charges 0..99.
TEST_F(Keys, DamagedValuesReadAsSaneOnes) {
    store().setInt("Gold", -250);
    store().setInt("Stars", 1 << 30);
    // Type 9 lies outside 0..6, so the slot reads as empty even though a valid charge count of 4
    // is stored with it.
    store().setInt("Item_1", 9);
    store().setInt("Item_1_MaxNumber", 4);
    store().setInt("Item_2", -1);
    // The opposite case to slot 1: a valid type with a negative count keeps its type, and only the
    // count is raised to 0.
    store().setInt("Item_3", 4);
    store().setInt("Item_3_MaxNumber", -7);
    store().setString("Weapon", "sword");  // wrong type: reads as absent
    // Standard difficulty, so that the extra easy use does not blur the expected counts.
    store().setInt("Difficulty", 1);
    makeHero();
    EXPECT_EQ(hs().gold, 0);
    EXPECT_EQ(hs().stars, HeroStats::kMaxStars);
    EXPECT_EQ(hs().Item_1, 0);
    EXPECT_EQ(hs().Item_2, 0);
    EXPECT_EQ(hs().Item_3, 4);
    EXPECT_EQ(hs().item_3_MaxNumber, 0);
    EXPECT_EQ(text(hs().item_3_NumberText), "0/0");

    store().setInt("Gold", 2147483647);
    // Loading again on the live hero replaces the gold of 0 from the first load, and the largest
    // int is brought down to the cap.
    hs().loadStats();
    EXPECT_EQ(hs().gold, HeroStats::kMaxGold);
}

TEST_F(Keys, GoldChangeNeverLeavesItsRange) {
    makeHero();
    // No Gold key is stored, so the purse starts at 0 and the steps are 0 + 120 = 120, then 120 -
    // 500 held at 0.
    hs().goldChange(120);
    EXPECT_EQ(text(hs().goldText), "120");
    hs().goldChange(-500);  // a price above the purse empties it, no debt
    EXPECT_EQ(hs().gold, 0);
    // Fills the purse exactly to the cap, so the next gain starts from the limit itself.
    hs().goldChange(HeroStats::kMaxGold);
    hs().goldChange(2000000000);  // no overflow past the cap
    EXPECT_EQ(hs().gold, HeroStats::kMaxGold);
}

TEST_F(Keys, SaveWritesTheHeroKeysAndTheHubPositionAndRoundTrips) {
    // These stored values must survive the save: the slot's maximum and the stars are not among
    // the things saveStats writes from memory.
    store().setInt("Item_2_MaxNumber", 4);
    store().setInt("Stars", 5);
    store().setInt("Difficulty", 1);
    eng::Object* sword = nullptr;
    eng::Object* halberd = nullptr;
    makeHero([&](HeroController& c, HeroStats& s) {
        // The hub flag is what makes the save write the hero's position;
        // OutsideTheHubNoPositionIsWritten covers the other side.
        c.inHub = true;
        sword = &world->create("Sword", hero);
        sword->add<WeaponScript>().WeaponID = weapon_id::kSword;
        halberd = &world->create("Halberd", hero);
        halberd->add<WeaponScript>().WeaponID = weapon_id::kHalberd;
        s.Weapon = sword->ref();
    });
    hero->setPosition(eng::Vec2(-37.5f, 4));
    // The save takes the id from whichever weapon object this reference names at that moment, so
    // swapping the reference is enough to change the stored Weapon from sword to halberd.
    hs().Weapon = halberd->ref();  // as a weapon stand equips a bought one
    hs().goldChange(75);
    hs().Item_1 = 6;
    hs().Item_2 = 3;
    // Memory now says 30 while the store says 5; the file is expected to hold 5 afterwards.
    hs().stars = 30;  // the star award writes stars, not this save
    hs().saveStats();
    EXPECT_FALSE(store().dirty());

    auto disk = reopen();
    EXPECT_TRUE(disk.warnings.empty());
    EXPECT_EQ(disk.store.getInt("Gold"), 75);
    EXPECT_EQ(disk.store.getInt("Weapon"), weapon_id::kHalberd);
    EXPECT_EQ(disk.store.getInt("Item_1"), 6);
    EXPECT_EQ(disk.store.getInt("Item_2"), 3);
    EXPECT_EQ(disk.store.getInt("Item_3"), 0);
    EXPECT_EQ(disk.store.getInt("Item_2_MaxNumber"), 4);
    EXPECT_EQ(disk.store.getInt("Stars"), 5);
    // Type 1 together with the x below is the pair that lets a hub start-up place the hero instead
    // of teleporting him in.
    EXPECT_EQ(disk.store.getInt("LoadPosType"), 1);
    EXPECT_FLOAT_EQ(disk.store.getFloat("LoadPosX"), -37.5f);

    // The next scene's hero reads back what was saved.
    world->destroy(hero);
    step();
    // Built without weapons and outside the hub, as only gold and slots are compared. Difficulty 1
    // is still in the store, so slot 2 gets its stored 4 charges and not 5.
    makeHero([](HeroController&, HeroStats&) {});
    EXPECT_EQ(hs().gold, 75);
    EXPECT_EQ(hs().Item_1, 6);
    EXPECT_EQ(hs().Item_2, 3);
    EXPECT_EQ(hs().item_2_Number, 4);
}

TEST_F(Keys, OutsideTheHubNoPositionIsWritten) {
    makeHero();
    hs().saveStats();
    auto disk = reopen();
    EXPECT_FALSE(disk.store.has("LoadPosType"));
    EXPECT_FALSE(disk.store.has("LoadPosX"));
    EXPECT_FALSE(disk.store.has("Weapon"));  // no weapon object: nothing to store
    // Shows that the file does hold the hero's keys, so the missing ones above were left out and
    // not lost with the rest.
    EXPECT_TRUE(disk.store.has("Gold"));
}

using Items = GearFixture;

// Uses an item the way the item clip's event does: the controller's item state, then the event.
void useItem(GearFixture& f, int slot) {
    HeroController& c = f.hc();
    // The controller is switched off here, so the state it would hold during the clip is set by
    // hand and taken down again after the event.
    c.itemUse = true;
    HeroControllerAccess::usedItemNumb(c) = slot;
    // The type is looked up at the moment of use, so a slot changed since the last call is used
    // with its new type.
    HeroControllerAccess::usedItemType(c) = f.hs().itemType(slot);
    c.ITEM_USE_EFFECT();
    c.itemUse = false;
}

// Three uses are made of a slot with two charges. In a level the first two are spent and the third
// does nothing; in the hub neither the charges nor the health change.
TEST_F(Items, EachUseCostsAChargeOutsideTheHubAndNoneInIt) {
    for (bool hub : {false, true}) {
        store().deleteAll();
        store().setInt("Item_1", 1);
        store().setInt("Item_1_MaxNumber", 2);
        store().setInt("Difficulty", 1);
        if (hero) world->destroy(hero);
        step();
        makeHero([hub](HeroController& c, HeroStats&) { c.inHub = hub; });
        // Low enough that one heal cannot reach the cap: 100 + 750 = 850, and the second would
        // give 1600, held at 1000. Ending at 1000 therefore proves that both charges healed.
        hs().health = 100;
        useItem(*this, 1);
        useItem(*this, 1);
        useItem(*this, 1);  // the controller refuses an empty slot; the count stays at 0
        EXPECT_EQ(hs().item_1_Number, hub ? 2 : 0) << (hub ? "hub" : "level");
        EXPECT_EQ(text(hs().item_1_NumberText), hub ? "2/2" : "0/2");
        EXPECT_FLOAT_EQ(hs().health, hub ? 100 : 1000) << "heal +750, capped";
    }
}

// Type 3 gives the balance buff, type 4 the hit buff and type 2 the stamina buff. The first two
// exclude each other in both directions, and each flag must change together with its mark on the
// hero.
TEST_F(Items, BuffItemsReplaceEachOther) {
    store().setInt("Item_1", 3);
    store().setInt("Item_2", 4);
    store().setInt("Item_3", 2);
    eng::Object *balR = nullptr, *hitR = nullptr;
    makeHero([&](HeroController&, HeroStats& s) {
        balR = &world->create("BalanceMark", hero);
        hitR = &world->create("HitMark", hero);
        // The marks begin hidden, so a visible one can only come from using the item.
        balR->setActive(false);
        hitR->setActive(false);
        s.balanceBuff_R = balR->ref();
        s.HitBuff_R = hitR->ref();
        // Kept short so that the buff runs out within the 61 ticks stepped below. No tick passes
        // between the earlier uses, so those changes are the items' doing and not a timeout.
        s.balanceBuffDurration = 1;
    });
    useItem(*this, 1);
    EXPECT_TRUE(hs().balanceBuff);
    EXPECT_TRUE(balR->activeSelf());
    useItem(*this, 2);
    EXPECT_FALSE(hs().balanceBuff);
    EXPECT_FALSE(balR->activeSelf());
    EXPECT_TRUE(hs().HitBuff);
    EXPECT_TRUE(hitR->activeSelf());
    useItem(*this, 1);
    EXPECT_FALSE(hs().HitBuff);
    EXPECT_FALSE(hitR->activeSelf());
    EXPECT_TRUE(hs().balanceBuff);
    step(61);  // the balance buff times out
    EXPECT_FALSE(hs().balanceBuff);
    EXPECT_FALSE(balR->activeSelf());
    useItem(*this, 3);
    EXPECT_TRUE(hs().staminaBuffOn());
    EXPECT_FLOAT_EQ(hs().maxStamina, 150);
}

// The hero faces left and stands away from the origin, so a launch that ignored his facing or his
// place would give other numbers.
TEST_F(Items, FlaskFliesOffAndTrapLiesAheadUnrotated) {
    store().setInt("Item_1", 5);
    store().setInt("Item_2", 6);
    makeHero([&](HeroController& c, HeroStats&) {
        eng::Object& flask = templ("Flask");
        flask.add<SpellDamage>();
        flask.add<eng::Rigidbody2D>();
        c.magicColbMissile = flask.ref();
        c.magicColbMissileSpawn = point("FlaskSpawn", {4, 12}, hero).ref();
        eng::Object& trap = templ("Trap");
        trap.add<SpellDamage>();
        c.magicTrapMissile = trap.ref();
    });
    hero->setPosition(eng::Vec2(10, 3));
    faceLeft();
    useItem(*this, 1);
    useItem(*this, 2);
    auto flasks = copiesOf("Flask");
    ASSERT_EQ(flasks.size(), 1u);
    EXPECT_EQ(flasks[0]->get<SpellDamage>()->Hero, hero);
    // Read before any tick, so this is the launch velocity itself: the horizontal part is negative
    // for a hero facing left, while the upward part stays 35.
    EXPECT_EQ(flasks[0]->get<eng::Rigidbody2D>()->velocity(), eng::Vec2(-190, 35));
    auto traps = copiesOf("Trap");
    ASSERT_EQ(traps.size(), 1u);
    // The trap lies 5 units in front of the hero: facing left from x = 10 gives 10 - 5 = 5, at his
    // own height of 3.
    EXPECT_NEAR(traps[0]->position().x, 5, 1e-4);
    EXPECT_NEAR(traps[0]->position().y, 3, 1e-4);
    // The hero is turned by 180 degrees about y, and the trap must not take that rotation over.
    EXPECT_NEAR(traps[0]->euler().y, 0, 1e-3);
    EXPECT_EQ(traps[0]->get<SpellDamage>()->Hero, hero);
}

TEST_F(Items, ChooserShowsTheSlotIcons) {
    store().setInt("Item_1", 2);
    store().setInt("Item_3", 6);
    makeHero([&](HeroController&, HeroStats& s) {
        eng::Object& panel = world->create("Chooser");
        // Hidden at first, so the check that the panel is active shows that CHOSE_ITEM_SLOT opened
        // it.
        panel.setActive(false);
        s.choseItemSlotObj = panel.ref();
        for (int i = 1; i <= 3; ++i) {
            eng::Object& icon = world->create("Chose" + std::to_string(i), &panel);
            icon.add<eng::Image>();
            (i == 1 ? s.item_1_ChoseIcon : i == 2 ? s.item_2_ChoseIcon : s.item_3_ChoseIcon) = icon.ref();
        }
    });
    hs().CHOSE_ITEM_SLOT();
    EXPECT_TRUE(hs().choseItemSlotObj->activeSelf());
    auto img = [&](const eng::ObjectRef& r) { return r->get<eng::Image>(); };
    EXPECT_TRUE(img(hs().item_1_ChoseIcon)->enabled());
    // Type 2 gives sprite 102 and type 6 gives 106, the same type-to-sprite rule as for the HUD
    // icons; the empty slot 2 has its image switched off.
    EXPECT_EQ(img(hs().item_1_ChoseIcon)->sprite.id, 102u);
    EXPECT_FALSE(img(hs().item_2_ChoseIcon)->enabled());
    EXPECT_EQ(img(hs().item_3_ChoseIcon)->sprite.id, 106u);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A hub stand that notes when it is asked to show itself again.
class NotingStand : public eng::ComponentOf<NotingStand>, public BuyStand {
public:
    // Borrowed from the test body and not owned: a stand may be called only while the vector of
    // its own pass is alive.
    std::vector<int>* log = nullptr;
    int index = 0;
    void checkNotEquip() override { log->push_back(index); }
};

TEST_F(Items, HubStandsAreRefreshedInOrderWhenTheHeroStarts) {
    for (bool hub : {false, true}) {
        std::vector<int> log;
        if (hero) world->destroy(hero);
        step();
        makeHero([&](HeroController& c, HeroStats& s) {
            c.inHub = hub;
            // Drops whatever the list held, so that exactly the twelve stands created here can be
            // called and indices match positions.
            s.buyTexts.clear();
            for (int i = 0; i < 12; ++i) {
                eng::Object& stand = world->create("Stand" + std::to_string(i));
                auto& n = stand.add<NotingStand>();
                n.log = &log;
                n.index = i;
                s.buyTexts.push_back(stand.ref());
            }
            s.buyTexts[4].reset();  // a missing stand is skipped
        });
        std::vector<int> want;
        if (hub)
            for (int i = 0; i < 12; ++i)
                if (i != 4) want.push_back(i);
        // Comparing whole vectors checks the order and also that no stand is called twice: the hub
        // gives 0 to 3 and 5 to 11, a level gives nothing.
        EXPECT_EQ(log, want) << (hub ? "hub" : "level");
    }
}

}  // namespace
}  // namespace game::test
