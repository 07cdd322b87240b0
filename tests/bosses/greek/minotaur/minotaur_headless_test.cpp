// The labyrinth bridge, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way the bridge breaks and the hero falls with him to the level
// below, and the spikes' cracks show on the floor before their blades rise.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightMinotaur, CarefulWinsBelowTheBrokenBridgeAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/greek/minotaur/level", 1);
    bool fellBelow = false;    // the hero on the labyrinth's floor, 60 under the bridge
    bool sawGroundMark = false;  // the spikes' cracks, drawn before they hurt
    o.watch = [&](const Observation& obs) {
        fellBelow = fellBelow || obs.hero.pos.y < -180;
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(fellBelow);
    EXPECT_TRUE(sawGroundMark);
}

}  // namespace
}  // namespace playtest
