// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s), every wind-up shows its glint well before the blow (gold where it can be
// parried, red where it cannot), the fan's throw shows its own glint after the dash, and what he
// casts marks its ground before it hurts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

// When the first collider of `path` in template `tmpl`'s clip `clip` comes on.
float castDelay(app::Session& s, const char* tmpl, const char* clip, const char* path) {
    eng::Object& t = s.loader().templateObject(tmpl);
    const auto* anim = t.get<eng::Animator>();
    if (!anim || !anim->definition()) return kNever;
    return firstOn(clipOf(*anim, clip), path, Def::Target::Collider);
}

TEST(ChernobogTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/slavic/chernobog/chernobog");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    const float ray = castDelay(s, "bosses/slavic/chernobog/fx/ray", "rise", "Hit");
    const float wave = castDelay(s, "bosses/slavic/chernobog/fx/wave", "rise", "Ball_1");
    const float ring = castDelay(s, "bosses/slavic/chernobog/fx/ring", "swell", "Hit");
    for (float d : {ray, wave, ring}) ASSERT_LT(d, kNever);
    // Each cast marks its ground (or swells from his chest) before it hurts.
    EXPECT_GE(ray, 0.4f);
    EXPECT_GE(wave, 0.4f);

    struct Row {
        const char* clip;
        const char* hit;        // the hitbox that strikes, or null
        const char* harmStep;   // the ATTACK_ACTION step that casts, or null
        float castDelay;        // how long the cast takes to hurt
        bool gold;              // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"rays", nullptr, "0", ray, false},
        {"fan", "DashHit", nullptr, 0, true},
        {"tp_strike", "StrikeHit", nullptr, 0, true},
        {"tp_dash", "DashHit", nullptr, 0, true},
        {"wave", nullptr, "0", wave, false},
        {"ring", nullptr, "0", ring, false},
        {"ultimate", nullptr, "0", 0.45f, false},  // the emitters' first bursts, 0.45 s out
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = row.hit ? firstOn(c, row.hit) : kNever;
        if (row.harmStep)
            blow = std::min(blow, firstEvent(c, "ATTACK_ACTION", row.harmStep) + row.castDelay);
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
    }
    // The leaps' slam cannot be parried: a red glint from the wind-up on, never a gold one.
    for (const char* clip : {"leap", "tp_leap"}) {
        SCOPED_TRACE(clip);
        const Def::Clip& c = clipOf(*anim, clip);
        EXPECT_LT(firstOn(c, "GlintRed"), 0.1f);
        EXPECT_EQ(firstOn(c, "GlintGold"), kNever);
    }
    // After the dash, the throw of the fan shows its red glint 0.3 s before the balls fly.
    for (auto [clip, step] : {std::pair{"fan", "2"}, std::pair{"tp_dash", "6"}}) {
        SCOPED_TRACE(clip);
        const Def::Clip& c = clipOf(*anim, clip);
        EXPECT_LT(firstOn(c, "Thrust/GlintRed"), firstEvent(c, "ATTACK_ACTION", step) - 0.3f);
        EXPECT_GT(firstOn(c, "Thrust/GlintRed"), firstOn(c, "DashHit"));
    }
}

}  // namespace
