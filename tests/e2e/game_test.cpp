// The real game, under a private X server, played with the keyboard as a person would: the first
// run's choices, a purchase in the hub's weapon shop, and what of it the next start still holds;
// and the store surviving kills in the middle of its saves.
//
// Progress is read from outside through the store file itself (every step that matters saves)
// and the game's own line on stdout as each scene starts, so the tests wait on what the game did,
// never on guessed delays: a loaded machine may take many times as long for every step.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <vector>
#include <thread>

#include "engine/store/settings_store.h"
#include "harness.h"
#include "support/hub_prices.h"

namespace {

using namespace std::chrono_literals;
using e2e::FileStamp;
using e2e::Game;
using e2e::TestDir;
using e2e::kPatience;
using e2e::stampOf;
using e2e::waitFor;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kStartGold = 1000;  // enough for one weapon of the shop, not for two

struct Stored {
    bool ok = false;  // opened without a warning
    std::vector<std::string> warnings;
    std::map<std::string, std::string> values;  // each value as text
    int getInt(const std::string& k) const { return values.count(k) ? std::stoi(values.at(k)) : -1; }
    bool has(const std::string& k) const { return values.count(k) > 0; }
};

// Reads the game's store as the game would at its next start.
Stored readStore(const std::filesystem::path& file) {
    Stored s;
    if (!std::filesystem::exists(file)) return s;
    auto loaded = eng::SettingsStore::open(file);
    s.warnings = loaded.warnings;
    s.ok = loaded.warnings.empty();
    for (const std::string& k : loaded.store.keys()) {
        switch (*loaded.store.typeOf(k)) {
            case eng::SettingType::Int: s.values[k] = std::to_string(loaded.store.getInt(k)); break;
            case eng::SettingType::Float: s.values[k] = std::to_string(loaded.store.getFloat(k)); break;
            case eng::SettingType::String: s.values[k] = loaded.store.getString(k); break;
        }
    }
    return s;
}

// Writes keys into the store the way the game does (so its checksum holds).
void writeStore(const std::filesystem::path& file, const std::map<std::string, int>& ints) {
    std::filesystem::create_directories(file.parent_path());
    auto loaded = eng::SettingsStore::open(file);
    ASSERT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    for (const auto& [k, v] : ints) loaded.store.setInt(k, v);
    ASSERT_TRUE(loaded.store.save().ok);
}

std::filesystem::path builtContent() { return std::filesystem::path(THEO_GAME).parent_path() / "content"; }

// The built game's scene table, an entry a build index: the scene's file, or "~" for one not built.
std::vector<std::string> sceneTable() {
    std::ifstream in(builtContent() / "scenes.yaml");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        auto dash = line.find("- ");
        if (dash == std::string::npos || line.find_first_not_of(' ') != dash) continue;
        std::string entry = line.substr(dash + 2);
        out.push_back(entry.substr(0, entry.find_first_of(" #")));
    }
    return out;
}

// Whether the built game's scene table has the hub itself at index 1 (not a stand-in scene).
bool hubIsBuilt() {
    const auto table = sceneTable();
    return table.size() > 1 && table[1] == "hub/scene";
}

// The stars the store holds ("<level>star_<k>" set to 1), as "Stars" must count them.
int starsHeld(const Stored& s) {
    int n = 0;
    for (const auto& [k, v] : s.values)
        if (k.find("star_") != std::string::npos && v == "1") ++n;
    return n;
}

class GameE2e : public testing::Test {
protected:
    void SetUp() override {
        std::string err = x_.start(kWidth, kHeight);
        ASSERT_TRUE(err.empty()) << err;
    }
    // Quits as closing the window does: SDL turns the terminate signal into the same quit
    // request, after which the game saves and exits 0.
    void quit(Game& g, const std::string& why) {
        g.process().signal(SIGTERM);
        auto st = g.process().wait(kPatience);
        ASSERT_TRUE(st.has_value()) << why << ": the game did not quit";
        EXPECT_EQ(*st, 0) << why << "\n" << g.stderrText();
    }
    e2e::XServer x_;
    TestDir dir_;
};

