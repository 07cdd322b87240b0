// The serpent's cavern, played headless by the careful player on a fixed seed through all four
// of his stages and his ultimates to a win, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightLoki, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/norse/loki/level", 1);
    expectWinThatReplays(o);
}

}  // namespace
}  // namespace playtest
