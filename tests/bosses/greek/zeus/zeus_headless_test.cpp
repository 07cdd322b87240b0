// The summit in three weathers, played headless by the careful player on a fixed seed to a win
// through both changes of weather, twice, with the same hash. On the way the floor marks where
// his bolts and bursts will rise before they do.
#include <gtest/gtest.h>

#include <string>

#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

TEST(FightZeus, CarefulWinsThroughTheWeathersAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/greek/zeus/level";
    o.player = "careful";
    o.seed = 1;
    o.limitSeconds = 15 * 60;
    bool sawGroundMark = false;  // a bolt's or a burst's red mark, drawn before it hurts
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(sawGroundMark);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
