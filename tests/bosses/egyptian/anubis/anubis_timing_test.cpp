// His clips and the spells they cast as the player meets them: every blow comes at least 0.45 s
// after its wind-up begins (none of his attacks chains, so none is held to a shorter wait), every
// wind-up shows its glint well before the blow (gold where what follows can be parried, red where
// it cannot), and what rises from the floor is marked before its collider comes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

const eng::Animator& animOf(app::Session& s, const char* tmpl) {
    const auto* anim = s.loader().templateObject(tmpl).get<eng::Animator>();
    EXPECT_TRUE(anim && anim->definition()) << tmpl;
    return *anim;
}

// When a spell's own clip first switches a collider on whose path ends in `tail`.
float firstCollider(const eng::Animator& a, const std::string& tail) {
    return firstOn(a.definition()->clips[0], tail, Def::Target::Collider);
}

TEST(AnubisTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const eng::Animator& anubis = animOf(s, "bosses/egyptian/anubis/anubis");
    // How long each spell waits, from its cast, before it can hurt.
    const float erupts = firstCollider(animOf(s, "bosses/egyptian/anubis/fx/skull_eruption"), "Skull_1");
    const float crosses = firstCollider(animOf(s, "bosses/egyptian/anubis/fx/double_scythe"), "Left");
    ASSERT_LT(erupts, kNever);
    ASSERT_LT(crosses, kNever);
    EXPECT_GE(erupts, 0.6f) << "the eruption's glow is too short to step out of";
    EXPECT_GE(crosses, 0.6f) << "the scythes' ring is too short to leave";

    struct Row {
        const char* clip;
        const char* castStep;  // the ATTACK_ACTION step that casts
        float after;           // s from the cast until the spell can hurt
        const char* glint;     // the glint's path end
        bool gold;
    };
    const Row rows[] = {
        {"jump_skull", "2", 0, "torso/GlintRed", false},    // the medium skull leaves his hand
        {"eruption", "0", erupts, "tip/GlintRed", false},
        {"double_scythe", "0", crosses, "torso/GlintRed", false},
        {"skull_fan", "0", 0, "torso/GlintGold", true},     // the small skulls fly at once
        {"great_skull", "0", 0, "head/GlintRed", false},    // it swells a while before it sinks
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(anubis, row.clip);
        const float cast = firstEvent(c, "ATTACK_ACTION", row.castStep);
        ASSERT_LT(cast, kNever) << "it never casts";
        const float blow = cast + row.after;
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.glint);
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The jump's skull leaves from the top, after the jump has armed its landing, and the jump
    // ends only at its landing.
    const Def::Clip& jump = clipOf(anubis, "jump_skull");
    EXPECT_LT(firstEvent(jump, "ATTACK_ACTION", "0"), firstEvent(jump, "ATTACK_ACTION", "1"));
    EXPECT_LT(firstEvent(jump, "ATTACK_ACTION", "1"), firstEvent(jump, "ATTACK_ACTION", "2"));
    EXPECT_EQ(firstEvent(jump, "ATTACK_OFF", ""), kNever);
    // Every other attack clip and the landing end themselves.
    for (const char* clip : {"eruption", "double_scythe", "skull_fan", "great_skull", "landing"})
        EXPECT_LT(firstEvent(clipOf(anubis, clip), "ATTACK_OFF", ""), kNever) << clip;
}

}  // namespace
