// The shipped hero against an enemy's body: he walks up to it and no further (within 27 units
// of it, so his blade reaches), and a roll carries him through it to its far side; once he is
// clear his body meets enemy bodies again.
#include <gtest/gtest.h>

#include "field.h"

namespace {

using eng::Key;
using namespace hero_play;
using game::HeroController;

TEST(HeroBodies, AWalkStopsAtAnEnemyBodyAndARollPassesThrough) {
    Field f;
    f.run(1.0f);
    ASSERT_TRUE(f.hc->OnGround);
    const float x0 = f.hero->position().x;
    eng::Object& body = f.enemyBody(x0 + 30);
    f.run(0.5f);  // the body settles on the floor
    const float bodyX = body.position().x;

    // Walking into it for two seconds: he stops at its face and does not shove it along.
    f.frame.press(Key::D);
    f.run(2.0f);
    f.frame.release(Key::D);
    f.run(0.3f);
    const float gap = body.position().x - f.hero->position().x;
    EXPECT_GT(gap, 5.0f) << "he walked into the body";
    EXPECT_LE(gap, 27.0f) << "the body keeps him too far for his blade";
    EXPECT_NEAR(body.position().x, bodyX, 3.0f) << "his walk shoved the body along";
    EXPECT_EQ(f.hero->layer(), 0);

    // A roll from its face: through it and out on the far side, standing clear of it.
    f.frame.press(Key::LeftShift);
    f.run(0.08f);
    f.frame.release(Key::LeftShift);
    EXPECT_EQ(f.hero->layer(), HeroController::kRollingLayer) << "rolling, he passes bodies";
    f.run(1.2f);
    EXPECT_GT(f.hero->position().x, body.position().x + 5.9f) << "the roll did not pass the body";
    EXPECT_NEAR(body.position().x, bodyX, 3.0f) << "the roll shoved the body";
    EXPECT_EQ(f.hero->layer(), 0) << "clear of the body, his own layer is back";

    // And the body stops him again from the far side.
    f.frame.press(Key::A);
    f.run(2.0f);
    f.frame.release(Key::A);
    f.run(0.3f);
    EXPECT_GT(f.hero->position().x - body.position().x, 5.0f) << "walked back through it";
}

}  // namespace
