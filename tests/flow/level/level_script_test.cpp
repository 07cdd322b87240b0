// The level's side of a fight: the star award and its gold, the countdown, the quest text.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "flow/menu/labels.h"
#include "flow/save_keys.h"
#include "level_fixture.h"

namespace game {
namespace {

using test::LevelFixture;

constexpr std::array<int, 4> kReward = {75, 100, 150, 125};

// The reveal asks for each star in turn; what the award pays, writes and counts.
TEST_F(LevelFixture, EachNewStarPaysOnceAndCountsOnce) {
    struct Row {
        const char* what;
        std::array<bool, 4> flags;  // star_1..star_4 set by the boss
        std::array<bool, 4> held;   // level star keys already in the store
        int startGold;
        std::array<int, 4> paid;
        int newStars;
    };
    const Row rows[] = {
        {"first win with stars 1 and 3", {1, 0, 1, 0}, {0, 0, 0, 0}, 0, {75, 0, 150, 0}, 2},
        {"all four on a first win", {1, 1, 1, 1}, {0, 0, 0, 0}, 10, {75, 100, 150, 125}, 4},
        {"second win, same stars", {1, 0, 1, 0}, {1, 0, 1, 0}, 500, {0, 0, 0, 0}, 0},
        {"second win adds the time star", {1, 1, 1, 0}, {1, 0, 1, 0}, 500, {0, 100, 0, 0}, 1},
        {"stars without the win pay nothing", {0, 1, 1, 1}, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, 0},
        {"purse full: gold stops at the cap", {1, 0, 0, 0}, {0, 0, 0, 0}, 999990, {9, 0, 0, 0}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        store->deleteAll();
        store->setInt("Stars", 3);
        store->setInt("Difficulty", 1);
        for (int k = 1; k <= 4; ++k)
            if (r.held[k - 1]) store->setInt(levelStarKey("boss_5_level", k), 1);
        LevelScript& ls = level("boss_5_level");
        eng::Text& gold = text("Gold");
        ls.goldText = &gold;
        ls.star_1 = r.flags[0];
        ls.star_2 = r.flags[1];
        ls.star_3 = r.flags[2];
        ls.star_4 = r.flags[3];
        hs->gold = r.startGold;

        int total = 0;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(ls.awardStar(k, kReward[k - 1], *hs), r.paid[k - 1]) << "star " << k;
            total += r.paid[k - 1];
            EXPECT_EQ(store->has(levelStarKey("boss_5_level", k)),
                      r.held[k - 1] || (r.flags[0] && r.flags[k - 1]))
                << "star " << k;
        }
        EXPECT_EQ(hs->gold, r.startGold + total);
        EXPECT_EQ(ls.goldForLevel(), total);
        if (total > 0) {
            EXPECT_EQ(gold.text, std::to_string(total));
        }

        EXPECT_EQ(store->getInt("Stars"), 3 + r.newStars);
        if (r.newStars > 0) {
            EXPECT_EQ(store->getInt("Gold"), r.startGold + total);
            EXPECT_FALSE(store->dirty());  // each paid star is saved at once
        }
        world().destroy(&ls.object());
    }
}

// The end panel's reveal as its animation drives it: one STARS_CHECK per step, each earned star
// lit (and paid when new) in turn, the panel's buttons usable only after the last one.
TEST_F(LevelFixture, RevealLightsAndPaysStarByStar) {
    struct Row {
        const char* what;
        std::array<bool, 4> flags;
        bool wonBefore;                 // the same stars are already held
        std::vector<int> goldAfterCall; // the hero's gold after each call
        int buttonsAtCall;              // the call that makes the panel's buttons usable
    };
    const Row rows[] = {
        {"first win, stars 1 and 3", {1, 0, 1, 0}, false, {75, 225, 225}, 3},
        {"first win, all four", {1, 1, 1, 1}, false, {75, 175, 325, 450, 450}, 5},
        {"second win, same stars", {1, 0, 1, 0}, true, {0, 0, 0}, 3},
    };
    hc->QuestCompleteSound = sound("QuestComplete");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        store->deleteAll();
        store->setInt("Difficulty", 1);
        if (r.wonBefore) {
            for (int k = 1; k <= 4; ++k)
                if (r.flags[k - 1]) store->setInt(levelStarKey("boss_6_level", k), 1);
            store->setInt("Stars", 2);
        }
        sounds.played.clear();
        hs->gold = 0;
        LevelScript& ls = level("boss_6_level");
        ls.star_1 = r.flags[0];
        ls.star_2 = r.flags[1];
        ls.star_3 = r.flags[2];
        ls.star_4 = r.flags[3];
        eng::CRef<eng::Button>* stars[] = {&ls.Star_1_Button, &ls.Star_2_Button, &ls.Star_3_Button,
                                           &ls.Star_4_Button};
        for (auto* b : stars) {
            *b = &world().create("Star").add<eng::Button>();
            (*b)->interactable = false;
        }
        eng::Object& c = world().create("EndCanvas");
        c.setActive(false);
        c.add<eng::AudioSource>();
        auto& end = c.add<CanvasScript>();
        end.hero = hero;
        end.lvlScript = &ls.object();
        eng::CRef<eng::Button>* buttons[] = {&end.EndLevelButton_1, &end.EndLevelButton_2,
                                             &end.EndLevelButton_3, &end.EndLevelButton_4};
        for (auto* b : buttons) {
            *b = &world().create("EndButton").add<eng::Button>();
            (*b)->interactable = false;
        }
        c.setActive(true);
        tick();

        for (std::size_t call = 1; call <= r.goldAfterCall.size(); ++call) {
            end.STARS_CHECK();
            EXPECT_EQ(hs->gold, r.goldAfterCall[call - 1]) << "after call " << call;
            for (auto* b : buttons)
                EXPECT_EQ((*b)->interactable, static_cast<int>(call) >= r.buttonsAtCall)
                    << "after call " << call;
        }
        for (int k = 1; k <= 4; ++k) EXPECT_EQ((*stars[k - 1])->interactable, r.flags[k - 1]);
        const int earned = static_cast<int>(std::count(r.flags.begin(), r.flags.end(), true));
        EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "QuestComplete"), earned);
        EXPECT_EQ(store->getInt("Stars"), r.wonBefore ? 2 : earned);
        EXPECT_FALSE(store->dirty());
        world().destroy(&c);
        world().destroy(&ls.object());
        tick();
    }
}

