// The hero as the game ships him: the playground scene from the baked content, with the six
// weapon kinds' numbers as the content gives them.
#include <gtest/gtest.h>

#include <set>

#include "app/session.h"
#include "engine/animation/animator.h"
#include "gear_fixture.h"

namespace game::test {
namespace {

// Loads the playground scene into a full session and checks the hero found there against the
// settings he was started with. A test writes its keys into the opened store first and then calls
// load(), whose single tick runs the start-up that reads them. The session holds a pointer to the
// store, so the fixture has to outlive each session, which it does as sessions are locals of the
// test bodies. One test walks the six weapon ids, the other reads the HUD texts.
struct ShippedHero : ::testing::Test {
    eng::test::TempDir dir{"theo-shipped-hero"};
    eng::SettingsLoadResult opened = eng::SettingsStore::open(dir / "settings.txt");

    std::unique_ptr<app::Session> load() {
        auto s = std::make_unique<app::Session>(
            app::SessionConfig{{THEO_CONTENT_DIR}, 1, nullptr, &opened.store});
        s->loadScene("hero/playground");
        s->tick({});  // starts
        return s;
    }
    static eng::Object& heroOf(app::Session& s) {
        eng::Object* h = s.world().find("Hero");
        if (!h) throw std::runtime_error("the playground has no Hero");
        return *h;
    }
};

TEST_F(ShippedHero, EachStoredWeaponEquipsItsKindWithSaneNumbers) {
    std::set<int> ids;
    // Each pass builds a new session, because the stored weapon is picked up at start-up.
    for (int id = 1; id <= 6; ++id) {
        opened.store.setInt("Weapon", id);
        auto s = load();
        eng::Object& hero = heroOf(*s);
        auto* hs = hero.get<HeroStats>();
        ASSERT_TRUE(hs && hs->Weapon);
        auto* ws = hs->Weapon->get<WeaponScript>();
        ASSERT_TRUE(ws);
        SCOPED_TRACE(hs->Weapon->name());
        EXPECT_EQ(ws->WeaponID, id);
        // The controller's enum counts from 0 while the stored id and the animator's float count
        // from 1: id 3 gives weapType 2 and WeaponType 3.
        EXPECT_EQ(static_cast<int>(hero.get<HeroController>()->weapType), id - 1);
        EXPECT_FLOAT_EQ(hero.get<eng::Animator>()->getFloat("WeaponType"), static_cast<float>(id));
        ASSERT_TRUE(ws->WeaponInHand_R);
        EXPECT_TRUE(ws->WeaponInHand_R->activeInHierarchy());
        EXPECT_GT(ws->Damage, 0);
        EXPECT_GT(ws->Balance, 0);
        EXPECT_GT(ws->LightStamina, 0);
        EXPECT_GT(ws->StrongStamina, ws->LightStamina);  // a strong swing costs more
        EXPECT_GT(ws->WeaponSkillCooldown, 0);
        EXPECT_EQ(ws->hero, &hero);
        // Every other kind's models are put away.
        std::vector<WeaponScript*> all;
        s->world().forEachObject([&](eng::Object& o) {
            // Weapons that do not hang under the hero are left out of the count.
            if (auto* w = o.get<WeaponScript>(); w && o.isDescendantOf(&hero)) all.push_back(w);
        });
        EXPECT_EQ(all.size(), 6u);
        for (WeaponScript* w : all) {
            if (w != ws && w->WeaponInHand_R) {
                EXPECT_FALSE(w->WeaponInHand_R->activeSelf()) << w->object().name();
            }
        }
        ids.insert(ws->WeaponID);
    }
    EXPECT_EQ(ids.size(), 6u);
}

TEST_F(ShippedHero, HudShowsTheStoredSlotsAndFullBars) {
    opened.store.setInt("Item_1", 1);
    opened.store.setInt("Item_1_MaxNumber", 2);
    // Without this key the difficulty reads as easy, which adds a use, and the slot would show
    // 3/3.
    opened.store.setInt("Difficulty", 1);
    auto s = load();
    auto* hs = heroOf(*s).get<HeroStats>();
    ASSERT_TRUE(hs->healthText && hs->staminaText && hs->item_1_NumberText);
    EXPECT_EQ(hs->staminaText->text, "100");
    EXPECT_EQ(hs->item_1_NumberText->text, "2/2");
    EXPECT_TRUE(hs->item_1_NumberText->enabled());
    EXPECT_FALSE(hs->item_2_NumberText->enabled());
    // From full health 1000 - 250.5 = 749.5, a tie, so the text below tells rounding from plain
    // truncation, which would give 749.
    hs->healthChange(-250.5f);
    EXPECT_EQ(hs->healthText->text, "750/1000");  // 749.5 to the even 750
}

}  // namespace
}  // namespace game::test
