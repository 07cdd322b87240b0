#pragma once
// A fight played headless twice on one seed: the first play must be won, and the second must
// play the same fight (outcome, hash, hits taken and length). A watch on the options sees the
// first play only; the replay runs without it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "fight.h"

namespace playtest::test {

// The careful player on a level of the baked content, with room for its longest fight.
inline FightOptions carefulOn(const std::string& scene, uint64_t seed) {
    FightOptions o;
    o.content = THEO_CONTENT_DIR;
    o.scene = scene;
    o.player = "careful";
    o.seed = seed;
    o.limitSeconds = 15 * 60;
    return o;
}

inline void expectWinThatReplays(FightOptions o) {
    FightResult a = runFight(o);
    ASSERT_EQ(a.outcome, "won") << a.json();
    EXPECT_TRUE(a.stars[0]);
    o.watch = nullptr;
    FightResult b = runFight(o);
    EXPECT_EQ(b.outcome, "won");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.hitsTaken, b.hitsTaken);
    EXPECT_DOUBLE_EQ(a.seconds, b.seconds);
}

}  // namespace playtest::test