// A reveal that asks twice for the same star (an animation event doubled) still pays it once.
TEST_F(LevelFixture, AskingTwiceForAStarPaysItOnce) {
    LevelScript& ls = level("boss_2_level");
    ls.star_1 = true;
    EXPECT_EQ(ls.awardStar(1, 75, *hs), 75);
    EXPECT_EQ(ls.awardStar(1, 75, *hs), 0);
    EXPECT_EQ(hs->gold, 75);
    EXPECT_EQ(store->getInt("Stars"), 1);
    EXPECT_EQ(ls.awardStar(1, -500, *hs), 0);  // and a negative reward never takes gold
    EXPECT_EQ(hs->gold, 75);
}

// A level without a name has no keys of its own: it would share them with every other one.
TEST_F(LevelFixture, AnUnnamedLevelPaysNothing) {
    LevelScript& ls = level("");
    ls.star_1 = true;
    EXPECT_EQ(ls.awardStar(1, 75, *hs), 0);
    EXPECT_FALSE(store->has("star_1"));
}

// 1:01 counts 01 : 01, 00 : 59 .. 00 : 00, then marks the time as failed and stops; the
// time-out sound plays once, and only when the HUD timer is shown.
TEST_F(LevelFixture, CountdownRunsOutOnceAndStops) {
    for (bool timerShown : {true, false}) {
        SCOPED_TRACE(timerShown ? "timer shown" : "timer hidden");
        sounds.played.clear();
        timerObj->setActive(timerShown);
        LevelScript& ls = level("a level of no table");
        ls.minutes = 1;
        ls.seconds = 1;
        eng::Text& t = text("TimerText");
        ls.timerText = &t;
        eng::Object& failed = world().create("TimerFailed");
        failed.setActive(false);
        ls.timerFailed = &failed;
        tick();
        EXPECT_EQ(t.text, "01 : 01");
        ls.timerOn = true;

        std::vector<std::string> shown{t.text};
        for (int i = 0; i < 63 * 60; ++i) {
            tick();
            if (t.text != shown.back()) shown.push_back(t.text);
        }
        ASSERT_EQ(shown.size(), 61u);
        EXPECT_EQ(shown[1], "00 : 59");
        EXPECT_EQ(shown[59], "00 : 01");
        EXPECT_EQ(shown[60], "00 : 00");
        EXPECT_TRUE(failed.activeSelf());
        EXPECT_TRUE(ls.timeFailed());
        EXPECT_FALSE(ls.timerOn);
        EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "TimeoutSound"),
                  timerShown ? 1 : 0);
        world().destroy(&ls.object());
    }
}

