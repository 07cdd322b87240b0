// The volcano forge, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way his fire marks its cracks on the floor before it rises and the
// weights travel across the forge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

TEST(FightHephaestus, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/greek/hephaestus/level";
    o.player = "careful";
    o.seed = 2;
    o.limitSeconds = 15 * 60;
    bool sawGroundMark = false;  // a crack or a lava crust, drawn before it hurts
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