// First run: the difficulty choice opens by itself; the language is changed in its panel; the
// hub's weapon shop sells a weapon for the gold in the purse. A second start keeps all of it.
TEST_F(GameE2e, FirstRunChoicesAndAPurchaseSurviveARestart) {
    const auto store = dir_.settings();
    // The purse is the only thing written beforehand: a new player has no gold for a weapon. No
    // language and no difficulty are stored, so this is still a first run for the menu.
    writeStore(store, {{"Gold", kStartGold}});

    Game first(dir_, "first");
    ASSERT_EQ(first.start(), "");
    ASSERT_TRUE(first.waitForScene(0)) << "the menu never started\n" << first.stderrText();
    dir_.shot("first-run-difficulty");

    // The difficulty panel has focus on "easy": down to "standard", confirm (kept in memory, saved
    // with the next save). Main menu: Play, Settings, Language...: open the languages, down to
    // Turkish, confirm. Each press reaches a tick of its own however slow the frames are, so the
    // whole row goes at once; the language is saved at once and the menu starts again in it.
    first.keys("Down Return Down Down Return Down Down Return");
    ASSERT_TRUE(waitFor(kPatience, [&] { return readStore(store).getInt("Lang") == 2; }))
        << "the language choice was not saved\n" << first.stderrText();
    {
        Stored s = readStore(store);
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(s.getInt("Difficulty"), 1) << "saved with the language";
    }
    ASSERT_TRUE(first.waitForScene(0, 2)) << "the menu did not start again\n" << first.stderrText();
    dir_.shot("menu-in-turkish");

    // Play: the curtain, the hub, and the hero's teleport in.
    first.keys("Return");
    ASSERT_TRUE(first.waitForScene(1)) << "Play led nowhere\n" << first.stderrText();
    dir_.shot("hub");

    const bool shop = hubIsBuilt();
    std::string bought;
    int goldAfter = -1;
    if (shop) {
        // He arrives right of the weapon shop and has control once his teleport ends. Walk left
        // through it in short steps, confirming while he stands: the first priced stand whose
        // prompt is open sells; the second is too dear for what is left. A step held for a tenth
        // of a second moves him a tick or two when the frames are slow, so no stand is passed
        // between two confirms.
        waitFor(kPatience, [&] {
            first.keyDown("a");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            first.keyUp("a");
            first.keys("Return Return Return", 100);
            Stored s = readStore(store);
            for (const auto& [k, v] : s.values)
                if (k.rfind("ShopWeapon", 0) == 0 && v == "1") bought = k;
            goldAfter = s.getInt("Gold");
            return !bought.empty();
        });
        dir_.shot("after-purchase");
        ASSERT_FALSE(bought.empty()) << "no weapon was bought\n" << first.stderrText();
        EXPECT_LT(goldAfter, kStartGold);
        EXPECT_GE(goldAfter, 0);
    }
    quit(first, "first run");
    Stored afterFirst = readStore(store);
    ASSERT_TRUE(afterFirst.ok);

    // --- the second start: no difficulty choice, the menu in Turkish, the purchase kept ---
    Game second(dir_, "second");
    ASSERT_EQ(second.start(), "");
    ASSERT_TRUE(second.waitForScene(0)) << "the menu never started\n" << second.stderrText();
    dir_.shot("second-start-menu");
    second.keys("Return");  // straight to Play: nothing stands in front of the main menu now
    ASSERT_TRUE(second.waitForScene(1)) << "Play led nowhere\n" << second.stderrText();
    dir_.shot("second-start-hub");
    if (shop) {
        // He stands where he left, at the stand he bought from, whose prompt now equips once his
        // teleport in is over.
        EXPECT_TRUE(waitFor(kPatience, [&] {
            second.keys("Return", 30);
            return readStore(store).getInt("Weapon") > 1;
        })) << "the bought weapon could not be equipped after the restart";
        dir_.shot("equipped");
    }
    quit(second, "second run");

    Stored s = readStore(store);
    ASSERT_TRUE(s.ok) << (s.warnings.empty() ? "" : s.warnings.front());
    EXPECT_EQ(s.getInt("Lang"), 2);
    EXPECT_EQ(s.getInt("Difficulty"), 1);
    EXPECT_EQ(second.stderrText().find("menu: "), std::string::npos)
        << "the menu repaired something:\n" << second.stderrText();
    if (!shop) {
        EXPECT_EQ(s.getInt("Gold"), kStartGold);
        GTEST_SKIP() << "the scene table has no hub at index 1 yet: the weapon shop step was not run";
    }
    EXPECT_EQ(s.getInt(bought), 1) << bought;
    EXPECT_EQ(s.getInt("Gold"), goldAfter);
}

