// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s), every wind-up shows its glint well before the blow (gold where it can be
// parried, red where it cannot), the fan's second slam shows its glint again, and the strike's
// ring glows long enough to step off it before the bolt hurts.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

TEST(ThorTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/thor/thor");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"lunge", nullptr, true},     // the hammer's sweep
        {"throw", "0", false},        // the thrown hammer
        {"strike", "0", false},       // the strike's ring (its bolt falls later still)
        {"emitters", nullptr, true},  // the slam, then the running blasts
        {"fan", nullptr, true},       // the first slam
        {"ultimate", "0", false},     // the sweeping bolt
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

    // The fan's second slam: its hitbox comes back on no sooner than 0.3 s after the glint shows
    // again, once the first slam is over.
    const Def::Clip& fan = clipOf(*anim, "fan");
    float firstSlamOff = kNever, second = kNever, glintAgain = kNever;
    for (const Def::Track& tr : fan.tracks) {
        if (tr.target != Def::Target::Active) continue;
        for (const Def::Key& k : tr.keys)
            if (endsWith(tr.path, "SlamHit") && k.v[0] < 0.5f)
                firstSlamOff = std::min(firstSlamOff, k.at);
    }
    for (const Def::Track& tr : fan.tracks) {
        if (tr.target != Def::Target::Active) continue;
        for (const Def::Key& k : tr.keys) {
            if (k.v[0] < 0.5f || k.at <= firstSlamOff) continue;
            if (endsWith(tr.path, "SlamHit")) second = std::min(second, k.at);
            if (endsWith(tr.path, "GlintGold")) glintAgain = std::min(glintAgain, k.at);
        }
    }
    ASSERT_LT(second, kNever);
    EXPECT_LT(glintAgain, second - 0.3f);
}

TEST(ThorTiming, TheStrikesRingGlowsWellBeforeItsBoltHurts) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/thor/fx/strike");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    ASSERT_NE(tmpl.find("Hit/Mark"), nullptr);
    EXPECT_TRUE(tmpl.find("Hit/Mark")->activeSelf());
    // The bolt's collider starts off and comes on with the bolt only.
    const eng::Object* hit = tmpl.find("Hit");
    ASSERT_NE(hit, nullptr);
    const auto* box = hit->get<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    EXPECT_GE(firstOn(clipOf(*anim, "fall"), "Hit", Def::Target::Collider), 0.6f);
}

}  // namespace
