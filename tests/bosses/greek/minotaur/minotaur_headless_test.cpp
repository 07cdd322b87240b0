// The labyrinth bridge, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way the bridge breaks and the hero falls with him to the level
// below, and the spikes' cracks show on the floor before their blades rise.
#include <gtest/gtest.h>

#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

TEST(FightMinotaur, CarefulWinsBelowTheBrokenBridgeAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/greek/minotaur/level";
    o.player = "careful";
    o.seed = 1;
    o.limitSeconds = 15 * 60;
    bool fellBelow = false;    // the hero on the labyrinth's floor, 60 under the bridge
    bool sawGroundMark = false;  // the spikes' cracks, drawn before they hurt
    o.watch = [&](const Observation& obs) {
        fellBelow = fellBelow || obs.hero.pos.y < -180;
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(fellBelow);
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
