// Her clips as the player meets them: every blow comes at least 0.45 s after its wind-up begins
// (any of them may open a combo, so none is held to a chain's shorter 0.3 s), and every wind-up
// shows its glint well before the blow (gold where it can be parried, red where it cannot).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

TEST(AmmitTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/egyptian/ammit/ammit");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"leap_slam", "0", false},   // her body's hitbox from the rush to the landing
        {"ball_burst", "0", false},  // the column of balls
        {"fountain", "0", false},    // the balls out of the scales
        {"dash", nullptr, true},     // the rush's hitbox
        {"poison_ring", "0", false}, // the ring of balls
        {"lunge", nullptr, true},    // the bite's hitbox
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harmStep) blow = std::min(blow, firstEvent(c, "ATTACK_ACTION", row.harmStep));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The leap's balls leave from the top of the leap, after it has taken off and armed its
    // landing: the landing test cannot meet the floor it stood on.
    const Def::Clip& leap = clipOf(*anim, "leap_slam");
    EXPECT_LT(firstEvent(leap, "ATTACK_ACTION", "2"), firstEvent(leap, "ATTACK_ACTION", "3"));
    EXPECT_LT(firstEvent(leap, "ATTACK_ACTION", "3"), firstEvent(leap, "ATTACK_ACTION", "4"));
    // The back jump, the landing and the rain's howl hurt nobody themselves.
    for (const char* clip : {"back_jump", "landing", "rain"})
        EXPECT_EQ(firstOn(clipOf(*anim, clip), "Hit"), kNever) << clip;
}

}  // namespace
