// The snow forest, played headless by the careful player on a fixed seed through her three bars
// and her wolf to a win, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightSkadi, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/norse/skadi/level", 3);
    expectWinThatReplays(o);
}

}  // namespace
}  // namespace playtest