// The game is killed (SIGKILL) at random moments while it saves the sound volume again and again
// (each press on the settings' slider saves). After every kill the store opens cleanly, nothing
// was moved aside as damaged, and it holds every key whose save had completed before: a marker
// written before each start, and the settings.
TEST_F(GameE2e, KillsDuringSavesLoseNothing) {
    const auto store = dir_.settings();
    writeStore(store, {{"Lang", 1}, {"Difficulty", 1}});
    std::mt19937 rng(20261229);
    std::uniform_int_distribution<int> killAfterMs(0, 600);
    constexpr int kRounds = 20;
    int killedWhileRunning = 0;
    for (int round = 0; round < kRounds; ++round) {
        writeStore(store, {{"e2e_round_" + std::to_string(round), round}});
        const FileStamp before = stampOf(store);
        Game g(dir_, "round" + std::to_string(round));
        ASSERT_EQ(g.start(), "") << "round " << round;
        ASSERT_TRUE(g.waitForScene(0)) << "round " << round << ": the menu never started";
        // Settings, whose focus starts on the sound slider; then left and right, each a save.
        e2e::Process presses;
        std::string keys = " key --delay 25 Down Return";
        for (int i = 0; i < 60; ++i) keys += i % 2 ? " Right" : " Left";
        presses.start({"/bin/sh", "-c", std::string(THEO_XDOTOOL) + keys}, {},
                      dir_.path() / "xdotool.out", dir_.path() / "xdotool.err");
        // The kill comes a random time after the first of the slider's saves, whatever the
        // game's pace, so every round strikes among them.
        ASSERT_TRUE(waitFor(kPatience, [&] { return stampOf(store) != before || !g.process().running(); }))
            << "round " << round << ": the slider never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        if (g.process().running()) ++killedWhileRunning;
        g.process().kill();
        presses.kill();
        if (round == 0) dir_.shot("settings-open");

        Stored s = readStore(store);
        ASSERT_TRUE(s.ok) << "round " << round << ": " << (s.warnings.empty() ? "" : s.warnings.front());
        for (int k = 0; k <= round; ++k)
            ASSERT_EQ(s.getInt("e2e_round_" + std::to_string(k)), k) << "round " << round;
        EXPECT_EQ(s.getInt("Lang"), 1);
        EXPECT_EQ(s.getInt("Difficulty"), 1);
        ASSERT_TRUE(s.has("e2e_round_0"));
    }
    EXPECT_EQ(killedWhileRunning, kRounds) << "the game should have been running at each kill";
    // Nothing was found damaged: no file moved aside.
    for (const auto& e : std::filesystem::directory_iterator(store.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    // And the slider did save in between (else the kills hit nothing).
    EXPECT_TRUE(readStore(store).has("SoundVolume"));
}

// The real game started in each boss level with a store of its own (`--scene`), fought blind by
// keys (running at the foe and back, striking, jumping) for a random while, then paused for its
// settings, whose sound slider saves at each step (a restart saves too, but writes nothing new:
// in a fight only a star's award and the settings change the store); the game is killed a random
// moment after the first of those saves. The hub is a round too, its shops bought from until the
// game is killed among the purchases. After every kill the store opens cleanly with every marker
// and setting written before it, "Stars" counting the stars held, and the gold paid for exactly
// what was bought.
TEST_F(GameE2e, KillsMidFightInEveryLevelAndAtTheShopLeaveTheStoreWhole) {
    const auto store = dir_.settings();
    const std::vector<std::string> table = sceneTable();
    const std::map<std::string, int> prices = eng::test::hubPrices(builtContent() / "hub/scene.yaml");
    writeStore(store, {{"Lang", 1}, {"Difficulty", 1}, {"Gold", kStartGold}, {"boss_1_levelstar_1", 1},
                       {"Stars", 1}});
    std::vector<int> scenes;
    if (hubIsBuilt()) scenes.push_back(1);
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].rfind("bosses/", 0) == 0) scenes.push_back(static_cast<int>(i));
    ASSERT_FALSE(scenes.empty()) << "no level is built";

    const std::string x = THEO_XDOTOOL;
    const std::string blindFight = "while :; do " + x + " keydown d; for i in 1 2 3 4 5 6; do " + x +
                                   " key k; sleep 0.08; done; " + x + " keyup d; " + x + " keydown a; " +
                                   "for i in 1 2 3; do " + x + " key k; sleep 0.08; done; " + x + " keyup a; " +
                                   x + " key space; done";
    // Short steps to the left, each followed by confirms while the hero stands: a slow frame
    // then moves him a tick or two, never past a stand between two confirms.
    const std::string shopper = "while :; do " + x + " keydown a; sleep 0.1; " + x + " keyup a; for i in 1 2 3; do " +
                                x + " key Return; sleep 0.1; done; done";
    std::string slider = x + " key --delay 40 Down Down Return";
    for (int i = 0; i < 40; ++i) slider += i % 2 ? " Right" : " Left";
    auto owned = [&](const Stored& s) {
        int n = 0, spent = 0;
        for (const auto& [key, price] : prices)
            if (s.getInt(key) == 1) ++n, spent += price;
        return std::make_pair(n, spent);
    };

    std::mt19937 rng(20261231);
    std::uniform_int_distribution<int> fightMs(500, 3000), killAfterMs(0, 400);
    int killedWhileRunning = 0, stars = 1, bought = 0;
    for (size_t round = 0; round < scenes.size(); ++round) {
        const int scene = scenes[round];
        const std::string tag = "scene " + std::to_string(scene);
        writeStore(store, {{"e2e_round_" + std::to_string(round), scene}});
        const FileStamp before = stampOf(store);
        Game g(dir_, "scene" + std::to_string(scene));
        g.args = {"--scene", std::to_string(scene)};
        ASSERT_EQ(g.start(), "") << tag;
        ASSERT_TRUE(g.waitForScene(scene)) << tag << ": the scene never started\n" << g.stderrText();
        e2e::Process keys;
        const auto log = dir_.path() / "keys.log";
        if (scene == 1) {
            // Left through the weapon shop, confirming all the way: the kill comes among the
            // purchases, a random moment after the first.
            keys.start({"/bin/sh", "-c", shopper}, {}, log, log);
            ASSERT_TRUE(waitFor(kPatience, [&] { return owned(readStore(store)).first > bought; }))
                << tag << ": nothing was bought\n" << g.stderrText();
        } else {
            keys.start({"/bin/sh", "-c", blindFight}, {}, log, log);
            std::this_thread::sleep_for(std::chrono::milliseconds(fightMs(rng)));
            keys.kill();
            g.keyUp("d");
            g.keyUp("a");
            // The pause opens once the hero has control (a click before that does nothing);
            // its focus starts on "Continue", then "Restart" and "Settings", whose focus starts
            // on the sound slider.
            const FileStamp fought = stampOf(store);
            ASSERT_TRUE(waitFor(kPatience, [&] {
                keys.kill();
                g.click(1226, 52);  // the pause button, top right
                keys.start({"/bin/sh", "-c", slider}, {}, log, log);
                return waitFor(3, [&] { return stampOf(store) != fought || !g.process().running(); });
            })) << tag << ": the pause's settings saved nothing\n" << g.stderrText();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
        if (g.process().running()) ++killedWhileRunning;
        g.process().kill();
        keys.kill();
        g.keyUp("a");

        Stored s = readStore(store);
        ASSERT_TRUE(s.ok) << tag << ": " << (s.warnings.empty() ? "" : s.warnings.front());
        EXPECT_NE(stampOf(store), before) << tag << ": no save came";
        for (size_t k = 0; k <= round; ++k)
            ASSERT_EQ(s.getInt("e2e_round_" + std::to_string(k)), scenes[k]) << tag;
        EXPECT_EQ(s.getInt("Lang"), 1) << tag;
        EXPECT_EQ(s.getInt("Difficulty"), 1) << tag;
        const int held = starsHeld(s);
        const auto [goods, spent] = owned(s);
        EXPECT_EQ(s.getInt("Stars"), held) << tag;
        EXPECT_GE(held, stars) << tag << ": a star was lost";
        EXPECT_GE(goods, bought) << tag << ": a purchase was lost";
        // A blind win would add a star's gold; without one the purse is what the goods left.
        if (held == 1) EXPECT_EQ(s.getInt("Gold"), kStartGold - spent) << tag;
        else EXPECT_GT(s.getInt("Gold"), kStartGold - spent) << tag;
        stars = held;
        bought = goods;
    }
    EXPECT_GT(bought, 0) << "the shop sold nothing";
    EXPECT_EQ(killedWhileRunning, static_cast<int>(scenes.size())) << "the game should have been running at each kill";
    for (const auto& e : std::filesystem::directory_iterator(store.parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
}

// No data folder can be made (the data home is a plain file): the game says so, plays on, and
// writes its store nowhere, least of all into the folder it was started in.
TEST_F(GameE2e, WithoutADataFolderNothingIsWrittenWhereTheUserDidNotAsk) {
    const auto plain = dir_.path() / "plain-file";
    std::ofstream(plain) << "x";
    const auto cwd = dir_.path() / "started-here";
    std::filesystem::create_directories(cwd);
    Game g(dir_);
    g.extraEnv["XDG_DATA_HOME"] = plain.string();
    g.cwd = cwd;
    ASSERT_EQ(g.start(), "");
    ASSERT_TRUE(g.waitForScene(0)) << "the menu never started\n" << g.stderrText();
    dir_.shot("no-data-folder");
    g.keys("Down Return");  // the difficulty choice; the quit saves it
    quit(g, "without a data folder");
    EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "the store was written where it was started";
    EXPECT_EQ(std::filesystem::file_size(plain), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir_.home() / ".local")) << "nor anywhere else";
    EXPECT_NE(g.stderrText().find("no data folder"), std::string::npos) << g.stderrText();
    EXPECT_NE(g.stderrText().find(plain.string()), std::string::npos) << g.stderrText();
}

}  // namespace
