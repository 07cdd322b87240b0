// Its clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s), every wind-up shows its glint well before the blow (gold where it can be
// parried, red where it cannot), the lunge's second push glints again after the first, the back
// jump strikes nothing, and each strike mark glows long enough to step off it before its bolt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"

namespace {

using namespace clip_timing;

const eng::Animator& gryphonClips(app::Session& s) {
    const auto* anim = s.loader().templateObject("bosses/greek/gryphon/gryphon").get<eng::Animator>();
    EXPECT_TRUE(anim && anim->definition());
    return *anim;
}

TEST(GryphonTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const eng::Animator& anim = gryphonClips(s);

    struct Row {
        const char* clip;
        const char* harmStep;  // the ATTACK_ACTION step that lets harm loose, or null
        bool gold;             // the glint: gold (parryable) or red
    };
    const Row rows[] = {
        {"lunge", nullptr, true},      // the claws' first push
        {"ball", "0", false},          // the first ball from its breast
        {"volley", "5", false},        // the first ball shot down from the air
        {"explosion", "0", true},      // the burst (its own blow, parried as the Gryphon's)
        {"ultimate", "2", false},      // the first mark, whose bolt falls later still
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(anim, row.clip);
        float blow = firstOn(c, "Hit");
        if (row.harmStep) blow = std::min(blow, firstEvent(c, "ATTACK_ACTION", row.harmStep));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }

    // The back jump only moves it: no hitbox, no glint.
    const Def::Clip& hop = clipOf(anim, "back_jump");
    EXPECT_EQ(firstOn(hop, "Hit"), kNever);
    EXPECT_EQ(std::min(firstOn(hop, "GlintGold"), firstOn(hop, "GlintRed")), kNever);

    // The lunge's second push: its hitbox comes back on no sooner than 0.3 s after the glint
    // shows again, once the first push is over.
    const Def::Clip& lunge = clipOf(anim, "lunge");
    float firstOff = kNever, second = kNever, glintAgain = kNever;
    for (const Def::Track& tr : lunge.tracks)
        if (tr.target == Def::Target::Active && endsWith(tr.path, "LungeHit"))
            for (const Def::Key& k : tr.keys)
                if (k.v[0] < 0.5f) firstOff = std::min(firstOff, k.at);
    for (const Def::Track& tr : lunge.tracks) {
        if (tr.target != Def::Target::Active) continue;
        for (const Def::Key& k : tr.keys) {
            if (k.v[0] < 0.5f || k.at <= firstOff) continue;
            if (endsWith(tr.path, "LungeHit")) second = std::min(second, k.at);
            if (endsWith(tr.path, "GlintGold")) glintAgain = std::min(glintAgain, k.at);
        }
    }
    ASSERT_LT(second, kNever);
    EXPECT_LT(glintAgain, second - 0.3f);
    EXPECT_GE(second - firstOff + 1e-4f, 0.3f);
}

TEST(GryphonTiming, EachMarkGlowsWellBeforeItsBoltHurts) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    for (const char* name : {"mark", "mark_centre"}) {
        SCOPED_TRACE(name);
        eng::Object& tmpl = s.loader().templateObject(std::string("bosses/greek/gryphon/fx/") + name);
        const auto* anim = tmpl.get<eng::Animator>();
        ASSERT_TRUE(anim && anim->definition());
        ASSERT_NE(tmpl.find("Hit/Ring"), nullptr);
        EXPECT_TRUE(tmpl.find("Hit/Ring")->activeSelf());
        // The bolt's collider starts off and comes on with the bolt only.
        const eng::Object* hit = tmpl.find("Hit");
        ASSERT_NE(hit, nullptr);
        ASSERT_NE(hit->get<eng::BoxCollider2D>(), nullptr);
        EXPECT_FALSE(hit->get<eng::BoxCollider2D>()->enabled());
        EXPECT_GE(firstOn(clipOf(*anim, "strike"), "Hit", Def::Target::Collider), 1.0f);
    }
}

}  // namespace
