// The store survives a kill at a star's award in every level and among the shop's purchases: the
// whole game played by `playtest campaign` (the game's own scenes, saves and store file, driven
// headless through the keys a person has) on a data folder of its own, killed a random moment
// after each step forward it saves (a level's first star or a purchase), then started again on
// what the store holds, until every level is won. The last level's award is killed on a copy of
// the store, while the store itself plays on to the ending.
//
// After every kill the store opens cleanly, with "Stars" counting the stars held, the purse the
// stars' gold less the goods' prices, and nothing held before lost. Like the end-to-end tests, it
// waits on the store file, never on guessed delays.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/store/settings_store.h"
#include "flow/canvas_script.h"
#include "flow/save_keys.h"
#include "harness.h"
#include "support/hub_prices.h"

namespace {

using e2e::Process;
using e2e::TestDir;
using e2e::waitFor;
using namespace std::chrono_literals;

constexpr int kLevels = 20;
constexpr uint64_t kSeed = 4;
// A whole campaign takes minutes of real time in the sanitizer build; a run of it much less.
constexpr double kRunPatience = 900;

std::string levelName(int n) { return "boss_" + std::to_string(n) + "_level"; }

// What a store holds, as the game reads it at its next start.
struct Held {
    std::string warning;        // the first, if it did not open cleanly
    int stars = -1, gold = -1;  // "Stars" and "Gold" as stored
    int starsHeld = 0, earned = 0, goods = 0, spent = 0;
    std::set<int> won;  // levels with their first star
};

Held readHeld(const std::filesystem::path& file, const std::map<std::string, int>& prices) {
    Held h;
    auto opened = eng::SettingsStore::open(file);
    if (!opened.warnings.empty()) h.warning = opened.warnings.front();
    const eng::SettingsStore& s = opened.store;
    h.stars = s.getInt(game::keys::kStars);
    h.gold = s.getInt(game::keys::kGold);
    for (int n = 1; n <= kLevels; ++n)
        for (int k = 1; k <= game::keys::kStarsPerLevel; ++k)
            if (s.getInt(game::levelStarKey(levelName(n), k)) == 1) {
                ++h.starsHeld;
                h.earned += game::CanvasScript::kDefaultStarGold[k - 1];
                if (k == 1) h.won.insert(n);
            }
    for (const auto& [key, price] : prices)
        if (s.getInt(key) == 1) ++h.goods, h.spent += price;
    return h;
}

class CampaignKills : public testing::Test {
protected:
    std::filesystem::path settings(const std::filesystem::path& data) const { return data / "settings.txt"; }

    // One run of the campaign on `data`. With `kill`, it is killed after its first step
    // forward past what the store held at its start and then `kill->saves` more of its saves
    // (each waited for a tenth of a second at most), `kill->wait` after the last; else it is
    // left to finish. What the store holds at its end, and whether the kill came (after the
    // last award the run may reach its end first).
    struct Kill {
        int saves = 0;
        std::chrono::milliseconds wait{};
    };
    struct Ran {
        Held held;
        bool killed = false;
    };
    Ran run(const std::filesystem::path& data, std::optional<Kill> kill, const std::string& tag) {
        const auto file = settings(data);
        const Held before = readHeld(file, prices_);
        Process p;
        bool killed = false;
        const auto out = dir_.path() / (tag + ".out");
        EXPECT_TRUE(p.start({THEO_PLAYTEST, "campaign", "--seed", std::to_string(kSeed), "--store", data.string()},
                            {}, out, dir_.path() / (tag + ".err")));
        if (kill) {
            // The file's stamp is polled finely: the saves of a level's award come milliseconds
            // apart here. A save is read only when the stamp moves.
            e2e::FileStamp seen = e2e::stampOf(file);
            auto nextSave = [&](double seconds) {
                e2e::FileStamp now;
                const bool moved = waitFor(seconds, 200us, [&] {
                    now = e2e::stampOf(file);
                    return now != seen || !p.running();
                });
                seen = now;
                return moved && p.running();
            };
            bool stepped = false;
            while (!stepped && nextSave(kRunPatience)) {
                const Held now = readHeld(file, prices_);
                stepped = now.won.size() > before.won.size() || now.goods > before.goods;
            }
            EXPECT_TRUE(stepped) << tag << ": the campaign saved no step forward\n" << e2e::fileText(out);
            for (int i = 0; i < kill->saves && nextSave(0.1); ++i) ++savesBeforeKill_;
            std::this_thread::sleep_for(kill->wait);
            killed = p.running();
            p.kill();
        } else {
            const auto st = p.wait(kRunPatience);
            EXPECT_EQ(st, std::optional<int>(0)) << tag << "\n" << e2e::fileText(out);
            last_ = e2e::fileText(out);
        }
        const Held after = readHeld(file, prices_);
        expectWhole(after, before, tag);
        return {after, killed};
    }

