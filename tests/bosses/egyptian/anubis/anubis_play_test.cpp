// His necropolis played headless by the careful player on a fixed seed to a win, twice, with the
// same hash: on the way his wind-ups show both glints, his waiting scythes fly, the eruption
// rises and the great skull's homing splitters come after the hero.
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

TEST(FightAnubis, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/egyptian/anubis/level", 8);
    bool sawGold = false, sawRed = false, sawBlade = false, sawEruption = false, sawHoming = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const ThreatView& t : obs.threats) {
            sawBlade = sawBlade || t.name == "Blade";
            sawEruption = sawEruption || t.name == "Skull_7";
            sawHoming = sawHoming || t.name == "AnubisSkullHoming";
        }
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawBlade);
    EXPECT_TRUE(sawEruption);
    EXPECT_TRUE(sawHoming);
}

}  // namespace
}  // namespace playtest
