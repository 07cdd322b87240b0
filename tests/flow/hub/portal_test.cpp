// Hub portals: the star gate (from the levels table where the content has one), the last
// level's rule, entering, the return in front of the portal, and the star display.
#include <fstream>
#include <set>

#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "flow/menu/labels.h"
#include "flow/portal/level_hub_script.h"
#include "hub_fixture.h"

namespace game::test {
namespace {

using eng::Key;

// Runs hub portals in the fixture's world and checks whether they open, what they display and what
// entering them does. Each test seeds the settings store, builds the world, adds its portals and
// only then calls begin(), after which the portal's state is read. The gate's numbers come either
// from the fields passed to portal() or from a levels table that useContent() writes to disk.
// Entering is judged by the scenes asked for, the pop-up count and, for the plain star gate, the
// keys found in a reopened store.
struct Portal : HubFixture {
    // Declared before the loader, which is built from a reference to it. Members are destroyed in
    // reverse order, so the loader goes first.
    std::unique_ptr<eng::ContentLibrary> library;
    std::unique_ptr<eng::ContentLoader> loader;

    // Builds a portal whose open look (name and enter text) is switched off, so a gate that opens
    // has to turn these on and the locked parts off. The need passed here is a starting value:
    // with a levels table, begin() can replace it, as 0 becomes 9 for boss_9_level.
    LevelHubScript& portal(const std::string& levelName, float x, int scene, int need) {
        eng::Object& o = triggerAt("Portal_" + levelName, x);
        auto& p = o.add<LevelHubScript>();
        p.hero = hero;
        p.InterfaceInCavnas = &panel(o.name());
        p.levelName = levelName;
        p.levelScene = scene;
        p.needStarsToOpen = need;
        eng::Object* look = p.InterfaceInCavnas.get();
        p.bossNameText = &world->create("Name", look);
        p.bossNameTextLock = &world->create("NameLocked", look);
        p.enterText = &world->create("Enter", look);
        p.NeedStarText = &world->create("NeedStars", look);
        p.NeedStar = &world->create("NeedStarIcon", look);
        p.bossNameText->setActive(false);
        p.enterText->setActive(false);
        return p;
    }
    // True only for the complete open look. A half-switched panel gives false just as a locked one
    // does, so a false result proves "not fully open" and no more.
    bool openLook(const LevelHubScript& p) const {
        return shown(p.bossNameText) && shown(p.enterText) && !shown(p.bossNameTextLock) &&
               !shown(p.NeedStarText) && !shown(p.NeedStar);
    }
    // A content folder of its own: a scene table of `scenes` entries (`~` for the indices in
    // `unbuilt`) and a levels table.
    void useContent(int sceneCount, const std::string& levelsYaml, const std::set<int>& unbuilt = {}) {
        const auto root = dir.path() / "content";
        std::filesystem::create_directories(root / "flow");
        std::filesystem::create_directories(root / "s");
        std::ofstream sc(root / "scenes.yaml");
        sc << "scenes:\n";
        for (int i = 0; i < sceneCount; ++i) {
            // An unbuilt scene still takes up its entry as a YAML null, so later indices do not
            // shift: with 5 unbuilt, scene 6 is still entry 6.
            if (unbuilt.count(i)) {
                sc << "  - ~\n";
                continue;
            }
            sc << "  - s/scene" << i << "\n";
            // The temporary stream closes at the end of the statement, so the scene file is
            // complete on disk before the library is made.
            std::ofstream(root / "s" / ("scene" + std::to_string(i) + ".yaml")) << "objects: []\n";
        }
        std::ofstream(root / "flow" / "levels.yaml") << "levels:\n" << levelsYaml;
        // The library must exist before the loader that refers to it, and the world before both,
        // so the tests call build() ahead of useContent().
        library = std::make_unique<eng::ContentLibrary>(std::vector<std::filesystem::path>{root}, types);
        loader = std::make_unique<eng::ContentLoader>(*world, *library);
    }
    static std::string level(int scene, const std::string& name, const std::string& stars,
                             const std::string& time = "2:30") {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // the boss levels get a quest line and "tutorial" gets none.
        std::string quest = name.rfind("boss_", 0) == 0
                                ? "    quest: {ru: \"Квест\", en: \"Quest\", tr: \"Görev\"}\n"
                                : "";
        return "  - scene: " + std::to_string(scene) + "\n    levelName: " + name +
               "\n    stars: " + stars + "\n    time: \"" + time + "\"\n" + quest;
    }
    // The nineteen numbered levels in scenes 3..21 and the last one in 22.
    static std::string wholeTable() {
        std::string y = level(2, "tutorial", "0");
        // Level n sits in scene n + 2 and asks for n stars. Level 9 therefore has scene 11 and
        // threshold 9, the numbers the table tests below expect.
        for (int n = 1; n <= 19; ++n) y += level(n + 2, "boss_" + std::to_string(n) + "_level", std::to_string(n));
        // The last level has the word allWins in place of a number, which is why level() takes its
        // stars as a string.
        y += level(22, "boss_20_level", "allWins", "5:00");
        return y;
    }
    // Works only for a portal placed at x = 0, where the tests that call it put theirs.
    void enter() {
        walkTo(0);
        press(Key::Return);
    }
};

// --- the gate ------------------------------------------------------------------------------

struct GateCase {
    const char* name;
    int stars, need;
    bool open;
};
struct StarGate : Portal, ::testing::WithParamInterface<GateCase> {};

TEST_P(StarGate, OpensAtTheThresholdAndOtherwiseRefusesWithThePopUpOnly) {
    // The star total is stored before build(), so the hero's world starts with it.
    store().setInt("Stars", GetParam().stars);
    build();
    auto& p = portal("boss_9_level", 0, 11, GetParam().need);
    begin();
    EXPECT_EQ(p.open(), GetParam().open);
    EXPECT_EQ(openLook(p), GetParam().open);
    enter();
    if (GetParam().open) {
        EXPECT_EQ(scenes.asked, std::vector<int>{11});
        // Reads the keys back from a reopened store, so they must have been saved, not just held
        // in memory. These are the two keys the return test further down seeds to bring the hero
        // back.
        const eng::SettingsStore disk = reopened();
        EXPECT_EQ(disk.getInt("LoadPosType"), 2);
        EXPECT_EQ(disk.getString("LastPortal"), "boss_9_level");
        EXPECT_EQ(popUps(), 0);
    } else {
        EXPECT_TRUE(scenes.asked.empty());
        EXPECT_EQ(popUps(), 1);
        EXPECT_FALSE(reopened().has("LastPortal"));
    }
}

// The pair 9 and 10 against a need of 10 pins the comparison as "at least". The third row shows
// that a need of 0 opens with no stars.
INSTANTIATE_TEST_SUITE_P(Table, StarGate,
                         ::testing::Values(GateCase{"nine_of_ten_refused", 9, 10, false},
                                           GateCase{"ten_of_ten_opens", 10, 10, true},
                                           GateCase{"no_threshold", 0, 0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Portal, ASecondConfirmWhileTheLoadIsUnderWayChangesNothing) {
    store().setInt("Stars", 20);
    build();
    auto& p = portal("boss_9_level", 0, 11, 10);
    begin();
    walkTo(0);
    // Calls the handler directly, twice with no tick between, so the second call arrives while the
    // first request is pending. A repeated request would make the size 2.
    p.ENTER();
    p.ENTER();
    EXPECT_EQ(scenes.asked.size(), 1u);
}

// With a levels table the table decides: the threshold, the scene, and whether the level's
// scene is built yet.
struct TableCase {
    const char* name;
    int sceneCount;  // scenes in the build's table
    int stars;
    const char* portalLevel;
    bool open;
};
struct TableGate : Portal, ::testing::WithParamInterface<TableCase> {};

TEST_P(TableGate, FollowsTheLevelsTable) {
    const TableCase& c = GetParam();
    store().setInt("Stars", c.stars);
    build();
    useContent(c.sceneCount, wholeTable());
    // The scene values disagree with the table on purpose: the table wins.
    auto& p = portal(c.portalLevel, 0, 99, 0);
    begin();
    EXPECT_EQ(p.open(), c.open);
    if (c.open) {
        enter();
        EXPECT_EQ(scenes.asked, std::vector<int>{11});
    }
}

// A table of 24 scenes has indices 0 to 23 and so holds scene 11; one of 5 ends at index 4, and 99
// stars do not help. The unknown level stays closed although its portal was given a need of 0, so
// a missing table row does not fall back to the portal's own fields.
INSTANTIATE_TEST_SUITE_P(
    Table, TableGate,
    ::testing::Values(TableCase{"built_and_enough", 24, 9, "boss_9_level", true},
                      TableCase{"built_one_short", 24, 8, "boss_9_level", false},
                      TableCase{"scene_not_built_yet", 5, 99, "boss_9_level", false},
                      TableCase{"level_not_in_the_table", 24, 99, "boss_99_level", false}),
    [](const auto& i) { return std::string(i.param.name); });

// While levels before it are still to come, a portal still asks (and its prompt shows) the
// table's own number: Svyatogor's portal (table: 9 here) never opens on fewer stars.
struct ToComeCase {
    const char* name;
    std::set<int> unbuilt;  // scenes the build lacks
    int stars;
    int shown;              // the prompt's count
    bool open;
};
struct GateWhileLevelsToCome : Portal, ::testing::WithParamInterface<ToComeCase> {};

TEST_P(GateWhileLevelsToCome, AsksAndShowsTheTablesNumberWhateverIsBuilt) {
    const ToComeCase& c = GetParam();
    store().setInt("Stars", c.stars);
    build();
    useContent(24, wholeTable(), c.unbuilt);
    auto& p = portal("boss_9_level", 0, 11, 0);
    // The count's text has to be linked before begin(), which writes the threshold into it.
    auto& count = world->create("Count", p.NeedStarText.get()).add<eng::Text>();
    p.NeedStarHephaestus = &count;
    begin();
    EXPECT_EQ(count.text, std::to_string(c.shown));
    EXPECT_EQ(p.needStarsToOpen, c.shown);
    EXPECT_EQ(p.open(), c.open);
    EXPECT_EQ(openLook(p), c.open);
}

// With scenes 3 to 10 unbuilt only the tutorial precedes level 9, and with 5 to 10 unbuilt levels
// 1 and 2 remain as well. The prompt still says 9 each time: 8 stars are refused and 9 open.
INSTANTIATE_TEST_SUITE_P(
    Table, GateWhileLevelsToCome,
    ::testing::Values(ToComeCase{"every_level_built", {}, 8, 9, false},
                      ToComeCase{"only_the_training_before", {3, 4, 5, 6, 7, 8, 9, 10}, 0, 9, false},
                      ToComeCase{"two_levels_before_all_their_stars", {5, 6, 7, 8, 9, 10}, 8, 9, false},
                      ToComeCase{"levels_to_come_but_stars_enough", {5, 6, 7, 8, 9, 10}, 9, 9, true}),
    [](const auto& i) { return std::string(i.param.name); });

// The last portal: the first star of each of the nineteen levels, whatever the total.
struct FinalCase {
    const char* name;
    bool withTable;
    int missing;         // level whose first star is absent (0: none)
    const char* badValue;  // stored for level 7 instead of 1 ("" for none)
    bool open;
};
struct FinalGate : Portal, ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalGate, NeedsEveryFirstStar) {
    const FinalCase& c = GetParam();
    // A total this high rules out a lack of stars as the cause of a refusal, leaving the
    // first-star keys to decide.
    store().setInt("Stars", 999);
    for (int n = 1; n <= 19; ++n)
        if (n != c.missing) store().setInt("boss_" + std::to_string(n) + "_levelstar_1", 1);
    // Both bad values overwrite the good 1 the loop stored for level 7. The star counts only as
    // the integer 1, so the text "1" and the integer 2 each keep the portal shut.
    if (std::string(c.badValue) == "text") store().setString("boss_7_levelstar_1", "1");
    if (std::string(c.badValue) == "two") store().setInt("boss_7_levelstar_1", 2);
    build();
    if (c.withTable) useContent(24, wholeTable());
    auto& p = portal("boss_20_level", 0, 22, 0);
    p.zeus = true;
    p.wins_19 = &world->create("Wins", p.InterfaceInCavnas.get()).add<eng::Text>();
    p.whiteColor = eng::Color{1, 1, 1, 1};
    // Starts grey so that a red channel of exactly 1 can come only from the portal recolouring the
    // text.
    p.wins_19->color = eng::Color{0.5f, 0.5f, 0.5f, 1};
    begin();
    EXPECT_EQ(p.zeusOn, c.open);
    EXPECT_EQ(openLook(p), c.open);
    EXPECT_EQ(p.wins_19->color.r == 1, c.open);
    enter();
    EXPECT_EQ(scenes.asked.empty(), !c.open);
    EXPECT_EQ(popUps(), c.open ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinalGate,
    ::testing::Values(FinalCase{"all_nineteen", false, 0, "", true},
                      FinalCase{"all_nineteen_by_the_table", true, 0, "", true},
                      FinalCase{"one_missing", false, 13, "", false},
                      FinalCase{"one_missing_by_the_table", true, 19, "", false},
                      FinalCase{"one_stored_as_text", false, 0, "text", false},
                      FinalCase{"one_stored_as_two", true, 0, "two", false}),
    [](const auto& i) { return std::string(i.param.name); });

// --- coming back, stars and time -------------------------------------------------------------

TEST_F(Portal, TheHeroComesBackInFrontOfThePortalHeLeftThrough) {
    store().setInt("LoadPosType", 2);
    store().setString("LastPortal", "boss_3_level");
    // The hero starts far from both portals, and the portal at 100 is a decoy, so reaching 250
    // shows that the stored name picked the place.
    build(-300);
    portal("boss_2_level", 100, 4, 0);
    portal("boss_3_level", 250, 5, 0);
    begin();
    EXPECT_FLOAT_EQ(hero->position().x, 250);
    EXPECT_FLOAT_EQ(hc->camFollowObject->position().x, 250);
    EXPECT_FLOAT_EQ(hc->camParent->position().x, 250);
    EXPECT_FLOAT_EQ(hc->camParent->position().z, -100) << "the rig keeps its depth";
}

TEST_F(Portal, StarsLightByTheirKeysAndTheTimeStarShowsTheLimitInTheStoredLanguage) {
    store().setInt("boss_4_levelstar_1", 1);
    store().setInt("boss_4_levelstar_3", 1);
    build();
    auto& p = portal("boss_4_level", 0, 6, 0);
    // Holds pointers to the portal's four star fields so the loop can fill them by index. Each
    // button starts not interactable, so a lit star must have been switched on by begin().
    eng::CRef<eng::Button>* stars[4] = {&p.star_1, &p.star_2, &p.star_3, &p.star_4};
    for (int k = 0; k < 4; ++k) {
        *stars[k] = &world->create("Star", p.InterfaceInCavnas.get()).add<eng::Button>();
        (*stars[k])->interactable = false;
    }
    auto& t = world->create("TimeStar", p.InterfaceInCavnas.get()).add<eng::Text>();
    t.text = "Успеть";
    auto& tt = t.object().add<TranslateText>();
    tt.englishText = "In time";
    tt.TurkishText = "Zamanında";
    store().setInt("Lang", 2);
    p.star_2_text = &t;
    // One-digit seconds test the padding: 2 and 5 become 02:05, while 12 and 30 below need none.
    p.minutes = 2;
    p.seconds = 5;
    begin();
    EXPECT_TRUE(p.star_1->interactable);
    EXPECT_FALSE(p.star_2->interactable);
    EXPECT_TRUE(p.star_3->interactable);
    EXPECT_FALSE(p.star_4->interactable);
    EXPECT_EQ(t.text, "Zamanında: 02:05");  // translated first, then the limit
    EXPECT_EQ(LevelHubScript::timeText(12, 30), "12:30");
}

}  // namespace
}  // namespace game::test
