// Her clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s), every wind-up shows its glint well before the blow (gold where it can be
// parried, red where it cannot), and each of the hall's spears strikes only after its rune has
// shown long enough to step off it.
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

TEST(ValkyrieTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/valkyrie/valkyrie");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"lunge", nullptr, true},   // the spear's hitbox
        {"stab", nullptr, true},    // the spear's hitbox
        {"leap_dive", "3", false},  // the dive, with its hitbox
        {"leap_fan", "3", true},    // seven spears of light
        {"missile", "0", true},     // one spear of light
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

    // The ultimate calls the spears down no sooner than the others' blows come.
    const Def::Clip& ult = clipOf(*anim, "ultimate");
    EXPECT_GE(firstEvent(ult, "ATTACK_ACTION", "0"), 0.45f);
}

TEST(ValkyrieTiming, AHallSpearStrikesWellAfterItsRuneShows) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/valkyrie/fx/hall_spear");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    const Def::Clip& fall = clipOf(*anim, "fall");
    // The rune is on from the moment the spear is switched on; its collider comes much later.
    ASSERT_NE(tmpl.find("Mark"), nullptr);
    EXPECT_TRUE(tmpl.find("Mark")->activeSelf());
    EXPECT_GE(firstOn(fall, ".", Def::Target::Collider), 0.6f);
}

}  // namespace
