// The pyramid's top played headless by the careful player on a fixed seed to a win, twice, with
// the same hash: on the way he rises from his first death into the second stage, his wind-ups
// show both glints and his homing sun flies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/session.h"
#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

const std::filesystem::path kContent = THEO_CONTENT_DIR;

TEST(FightRa, CarefulWinsThroughTheRevivalAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = kContent;
    o.scene = "bosses/egyptian/ra/level";
    o.player = "careful";
    o.seed = 1;
    o.limitSeconds = 15 * 60;
    bool sawGold = false, sawRed = false, sawRise = false, sawSun = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const EnemyView& e : obs.enemies) sawRise = sawRise || e.clip == "rise";
        for (const ThreatView& t : obs.threats) sawSun = sawSun || t.name == "Ball";
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawRise);
    EXPECT_TRUE(sawSun);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
