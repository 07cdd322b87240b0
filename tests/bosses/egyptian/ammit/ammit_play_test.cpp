// Her hall played headless by the careful player on a fixed seed to a win, twice, with the same
// hash: on the way her wind-ups show both glints, her balls fly and her rain falls.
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

TEST(FightAmmit, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/egyptian/ammit/level", 1);
    bool sawGold = false, sawRed = false, sawFountain = false, sawRain = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const ThreatView& t : obs.threats) {
            sawFountain = sawFountain || t.name == "AmmitFountainBall";
            sawRain = sawRain || t.name == "AmmitRainBall";
        }
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawFountain);
    EXPECT_TRUE(sawRain);
}

}  // namespace
}  // namespace playtest
