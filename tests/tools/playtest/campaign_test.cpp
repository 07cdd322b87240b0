// The whole game played through by the campaign, from an empty store: the menu, the training,
// every portal in the order its gate opens, the shops after each level, the last win's ending
// and back to the menu. Slow (a few minutes of the game for each fight): labelled `campaign`.
#include <gtest/gtest.h>

#include <numeric>

#include "campaign.h"

namespace playtest {
namespace {

CampaignResult play(uint64_t seed, bool easy) {
    CampaignOptions opt;
    opt.content = THEO_CONTENT_DIR;
    opt.seed = seed;
    opt.easy = easy;
    return runCampaign(opt);
}

// What every run that reaches the ending must add up to: all twenty-one levels won within their
// tries, the stars of the levels the store's total, and the purse the gold earned less the gold
// paid in the shops; the gold of a first play buys every item before the end.
void expectWholeGame(const CampaignResult& r) {
    ASSERT_EQ(r.outcome, "won") << r.json();
    EXPECT_EQ(r.levels.size(), 21u);
    EXPECT_EQ(r.order.size(), 21u);
    EXPECT_EQ(r.order.front(), "tutorial");
    EXPECT_EQ(r.order.back(), "boss_20_level");
    int stars = 0, earned = 0, spent = 0, items = 0;
    for (const auto& [name, run] : r.levels) {
        EXPECT_EQ(run.outcome, "won") << name;
        stars += run.stars;
        earned += run.gold;
        spent += run.spent;
        for (const std::string& key : run.bought) items += key.rfind("ShopItem", 0) == 0;
    }
    EXPECT_EQ(r.stars, stars);
    EXPECT_EQ(r.gold, earned - spent);
    EXPECT_GE(r.gold, 0);
    EXPECT_EQ(items, 5) << r.json();
}

int tries(const CampaignResult& r) {
    return std::accumulate(r.levels.begin(), r.levels.end(), 0,
                           [](int n, const auto& e) { return n + e.second.attempts; });
}

TEST(Campaign, TheWholeGameIsWonOnStandard) { expectWholeGame(play(6, false)); }

// On easy the careful player should need few retries: no more than two lost tries in the game.
TEST(Campaign, TheWholeGameIsWonOnEasyWithFewRetries) {
    const CampaignResult r = play(2, true);
    expectWholeGame(r);
    EXPECT_LE(tries(r), 21 + 2) << r.json();
}

}  // namespace
}  // namespace playtest
