// The pyramid's top played headless by the careful player on a fixed seed to a win, twice, with
// the same hash: on the way he rises from his first death into the second stage, his wind-ups
// show both glints and his homing sun flies.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightRa, CarefulWinsThroughTheRevivalAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/egyptian/ra/level", 1);
    bool sawGold = false, sawRed = false, sawRise = false, sawSun = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const EnemyView& e : obs.enemies) sawRise = sawRise || e.clip == "rise";
        for (const ThreatView& t : obs.threats) sawSun = sawSun || t.name == "Ball";
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawRise);
    EXPECT_TRUE(sawSun);
}

}  // namespace
}  // namespace playtest
