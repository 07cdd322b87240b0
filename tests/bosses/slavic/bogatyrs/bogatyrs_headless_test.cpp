// The crossroads, played headless by the careful player on a fixed seed through all three
// bogatyrs and the dragon to a win, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"

namespace playtest {
namespace {

TEST(FightBogatyrs, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/slavic/bogatyrs/level";
    o.player = "careful";
    o.seed = 1;
    o.limitSeconds = 15 * 60;
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);

    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
