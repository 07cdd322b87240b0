// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s, 0.3 s for the kunai fan, which only a chain starts), and every wind-up shows
// its glint well before the blow (gold where it can be parried, red where it cannot).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

TEST(AnhurTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/egyptian/anhur/anhur");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
        float earliest;        // s after the wind-up begins: 0.45, or 0.3 for a chain's link
    };
    const Row rows[] = {
        {"lunge", "0", true, 0.45f},             // the triple kunai, then the blade's rush
        {"leap_volley", "1", true, 0.45f},       // the row of knives from the air
        {"leap_strike", nullptr, false, 0.45f},  // the strike's hitbox in the leap
        {"shuriken_fan", "0", false, 0.45f},     // the stars
        {"kunai_fan", "0", true, 0.3f},          // only ever a link of a chain
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harmStep) blow = std::min(blow, firstEvent(c, "ATTACK_ACTION", row.harmStep));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.earliest);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The lunge's rush comes after its throw, still with the blade's hitbox on for a few ticks.
    const Def::Clip& lunge = clipOf(*anim, "lunge");
    EXPECT_GT(firstOn(lunge, "BladeHit"), firstEvent(lunge, "ATTACK_ACTION", "0"));
    // The flip and the dash hurt nobody.
    for (const char* clip : {"flip", "dash"})
        EXPECT_EQ(firstOn(clipOf(*anim, clip), "Hit"), kNever) << clip;
}

}  // namespace