// A scene that forgot its time-out marker still loses the time star when the clock runs out.
TEST_F(LevelFixture, RunningOutWithoutAMarkerStillFailsTheTime) {
    LevelScript& ls = level("a level of no table");
    ls.seconds = 2;
    tick();
    ls.timerOn = true;
    EXPECT_FALSE(ls.timeFailed());
    tick(3 * 60);
    EXPECT_FALSE(ls.timerOn);
    EXPECT_TRUE(ls.timeFailed());
}

TEST_F(LevelFixture, PauseStopsTheCountdown) {
    LevelScript& ls = level("boss_1_level");
    eng::Text& t = text("TimerText");
    ls.timerText = &t;
    tick();
    ls.timerOn = true;
    world().time().timeScale = 0;
    tick(5 * 60);
    EXPECT_EQ(t.text, "03 : 00");
    world().time().timeScale = 1;
    tick(61);
    EXPECT_EQ(t.text, "02 : 59");
}

// The table's limit and quest win over the scene's copy; each language gets its own words, and
// the time star's label, translated first, keeps the limit written after it.
TEST_F(LevelFixture, LimitAndQuestComeFromTheLevelsTableInTheStoredLanguage) {
    struct Case {
        int lang;
        const char* quest;
        const char* star2;
    };
    const Case cases[] = {
        {0, "Отразите парированием 5 снарядов из врат", "Уложиться во время: 03:00"},
        {1, "Parry 5 missiles from the gate", "Beat the clock: 03:00"},
        {2, "Kapıdan gelen 5 mermiyi savuştur", "Süreyi geç: 03:00"},
    };
    for (const Case& c : cases) {
        store->setInt("Lang", c.lang);
        LevelScript& ls = level("boss_3_level");
        ls.minutes = 9;
        ls.seconds = 9;
        eng::Text& quest = text("QuestText");
        eng::Text& endQuest = text("EndLevelText");
        eng::Text& star2 = text("Star2Text");
        star2.text = "Уложиться во время";
        auto& tt = star2.object().add<TranslateText>();
        tt.englishText = "Beat the clock";
        tt.TurkishText = "Süreyi geç";
        eng::Text& timer = text("TimerText");
        ls.QuestText = &quest;
        ls.EndLevelText = &endQuest;
        ls.star_2_text = &star2;
        ls.timerText = &timer;
        tick();
        EXPECT_EQ(ls.minutes, 3);
        EXPECT_EQ(ls.seconds, 0);
        EXPECT_EQ(timer.text, "03 : 00");
        EXPECT_EQ(quest.text, c.quest) << c.lang;
        EXPECT_EQ(endQuest.text, c.quest) << c.lang;
        EXPECT_EQ(star2.text, c.star2) << c.lang;
        tick();  // the label's own start came after the level's: it keeps the limit
        EXPECT_EQ(star2.text, c.star2) << c.lang;
    }
}

// A level the table does not list keeps the scene's limit and copies the authored quest, in the
// stored language.
TEST_F(LevelFixture, UnlistedLevelKeepsTheScenesQuestAndLimit) {
    store->setInt("Lang", 2);
    LevelScript& ls = level("arena_of_tests");
    ls.minutes = 2;
    ls.seconds = 5;
    eng::Text& desc = text("QuestDescription");
    desc.text = "Победите";
    auto& tt = desc.object().add<TranslateText>();
    tt.englishText = "Win";
    tt.TurkishText = "Kazan";
    ls.QuestInLevelDescription = &desc.object();
    eng::Text& quest = text("QuestText");
    ls.QuestText = &quest;
    eng::Text& timer = text("TimerText");
    ls.timerText = &timer;
    tick();
    EXPECT_EQ(timer.text, "02 : 05");
    EXPECT_EQ(quest.text, "Kazan");
}

// Once the level's first star is held the HUD timer and quest line show, right after the win's
// award too, whatever the countdown does.
TEST_F(LevelFixture, HudTimerShowsOnceTheLevelIsWon) {
    LevelScript& ls = level("boss_4_level");
    tick(3);
    EXPECT_FALSE(timerObj->activeSelf());
    EXPECT_FALSE(questObj->activeSelf());
    ls.star_1 = true;
    ls.awardStar(1, 75, *hs);
    tick();
    EXPECT_TRUE(timerObj->activeSelf());
    EXPECT_TRUE(questObj->activeSelf());
}

}  // namespace
}  // namespace game
