// The store survives a kill in the middle of its saves, in every level: a child process plays
// the saves that matter (each priced stand of the hub bought, then the four stars of every boss
// level awarded, each one save of its own) and is killed at a random moment; after each kill the
// store opens cleanly and holds the old state or the new one whole, never gold spent without its
// goods nor a star without its gold and its count. A last child, left alone, finishes them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "app/session.h"
#include "engine/store/settings_store.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "flow/save_keys.h"
#include "flow/shop/item_buy.h"
#include "flow/shop/weapon_buy.h"
#include "hero/hero_stats.h"
#include "support/hub_prices.h"
#include "support/temp_dir.h"

namespace game {
namespace {

constexpr int kStartGold = 5000;  // more than the whole shop costs

template <class T>
std::vector<T*> live(eng::World& w) {
    std::vector<T*> out;
    w.forEachObject([&](eng::Object& o) {
        if (o.isTemplate() || o.destroyed() || !o.activeInHierarchy()) return;
        if (T* t = o.get<T>()) out.push_back(t);
    });
    return out;
}

// The child: everything it does is saved as the game saves it; it never returns.
[[noreturn]] void playTheSaves(const std::filesystem::path& file) {
    auto opened = eng::SettingsStore::open(file);
    eng::SettingsStore store = std::move(opened.store);
    app::Session session({{THEO_CONTENT_DIR}, 1, nullptr, &store, nullptr});
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) session.tick(eng::InputFrame{});
    };
    session.loadScene(1);
    settle();
    for (WeaponBuy* w : live<WeaponBuy>(session.world()))
        if (!w->isBuyed && w->standPrice() > 0) w->BUY_WEAPON();
    for (ItemBuy* i : live<ItemBuy>(session.world()))
        if (!i->isBuyed && i->standPrice() > 0) i->BUY_ITEM();
    for (int scene = 3; scene <= 22; ++scene) {
        // A level whose stars a round before already saved is passed over, so each round's saves
        // begin where the last one's stopped.
        const std::string level = "boss_" + std::to_string(scene - 2) + "_level";
        if (store.getInt(levelStarKey(level, keys::kStarsPerLevel)) == 1) continue;
        session.loadScene(scene);
        settle();
        const std::vector<HeroStats*> heroes = live<HeroStats>(session.world());
        if (heroes.empty()) continue;
        HeroStats* hs = heroes.front();
        for (LevelScript* ls : live<LevelScript>(session.world())) {
            ls->star_1 = ls->star_2 = ls->star_3 = ls->star_4 = true;
            for (int k = 1; k <= keys::kStarsPerLevel; ++k)
                ls->awardStar(k, CanvasScript::kDefaultStarGold[k - 1], *hs);
        }
    }
    _exit(0);
}

TEST(StoreKills, EveryPurchaseAndStarIsWholeAfterAKillAtAnyMoment) {
    const std::map<std::string, int> goods =
        eng::test::hubPrices(std::filesystem::path(THEO_CONTENT_DIR) / "hub/scene.yaml");
    ASSERT_EQ(goods.size(), 10u);
    eng::test::TempDir dir("theomachy-kills");
    const auto file = dir.path() / "settings.txt";
    {
        auto s = eng::SettingsStore::open(file);
        s.store.setInt(keys::kGold, kStartGold);
        s.store.setInt(keys::kDifficulty, 1);
        ASSERT_TRUE(s.store.save().ok);
    }
    int bought = 0, stars = 0;
    // The goods and stars the store holds, and whether it opens whole.
    struct Tally {
        std::string warning;
        int spent = 0, earned = 0, held = 0, owned = 0;
    };
    auto tally = [&] {
        Tally t;
        auto s = eng::SettingsStore::open(file);
        if (!s.warnings.empty()) t.warning = s.warnings.front();
        for (const auto& [key, price] : goods)
            if (s.store.getInt(key) == 1) {
                t.spent += price;
                ++t.owned;
            }
        for (int n = 1; n <= 20; ++n)
            for (int k = 1; k <= keys::kStarsPerLevel; ++k)
                if (s.store.getInt(levelStarKey("boss_" + std::to_string(n) + "_level", k)) == 1) {
                    t.earned += CanvasScript::kDefaultStarGold[k - 1];
                    ++t.held;
                }
        return std::make_pair(t, std::move(s.store));
    };
    // After each child stops, killed or not, the store holds whole goods and stars, and nothing
    // held before is lost.
    auto expectWhole = [&](const std::string& when) {
        auto [t, store] = tally();
        ASSERT_TRUE(t.warning.empty()) << when << ": " << t.warning;
        SCOPED_TRACE(when);
        EXPECT_EQ(store.getInt(keys::kStars), t.held);
        EXPECT_EQ(store.getInt(keys::kGold), kStartGold - t.spent + t.earned);
        EXPECT_GE(t.owned, bought) << "a purchase was lost";
        EXPECT_GE(t.held, stars) << "a star was lost";
        bought = t.owned;
        stars = t.held;
    };
    // A killed child dies a random moment after the store shows its first step forward, so each
    // kill falls among the saves however slow the machine is (a kill at a fixed time may come
    // before the first save on a loaded one).
    auto runChild = [&](std::optional<std::chrono::milliseconds> killAfter) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) playTheSaves(file);
        int status = 0;
        bool exited = false;
        if (killAfter) {
            auto moved = [&] {
                const Tally t = tally().first;
                return t.owned + t.held > bought + stars;
            };
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
            while (!(exited = waitpid(pid, &status, WNOHANG) == pid) && !moved()) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no save came";
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (!exited) {
                std::this_thread::sleep_for(*killAfter);
                kill(pid, SIGKILL);
            }
        }
        if (!exited) waitpid(pid, &status, 0);
        if (!killAfter) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    };
    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> killAfterMs(0, 40);
    int rounds = 0;
    for (; rounds < 40 && stars < 80; ++rounds) {
        runChild(std::chrono::milliseconds(killAfterMs(rng)));
        expectWhole("kill " + std::to_string(rounds));
    }
    // A last child left alone finishes the saves from wherever they stand.
    runChild(std::nullopt);
    expectWhole("the run left to finish");
    EXPECT_EQ(bought, 10);
    EXPECT_EQ(stars, 80);
    EXPECT_GT(rounds, 2) << "the kills fell among the saves";
}

}  // namespace
}  // namespace game
