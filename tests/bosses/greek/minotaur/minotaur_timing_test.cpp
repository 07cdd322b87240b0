// His clips as the player meets them: every first blow comes at least 0.45 s after its wind-up
// begins and every blow of a combo 0.3 s after its clip takes over, each wind-up shows its glint
// well before the blow (gold where it can be parried, red where it cannot), the leap's strike
// comes only after its glinted flight, and the spikes' cracks show well before their blades.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

TEST(MinotaurTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/greek/minotaur/minotaur");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* glint;  // the glint's object: GlintGold (parryable), GlintRed or GlintHorn
        float least;        // 0.45 s for an opening blow, 0.3 s for a combo's later strike
    };
    const Row rows[] = {
        {"sweep", "GlintGold", 0.45f},         {"backhand_chop", "GlintGold", 0.3f},
        {"overhead_chop", "GlintGold", 0.45f}, {"rising_cut", "GlintGold", 0.3f},
        {"hop_chop", "GlintGold", 0.3f},       {"jump", "GlintRed", 0.45f},
        {"wall_push", "GlintHorn", 0.45f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        const float blow = firstOn(c, "Hit");
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.least);
        const float glint = firstOn(c, row.glint);
        EXPECT_LE(glint, blow - 0.25f) << "the glint shows too late to be read";
        const bool gold = std::string(row.glint) == "GlintGold";
        EXPECT_EQ(firstOn(c, gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The axe slam's shock wave comes with its chop, never before the chop's own hitbox.
    const Def::Clip& chop = clipOf(*anim, "overhead_chop");
    EXPECT_GE(firstEvent(chop, "ATTACK_SMOKE_INST", ""), firstOn(chop, "Hit"));

    // The leap strikes on landing: its glint burns in the wind-up, and the earliest landing
    // comes after the take-off.
    const Def::Clip& leap = clipOf(*anim, "leap");
    const float takeOff = firstEvent(leap, "ATTACK_5_JUMP", "");
    EXPECT_GE(takeOff, 0.45f);
    EXPECT_LE(firstOn(leap, "GlintGold"), takeOff - 0.3f);
    EXPECT_EQ(firstOn(leap, "Hit"), kNever) << "the leap hurts only as it lands";

    // The rampage: the horns glow red before its slam, and the charge starts well after both.
    const Def::Clip& rampage = clipOf(*anim, "rampage");
    const float slam = firstEvent(rampage, "ATTACK_SMOKE_INST", "");
    EXPECT_GE(slam, 0.45f);
    EXPECT_LE(firstOn(rampage, "GlintHorn"), slam - 0.3f);
    EXPECT_GE(firstEvent(rampage, "ATTACK_6_1", ""), slam + 0.3f);
    EXPECT_EQ(firstOn(rampage, "GlintGold"), kNever);
}

TEST(MinotaurTiming, TheSpikesCracksShowWellBeforeTheirBlades) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("bosses/greek/minotaur/level");
    eng::Object* spikes = s.world().find("Breakaway/Spikes");
    ASSERT_NE(spikes, nullptr);
    const auto* anim = spikes->get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    const Def::Clip& up = clipOf(*anim, "up");
    for (const char* floor : {"Upper", "Lower"}) {
        SCOPED_TRACE(floor);
        // The cracks are the blades' own object, shown with its collider still off.
        const float mark = firstOn(up, std::string(floor) + "/Blades");
        const float blades = firstOn(up, std::string(floor) + "/Blades", Def::Target::Collider);
        ASSERT_LT(blades, kNever);
        EXPECT_GE(blades - mark, 0.5f);
    }
}

}  // namespace
