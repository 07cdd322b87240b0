// The levels table as shipped: the scene table's names and indices, the star total, the gates;
// and the gates of a build that lacks some of its levels.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "flow/canvas_script.h"
#include "flow/levels.h"
#include "flow/save_keys.h"
#include "scratch_store.h"

namespace game {
namespace {

LevelTable shipped() {
    const std::string path = std::string(THEO_CONTENT_DIR) + "/flow/levels.yaml";
    return LevelTable::parse(YAML::LoadFile(path), path);
}

const SceneBuilt allBuilt = [](int) { return true; };

TEST(LevelTable, ShippedTableHoldsTheTrainingAndTwentyNumberedLevels) {
    const LevelTable t = shipped();
    EXPECT_EQ(t.maxStars(), 80);
    const auto numbered = t.numbered();
    ASSERT_EQ(numbered.size(), 20u);
    // The design's gates, level by level (the last one asks for the others' wins instead).
    const int gates[19] = {0, 0, 1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25};
    for (int n = 1; n <= 20; ++n) {
        const LevelInfo& L = *numbered[n - 1];
        EXPECT_EQ(L.levelName, "boss_" + std::to_string(n) + "_level");
        EXPECT_EQ(L.scene, n + 2) << L.levelName;  // valkyrie is scene 3, zeus scene 22
        EXPECT_TRUE(L.hasTimeLimit()) << L.levelName;
        EXPECT_FALSE(L.quest.ru.empty() || L.quest.en.empty() || L.quest.tr.empty());
        EXPECT_FALSE(L.place.ru.empty() || L.place.en.empty() || L.place.tr.empty());
        EXPECT_EQ(L.allWins, n == 20) << L.levelName;
        if (n < 20) {
            EXPECT_EQ(L.starsToOpen, gates[n - 1]) << L.levelName;
        }
    }
    const LevelInfo* training = t.byScene(2);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->levelName, "tutorial");
    EXPECT_EQ(training->number, 0);
    EXPECT_EQ(t.byName("nowhere"), nullptr);
}

TEST(LevelTable, StarGatesOpenAtTheirCount) {
    const LevelTable t = shipped();
    test::ScratchStore store;
    const LevelInfo& garm = *t.byName("boss_3_level");
    EXPECT_FALSE(t.isOpen(garm, 0, *store, allBuilt));
    EXPECT_TRUE(t.isOpen(garm, 1, *store, allBuilt));
    EXPECT_TRUE(t.isOpen(*t.byName("boss_1_level"), 0, *store, allBuilt));
}

// The last level asks for the first star of each of the nineteen, each held with the value 1;
// the star total alone never opens it.
TEST(LevelTable, LastLevelOpensOnlyOnTheFirstStarOfAllNineteen) {
    const LevelTable t = shipped();
    const LevelInfo& last = *t.byName("boss_20_level");
    struct Row {
        const char* what;
        int skip;         // level number whose first star is missing (0: none)
        int zeroValue;    // level number whose first star holds 0 (0: none)
        bool otherStars;  // stars 2-4 of every level instead of star 1
        bool open;
    };
    const Row rows[] = {
        {"all nineteen first stars", 0, 0, false, true},
        {"level 7 not won", 7, 0, false, false},
        {"level 19 not won", 19, 0, false, false},
        {"level 1 key holds 0", 0, 1, false, false},
        {"every other star but no first ones", 0, 0, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        test::ScratchStore store;
        for (int n = 1; n <= 19; ++n) {
            const std::string name = "boss_" + std::to_string(n) + "_level";
            if (r.otherStars) {
                for (int k = 2; k <= 4; ++k) store->setInt(levelStarKey(name, k), 1);
                continue;
            }
            if (n == r.skip) continue;
            store->setInt(levelStarKey(name, 1), n == r.zeroValue ? 0 : 1);
        }
        EXPECT_EQ(t.isOpen(last, 999, *store, allBuilt), r.open);
    }
}

// The prices of the hub's stands as shipped: weapons and items, each with its price.
struct Prices {
    std::vector<int> weapons, items;
};
Prices hubPrices() {
    const YAML::Node hub = YAML::LoadFile(std::string(THEO_CONTENT_DIR) + "/hub/scene.yaml");
    Prices p;
    std::function<void(const YAML::Node&)> walk = [&](const YAML::Node& n) {
        if (n.IsMap()) {
            for (const char* kind : {"WeaponBuy", "ItemBuy"})
                if (const YAML::Node stand = n[kind]; stand && stand.IsMap())
                    (kind[0] == 'W' ? p.weapons : p.items).push_back(stand["price"].as<int>(0));
            for (auto it = n.begin(); it != n.end(); ++it) walk(it->second);
        } else if (n.IsSequence()) {
            for (const YAML::Node& e : n) walk(e);
        }
    };
    walk(hub);
    return p;
}

// Gold and stars add up over the whole game: four stars a level, 80 in all; the sword and the
// healing draught free and the five others of each shop at one price (about 600 and 300). The
// pace: a first play that takes the win and time stars of every level buys every item and three
// of the five weapons on its way; the gold of every star of the game buys the whole shop twice.
TEST(LevelTable, TheGoldOfTheStarsBuysTheShopsAtTheirPace) {
    const LevelTable t = shipped();
    EXPECT_EQ(t.maxStars(), 80);
    const int levels = static_cast<int>(t.numbered().size());
    const int* g = CanvasScript::kDefaultStarGold;
    const int allStars = levels * (g[0] + g[1] + g[2] + g[3]);
    const int winAndTime = levels * (g[0] + g[1]);

    const Prices p = hubPrices();
    ASSERT_EQ(p.weapons.size(), 6u);
    ASSERT_EQ(p.items.size(), 6u);
    for (std::vector<int> row : {p.weapons, p.items}) {
        std::sort(row.begin(), row.end());
        EXPECT_EQ(row[0], 0) << "one free stand in each shop";
        for (size_t i = 2; i < row.size(); ++i) EXPECT_EQ(row[i], row[1]) << "one price for the rest";
    }
    const int weapon = *std::max_element(p.weapons.begin(), p.weapons.end());
    const int item = *std::max_element(p.items.begin(), p.items.end());
    EXPECT_NEAR(weapon, 600, 100);
    EXPECT_NEAR(item, 300, 50);
    const int shop = 5 * weapon + 5 * item;
    EXPECT_GE(winAndTime, 5 * item + 3 * weapon);
    EXPECT_LT(winAndTime, shop) << "a first play should not empty the shops";
    EXPECT_GE(allStars, 2 * shop);
}

// A small table: the training, four star-gated levels and the last one, in scenes 2..7.
LevelTable partTable() {
    const char* quest = "quest: {ru: а, en: b, tr: c}";
    std::string y = "levels:\n  - {scene: 2, levelName: tutorial, stars: 0}\n";
    const char* stars[] = {"0", "3", "6", "10", "allWins"};
    for (int n = 1; n <= 5; ++n)
        y += "  - {scene: " + std::to_string(n + 2) + ", levelName: boss_" + std::to_string(n) +
             "_level, stars: " + stars[n - 1] + ", " + quest + "}\n";
    return LevelTable::parse(YAML::Load(y), "levels.yaml");
}

// A build that lacks some levels keeps the table's gates as they stand: no gate asks fewer stars
// because levels before it are missing, a level not built stays sealed whatever is held, and the
// last gate waits for the first star of every other level, built or not.
TEST(LevelTable, ATableWithGapsKeepsItsGatesAndSealsWhatIsNotBuilt) {
    const LevelTable t = partTable();
    struct Row {
        const char* what;
        std::set<int> unbuilt;  // scenes the build lacks
        int stars;              // the hero's total
        std::set<int> won;      // level numbers whose first star is held
        bool open[4];           // boss_2, boss_3, boss_4 (table: 3, 6, 10), the last one
    };
    const Row rows[] = {
        {"every level built, nothing held", {}, 0, {}, {false, false, false, false}},
        {"every level built, six stars", {}, 6, {1, 2}, {true, true, false, false}},
        {"every level built and won", {}, 10, {1, 2, 3, 4}, {true, true, true, true}},
        {"the first level to come asks no fewer", {3}, 0, {}, {false, false, false, false}},
        {"the first level to come, stars enough", {3}, 6, {2}, {true, true, false, false}},
        {"the portal's own level to come", {4}, 99, {1, 2, 3, 4}, {false, true, true, true}},
        {"a level to come, the rest won", {5}, 99, {1, 2, 4}, {true, false, true, false}},
        {"the last level to come", {7}, 99, {1, 2, 3, 4}, {true, true, true, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const SceneBuilt built = [&](int scene) { return !r.unbuilt.count(scene); };
        test::ScratchStore store;
        for (int n : r.won) store->setInt(levelStarKey("boss_" + std::to_string(n) + "_level", 1), 1);
        for (int n = 2; n <= 5; ++n) {
            const LevelInfo& L = *t.byName("boss_" + std::to_string(n) + "_level");
            EXPECT_EQ(t.isOpen(L, r.stars, *store, built), r.open[n - 2]) << L.levelName;
        }
    }
}

TEST(LevelTable, FaultyTablesAreRefusedWithTheirReason) {
    struct Row {
        const char* yaml;
        const char* reason;
    };
    const char* quest = "quest: {ru: а, en: b, tr: c}";
    const Row rows[] = {
        {"levels: [{scene: 3, levelName: a}, {scene: 4, levelName: a}]", "listed twice"},
        {"levels: [{scene: 3, levelName: a}, {scene: 3, levelName: b}]", "listed twice"},
        {"levels: [{scene: 3, levelName: boss_1_level, quest: {ru: а, en: b}}]", "ru, en and tr"},
        {"levels: [{scene: 3, levelName: boss_1_level}]", "needs its quest"},
        {"levels: [{scene: 3, levelName: a, time: \"3:5\"}]", "minutes:seconds"},
        {"levels: [{scene: 3, levelName: a, time: \"3:75\"}]", "seconds"},
        {"levels: [{scene: 3, levelName: a, stars: -2}]", "stars"},
        {"levels: [{scene: 3, levelName: a, colour: red}]", "unknown level key"},
        {"levels: [{levelName: a}]", "needs its scene"},
        {"items: []", "levels:"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.yaml);
        try {
            LevelTable::parse(YAML::Load(r.yaml), "levels.yaml");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(LevelTable::parse(
        YAML::Load(std::string("levels: [{scene: 3, levelName: boss_1_level, ") + quest + "}]"),
        "levels.yaml"));
}

}  // namespace
}  // namespace game
