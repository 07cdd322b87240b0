// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s for the first blow of a chain, 0.3 s for a link), its glint shows well before
// it (gold where it can be parried, red where it cannot), the ring's circle long before it flares, the blink strike's slash and the
// jump's fan leave time to find him after he has blinked, and his hazards show their marks
// before they hurt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

TEST(LokiTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/loki/loki");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
        float soonest;         // the blow comes no sooner than this after the clip begins
    };
    const Row rows[] = {
        {"blink", nullptr, true, 0.45f},      // the slash
        {"jump", "1", false, 0.45f},          // the take-off's fireballs
        {"roll", nullptr, false, 0.45f},      // the rolling body
        {"leap_dash", nullptr, false, 0.3f},  // after the leap's landing
        {"lava_dash", nullptr, false, 0.3f},  // after the cling's landing
        {"lava_roll", nullptr, false, 0.3f},  // a link of a chain
        {"ult_pass", nullptr, false, 0.3f},   // after the ultimate's blink
        {"ult_run", nullptr, false, 0.3f},    // after the dive
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harmStep) blow = std::min(blow, firstEvent(c, "ATTACK_ACTION", row.harmStep));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.soonest);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LE(glint, blow - 0.3f + 1e-4f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }

    // The ring is a hazard on the ground, its circle its warning (no glint): raised as the
    // wind-up begins, it flares late enough after it.
    {
        SCOPED_TRACE("ring");
        eng::Object& ringT = s.loader().templateObject("bosses/norse/loki/fx/fire_ring");
        const auto* ringAnim = ringT.get<eng::Animator>();
        ASSERT_TRUE(ringAnim && ringAnim->definition());
        const Def::Clip& c = clipOf(*anim, "ring");
        const float raised = firstEvent(c, "ATTACK_ACTION", "0");
        for (const char* flare : {"flare", "quick"}) {
            const float blow = raised + firstOn(clipOf(*ringAnim, flare), "Hit", Def::Target::Collider);
            EXPECT_GE(blow, 0.45f);
        }
    }

    // After a blink the hero needs time to find him: the slash 0.4 s after the blink, the fan
    // 0.3 s after its own glint shows again in the air.
    const Def::Clip& blink = clipOf(*anim, "blink");
    EXPECT_GE(firstOn(blink, "SlashHit") - firstEvent(blink, "ATTACK_ACTION", "0"), 0.4f - 1e-4f);
    const Def::Clip& jump = clipOf(*anim, "jump");
    const float fan = firstEvent(jump, "ATTACK_ACTION", "4");
    float glintAgain = kNever;
    for (const Def::Track& tr : jump.tracks) {
        if (tr.target != Def::Target::Active || !endsWith(tr.path, "GlintRed")) continue;
        for (const Def::Key& k : tr.keys)
            if (k.v[0] > 0.5f && k.at > firstEvent(jump, "ATTACK_ACTION", "1"))
                glintAgain = std::min(glintAgain, k.at);
    }
    EXPECT_LE(glintAgain, fan - 0.3f + 1e-4f);
}

TEST(LokiTiming, HisHazardsShowTheirMarksBeforeTheyHurt) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    struct Row {
        const char* tmpl;
        const char* clip;
        float marked;  // the collider stays off at least this long, its mark showing
    };
    const Row rows[] = {
        {"bosses/norse/loki/fx/explosion", "blast", 0.3f},
        {"bosses/norse/loki/fx/lava", "burn", 0.3f},
        {"bosses/norse/loki/fx/fire_ring", "flare", 0.6f},
        {"bosses/norse/loki/fx/fire_ring", "quick", 0.6f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.tmpl) + " " + r.clip);
        eng::Object& t = s.loader().templateObject(r.tmpl);
        const auto* anim = t.get<eng::Animator>();
        ASSERT_TRUE(anim && anim->definition());
        const eng::Object* hit = t.find("Hit");
        ASSERT_NE(hit, nullptr);
        const auto* col = hit->get<eng::Collider>();
        ASSERT_NE(col, nullptr);
        EXPECT_FALSE(col->enabled());
        ASSERT_NE(t.find("Hit/Mark"), nullptr);  // under the hazard, the size of its collider
        EXPECT_TRUE(t.find("Hit/Mark")->activeSelf());
        EXPECT_GE(firstOn(clipOf(*anim, r.clip), "Hit", Def::Target::Collider), r.marked);
    }
}

}  // namespace
