// The bald mountain, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way his rays and waves mark the ground before they rise, and his
// ultimate's emitters run along the floor.
#include <gtest/gtest.h>

#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

TEST(FightChernobog, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/slavic/chernobog/level";
    o.player = "careful";
    o.seed = 4;
    o.limitSeconds = 15 * 60;
    bool sawGroundMark = false, sawRunner = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) {
            sawGroundMark = sawGroundMark || !m.travels;
            sawRunner = sawRunner || m.travels;
        }
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(sawGroundMark);
    EXPECT_TRUE(sawRunner);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
