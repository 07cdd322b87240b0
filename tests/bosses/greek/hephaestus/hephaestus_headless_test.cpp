// The volcano forge, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way his fire marks its cracks on the floor before it rises and the
// weights travel across the forge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightHephaestus, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/greek/hephaestus/level", 2);
    bool sawGroundMark = false;  // a crack or a lava crust, drawn before it hurts
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGroundMark);
}

}  // namespace
}  // namespace playtest
