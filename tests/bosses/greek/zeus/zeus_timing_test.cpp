// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s; the links of his jumps, runs and rush, 0.3 s), every wind-up shows its glint
// before the blow (gold where it can be parried, red where it cannot), the storm cloud flashes
// red before each volley, and the floor marks where a bolt or burst will rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

struct Row {
    const char* clip;
    const char* harm;  // the event that lets harm loose, or null (a hitbox only)
    const char* arg;   // its argument ("" for any)
    bool gold;         // the glint: gold (parryable) or red
    float windUp;      // at least this long before the blow
};

TEST(ZeusTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/greek/zeus/zeus");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    const Row rows[] = {
        {"rod_strike", "ATTACK_ACTION", "", true, 0.45f},
        {"rain", "ATTACK_ACTION", "", false, 0.45f},
        {"turret", "ATTACK_ACTION", "", false, 0.45f},
        {"lunge", nullptr, "", true, 0.45f},
        {"jump_1", "ATTACK_ACTION", "0", false, 0.45f},  // the leap and its stream of balls
        {"jump_2", "ATTACK_ACTION", "0", false, 0.45f},
        {"jump_3", "ATTACK_ACTION", "0", false, 0.45f},
        {"dash_1", nullptr, "", false, 0.45f},
        {"dash_3", nullptr, "", false, 0.45f},
        {"sweep", nullptr, "", true, 0.45f},
        {"bolts", "ATTACK_ACTION", "1", false, 0.45f},
        {"rush", nullptr, "", false, 0.45f},
        {"leap", "ATTACK_ACTION", "0", false, 0.45f},
        {"rush_strike", "ATTACK_ACTION", "1", true, 0.3f},  // links of a chain
        {"landing_1", "ATTACK_ACTION", "", false, 0.3f},
        {"landing_3", nullptr, "", false, 0.3f},
        {"dash_rise", "ATTACK_ACTION", "1", false, 0.3f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harm) blow = std::min(blow, firstEvent(c, row.harm, row.arg));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.windUp);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LE(glint, blow - 0.3f + 1e-4f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
}

TEST(ZeusTiming, TheCloudFlashesBeforeEachVolleyAndTheFloorMarksItsHazards) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const auto& cloud = *s.loader().templateObject("bosses/greek/zeus/fx/cloud").get<eng::Animator>();
    for (const char* name : {"fan", "spears"}) {
        SCOPED_TRACE(name);
        const Def::Clip& c = clipOf(cloud, name);
        EXPECT_LE(firstOn(c, "GlintRed"), firstEvent(c, "SPAWN_MISSILE", "") - 0.45f + 1e-4f);
    }
    // The floor's bolt and a dash's burst: harmless and marked for a while, then they hurt.
    for (const char* fx : {"bosses/greek/zeus/fx/floor_bolt", "bosses/greek/zeus/fx/dash_burst"}) {
        SCOPED_TRACE(fx);
        eng::Object& t = s.loader().templateObject(fx);
        EXPECT_FALSE(t.get<eng::Collider>()->enabled());
        const Def::Clip& c = t.get<eng::Animator>()->definition()->clips[0];
        EXPECT_EQ(firstOn(c, "Mark"), 0);
        EXPECT_GE(firstOn(c, ".", Def::Target::Collider), 0.3f - 1e-4f);
    }
}

}  // namespace
