// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s; the dash, only ever a chain's link, 0.3 s), every wind-up shows its glint well
// before the blow (gold where it can be parried, red where it cannot), and a lava pool marks the
// floor before it burns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

TEST(HephaestusTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/greek/hephaestus/hephaestus");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harm;  // the event that lets harm loose, or null (a hitbox only)
        bool gold;         // the glint: gold (parryable) or red
        float windUp;      // at least this long before the blow
    };
    const Row rows[] = {
        {"overhead_slam", nullptr, true, 0.45f},
        {"side_slam", nullptr, true, 0.45f},
        {"dash", nullptr, true, 0.3f},                 // a link of the side slam's chain
        {"ground_slam", "ATTACK_ACTION", false, 0.45f},  // the runner
        {"fireball", "ATTACK_ACTION", false, 0.45f},
        {"jump_slam", "ATTACK_ACTION_2", false, 0.45f},  // the landing; the leap hurts nobody
        {"lava_throw", "ATTACK_ACTION", false, 0.45f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harm) blow = std::min(blow, firstEvent(c, row.harm, ""));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.windUp);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LE(glint, blow - 0.3f + 1e-4f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
}

TEST(HephaestusTiming, ALavaPoolMarksTheFloorBeforeItBurns) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/greek/hephaestus/fx/lava");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    EXPECT_FALSE(tmpl.get<eng::Collider>()->enabled());  // harmless as it appears
    const Def::Clip& c = clipOf(*anim, "pool");
    EXPECT_EQ(firstOn(c, "Mark"), 0);
    EXPECT_GE(firstOn(c, ".", Def::Target::Collider), 0.6f);  // time to step off after a parry
}

}  // namespace
