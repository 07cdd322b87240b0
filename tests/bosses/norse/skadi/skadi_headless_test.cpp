// The snow forest, played headless by the careful player on a fixed seed through her three bars
// and her wolf to a win, twice, with the same hash.
#include <gtest/gtest.h>

#include "fight.h"

namespace playtest {
namespace {

TEST(FightSkadi, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/norse/skadi/level";
    o.player = "careful";
    o.seed = 3;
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
