// The burning city gate, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way his war cries bring his warriors in.
#include <gtest/gtest.h>

#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

TEST(FightAres, CarefulWinsThroughHisWarriorsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = "bosses/greek/ares/level";
    o.player = "careful";
    o.seed = 3;
    o.limitSeconds = 15 * 60;
    size_t mostBodies = 0;  // Ares and the warriors standing at once
    o.watch = [&](const Observation& obs) {
        size_t n = 0;
        for (const auto& e : obs.enemies) n += e.alive;
        mostBodies = std::max(mostBodies, n);
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_GE(mostBodies, 5u);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
