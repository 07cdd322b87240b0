// The crossroads, played headless by the careful player on a fixed seed through all three
// bogatyrs and the dragon to a win, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightBogatyrs, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/slavic/bogatyrs/level", 1);
    expectWinThatReplays(o);
}

}  // namespace
}  // namespace playtest
