// The burning city gate, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way his war cries bring his warriors in.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightAres, CarefulWinsThroughHisWarriorsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/greek/ares/level", 3);
    size_t mostBodies = 0;  // Ares and the warriors standing at once
    o.watch = [&](const Observation& obs) {
        size_t n = 0;
        for (const auto& e : obs.enemies) n += e.alive;
        mostBodies = std::max(mostBodies, n);
    };
    expectWinThatReplays(o);
    EXPECT_GE(mostBodies, 5u);
}

}  // namespace
}  // namespace playtest
