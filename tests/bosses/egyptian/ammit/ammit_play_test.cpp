// Her hall played headless by the careful player on a fixed seed to a win, twice, with the same
// hash: on the way her wind-ups show both glints, her balls fly and her rain falls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/session.h"
#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

const std::filesystem::path kContent = THEO_CONTENT_DIR;

TEST(FightAmmit, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = kContent;
    o.scene = "bosses/egyptian/ammit/level";
    o.player = "careful";
    o.seed = 1;
    o.limitSeconds = 15 * 60;
    bool sawGold = false, sawRed = false, sawFountain = false, sawRain = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const ThreatView& t : obs.threats) {
            sawFountain = sawFountain || t.name == "AmmitFountainBall";
            sawRain = sawRain || t.name == "AmmitRainBall";
        }
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawFountain);
    EXPECT_TRUE(sawRain);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
