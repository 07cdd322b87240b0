// The birch swamp, played headless by the careful player on a fixed seed to a win over both the
// hut and the witch, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"
#include "support/fight_replay.h"

namespace playtest {
namespace {

using test::carefulOn;
using test::expectWinThatReplays;

TEST(FightHut, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o = carefulOn("bosses/slavic/hut/level", 2);
    expectWinThatReplays(o);
}

}  // namespace
}  // namespace playtest
