// His clips and hazards as the player meets them: every spell leaves at least 0.45 s after its
// wind-up begins (any of them may be the first of his actions), and every wind-up shows its glint
// well before (red where no parry stops it; the fan shows gold for its six parryable balls and
// red for the middle one). The hazards he leaves on the floor and in the air show their mark
// before they burn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

TEST(RaTiming, EverySpellLeavesAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/egyptian/ra/ra");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* step;  // the ATTACK_ACTION step that lets the spell loose
        bool gold, red;    // the glints its wind-up shows
    };
    const Row rows[] = {
        {"rays", "0", false, true},      {"strafe", "1", false, true},
        {"typhoons", "0", false, true},  {"great_ray", "0", false, true},
        {"fan", "0", true, true},        {"collapse", "0", false, true},
        {"sun", "0", false, true},       {"descend", "0", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        const float blow = firstEvent(c, "ATTACK_ACTION", row.step);
        ASSERT_LT(blow, kNever);
        EXPECT_GE(blow + 1e-4f, 0.45f);
        // The first step of the strafe only turns him; no ball leaves before step 1.
        if (std::string(row.clip) == "strafe") {
            EXPECT_LT(firstEvent(c, "ATTACK_ACTION", "0"), blow);
        }
        const float gold = firstOn(c, "GlintGold"), red = std::min(firstOn(c, "GlintRed"),
                                                                   std::min(firstOn(c, "GlintRedLow"),
                                                                            firstOn(c, "SunGlintRed")));
        if (row.gold) {
            EXPECT_LT(gold, blow - 0.3f) << "the gold glint shows too late";
        } else {
            EXPECT_EQ(gold, kNever) << "a gold glint before a blow no parry stops";
        }
        if (row.red) {
            EXPECT_LT(red, blow - 0.3f) << "the red glint shows too late";
        }
    }
    // His take-off, landing and dash hurt nobody themselves.
    for (const char* clip : {"take_off", "slam", "back_dash", "hover"})
        EXPECT_EQ(firstOn(clipOf(*anim, clip), "Hit"), kNever) << clip;
}

// Each hazard that burns where it lies shows its mark from its first moment and burns only
// 0.45 s or more later: the rays, the three great rays and the slam's row of blasts.
TEST(RaTiming, HazardsAreMarkedBeforeTheyBurn) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    struct Row {
        const char* tmpl;
        const char* hit;   // a hitbox the clip switches on (an object or its collider)
        const char* mark;  // the mark shown before it
    };
    const Row rows[] = {
        {"bosses/egyptian/ra/fx/light_ray", "Hit", "Mark"},
        {"bosses/egyptian/ra/fx/great_ray", "Hit1", "Hit1/Mark"},
        {"bosses/egyptian/ra/fx/great_ray_high", "Hit5", "Hit5/Mark"},
        {"bosses/egyptian/ra/fx/great_ray_low", "Hit3", "Hit3/Mark"},
        {"bosses/egyptian/ra/fx/blast_row", "Blast7", "Blast7/Mark"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tmpl);
        eng::Object& t = s.loader().templateObject(row.tmpl);
        const auto* anim = t.get<eng::Animator>();
        ASSERT_TRUE(anim && anim->definition());
        const Def::Clip& c = anim->definition()->clips.front();
        const float burn = std::min(firstOn(c, row.hit), firstOn(c, row.hit, Def::Target::Collider));
        ASSERT_LT(burn, kNever);
        EXPECT_GE(burn + 1e-4f, 0.45f);
        // Off in the template itself: a copy would otherwise burn on the step it is made,
        // before its clip first runs.
        const eng::Object* hit = t.find(row.hit);
        ASSERT_NE(hit, nullptr);
        const auto* box = hit->get<eng::Collider>();
        EXPECT_TRUE(!hit->activeSelf() || (box && !box->enabled())) << "it burns as it appears";
        // The mark is there from the start: shown by the clip at 0, or never hidden before.
        const eng::Object* mark = t.find(row.mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->activeSelf() || firstOn(c, row.mark) == 0);
    }
}

}  // namespace
