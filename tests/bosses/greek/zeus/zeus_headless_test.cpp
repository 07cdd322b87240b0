// The summit in three weathers, played headless by the careful player on a fixed seed to a win
// through both changes of weather, twice, with the same hash. On the way the floor marks where
// his bolts and bursts will rise before they do.
#include <gtest/gtest.h>

#include <string>

#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightZeus, CarefulWinsThroughTheWeathersAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/greek/zeus/level", 1);
    bool sawGroundMark = false;  // a bolt's or a burst's red mark, drawn before it hurts
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGroundMark);
}

}  // namespace
}  // namespace playtest
