// The bald mountain, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way his rays and waves mark the ground before they rise, and his
// ultimate's emitters run along the floor.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightChernobog, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/slavic/chernobog/level", 4);
    bool sawGroundMark = false, sawRunner = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) {
            sawGroundMark = sawGroundMark || !m.travels;
            sawRunner = sawRunner || m.travels;
        }
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGroundMark);
    EXPECT_TRUE(sawRunner);
}

}  // namespace
}  // namespace playtest
