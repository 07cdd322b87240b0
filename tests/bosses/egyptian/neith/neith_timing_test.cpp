// Her clips as the player meets them: every shot leaves late enough after its wind-up begins to
// be answered (0.45 s), every wind-up shows its glint well before (gold where the shot can be
// parried, red where it cannot), and the hanging arrows and the poison wave show themselves
// before they hurt.
#include <gtest/gtest.h>

#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

TEST(NeithTiming, EveryShotAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/egyptian/neith/neith");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose
        bool gold;             // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"fire_row", "1", true},         // the row of fire arrows (step 0 only flashes)
        {"hanging_arrows", "0", true},   // placed, then a second's hang before they fly
        {"scarab_throw", "0", false},    // the scarabs
        {"bounce_shot", "0", false},     // the bouncing arrow
        {"poison_standing", "0", false}, // the poison arrow, standing ...
        {"poison_kneeling", "0", false}, // ... and on one knee
        {"rising_volley", "4", false},   // the first arrow down from the air
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        const float blow = firstEvent(c, "ATTACK_ACTION", row.harmStep);
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The row's flashes come before it flies.
    const Def::Clip& row = clipOf(*anim, "fire_row");
    EXPECT_LT(firstEvent(row, "ATTACK_ACTION", "0"), firstEvent(row, "ATTACK_ACTION", "1"));

    // The poison wave: every puff's stain shows at least 0.4 s before its cloud hurts.
    for (const char* name : {"bosses/egyptian/neith/fx/poison_arrow",
                             "bosses/egyptian/neith/fx/poison_arrow_2"}) {
        SCOPED_TRACE(name);
        eng::Object& p = s.loader().templateObject(name);
        const auto* pa = p.get<eng::Animator>();
        ASSERT_TRUE(pa && pa->definition());
        const bool later = std::string(name).back() == '2';
        const Def::Clip& spread = clipOf(*pa, later ? "spread_long" : "spread");
        const int puffs = later ? 13 : 9;
        for (int i = 1; i <= puffs; ++i) {
            const std::string puff = "Puff_" + std::to_string(i);
            const float hurts = firstOn(spread, puff, Def::Target::Collider);
            ASSERT_LT(hurts, kNever) << puff;
            EXPECT_LE(firstOn(spread, puff + "/Mark"), hurts - 0.4f) << puff;
            EXPECT_LE(firstOn(spread, puff + "/Cloud"), hurts) << puff;
        }
    }
}

}  // namespace