    // A store after a kill: whole, and holding at least what it held before the run.
    static void expectWhole(const Held& h, const Held& before, const std::string& tag) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(h.warning, "");
        EXPECT_EQ(h.stars, h.starsHeld);
        EXPECT_EQ(h.gold, h.earned - h.spent);
        EXPECT_GE(h.starsHeld, before.starsHeld) << "a star was lost";
        EXPECT_GE(h.goods, before.goods) << "a purchase was lost";
        for (int n : before.won) EXPECT_TRUE(h.won.count(n)) << levelName(n) << "'s win was lost";
    }

    TestDir dir_;
    const std::map<std::string, int> prices_ =
        eng::test::hubPrices(std::filesystem::path(THEO_CONTENT_DIR) / "hub/scene.yaml");
    std::string last_;  // the output of the run left to finish
    int savesBeforeKill_ = 0;  // saves that came between the steps forward and their kills
};

TEST_F(CampaignKills, AStarsAwardInEveryLevelAndThePurchasesSurviveAKill) {
    ASSERT_EQ(prices_.size(), 10u);
    const auto data = dir_.path() / "data";
    std::filesystem::create_directories(data);
    std::mt19937 rng(20261230);
    // Killed at the step's own save or up to three saves on (the award's other stars, the
    // next purchase, the return to the hub), a moment after.
    std::uniform_int_distribution<int> savesOn(0, 3), waitMs(0, 3);
    auto nextKill = [&] { return Kill{savesOn(rng), std::chrono::milliseconds(waitMs(rng))}; };
    std::set<int> awardsKilled;
    int purchasesKilled = 0;
    Held held = readHeld(settings(data), prices_);
    for (int round = 0; held.won.size() + 1 < kLevels && round < 4 * kLevels; ++round) {
        const Held before = held;
        const Ran r = run(data, nextKill(), "round" + std::to_string(round));
        EXPECT_TRUE(r.killed) << "round " << round << ": the campaign ended before its kill";
        if (HasFailure()) return;
        held = r.held;
        if (held.goods > before.goods) ++purchasesKilled;
        for (int n : held.won)
            if (!before.won.count(n)) awardsKilled.insert(n);
    }
    ASSERT_EQ(held.won.size() + 1, static_cast<size_t>(kLevels)) << "the campaign did not come to the last level";

    // The last level's award, killed on a copy of the store; the store itself plays on to the
    // ending, back at the menu.
    const auto copy = dir_.path() / "copy";
    std::filesystem::copy(data, copy);
    bool atOwnSave = false;
    for (int round = 0; !awardsKilled.count(kLevels) && round < 12; ++round) {
        // A run on the copy may first spend its purse in the shops: that is killed too. One
        // that reached its end before its kill is played again on a new copy, and from then on
        // each is killed at the step's own save.
        if (readHeld(settings(copy), prices_).won.count(kLevels)) {
            atOwnSave = true;
            std::filesystem::remove_all(copy);
            std::filesystem::copy(data, copy);
        }
        const Held before = readHeld(settings(copy), prices_);
        const Ran r = run(copy, atOwnSave ? Kill{} : nextKill(), "last-killed" + std::to_string(round));
        if (HasFailure()) return;
        if (r.held.goods > before.goods) ++purchasesKilled;
        if (r.killed && r.held.won.count(kLevels)) awardsKilled.insert(kLevels);
    }
    const Held end = run(data, std::nullopt, "last").held;
    EXPECT_EQ(end.won.size(), static_cast<size_t>(kLevels));
    EXPECT_NE(last_.find("\"outcome\": \"won\""), std::string::npos) << last_;

    EXPECT_EQ(awardsKilled.size(), static_cast<size_t>(kLevels)) << "each level's award had its kill";
    EXPECT_GT(purchasesKilled, 0) << "no kill fell among the purchases";
    std::printf("%zu awards and %d purchases killed, %d saves between the steps and their kills; %d stars "
                "held at the end\n",
                awardsKilled.size(), purchasesKilled, savesBeforeKill_, end.starsHeld);
    for (const auto& e : std::filesystem::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
}

}  // namespace
