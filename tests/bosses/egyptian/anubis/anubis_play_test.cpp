// His necropolis played headless by the careful player on a fixed seed to a win, twice, with the
// same hash: on the way his wind-ups show both glints, his waiting scythes fly, the eruption
// rises and the great skull's homing splitters come after the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/session.h"
#include "fight.h"
#include "players/observation.h"

namespace playtest {
namespace {

const std::filesystem::path kContent = THEO_CONTENT_DIR;

TEST(FightAnubis, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    FightOptions o;
    o.content = kContent;
    o.scene = "bosses/egyptian/anubis/level";
    o.player = "careful";
    o.seed = 8;
    o.limitSeconds = 15 * 60;
    bool sawGold = false, sawRed = false, sawBlade = false, sawEruption = false, sawHoming = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const ThreatView& t : obs.threats) {
            sawBlade = sawBlade || t.name == "Blade";
            sawEruption = sawEruption || t.name == "Skull_7";
            sawHoming = sawHoming || t.name == "AnubisSkullHoming";
        }
    };
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawBlade);
    EXPECT_TRUE(sawEruption);
    EXPECT_TRUE(sawHoming);

    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace
}  // namespace playtest
