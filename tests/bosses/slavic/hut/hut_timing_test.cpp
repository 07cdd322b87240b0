// The hut's and the witch's clips as the player meets them: every blow comes at least 0.45 s
// after its wind-up begins, its glint shows before it (gold where it can be parried, red where
// it cannot), and every stun clip calls its three events in order, the hut's mud marked before
// it falls.
#include <gtest/gtest.h>

#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

struct Row {
    const char* clip;
    const char* hit;    // the hitbox that strikes, or null
    const char* step;   // the ATTACK_ACTION step that throws or slams, or null
    const char* glint;  // the path of its glint (its colour is its last part)
};

void checkBlows(const eng::Animator& anim, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(anim, row.clip);
        float blow = row.hit ? firstOn(c, row.hit) : firstEvent(c, "ATTACK_ACTION", row.step);
        ASSERT_LT(blow, kNever);
        EXPECT_GE(blow, 0.45f) << "answerable after its wind-up begins";
        float glint = firstOn(c, row.glint);
        EXPECT_LT(glint, blow - 0.3f) << "its glint shows well before it";
    }
}

TEST(HutTiming, EveryBlowComesAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const auto* hut = s.loader().templateObject("bosses/slavic/hut/hut").get<eng::Animator>();
    const auto* witch = s.loader().templateObject("bosses/slavic/hut/witch").get<eng::Animator>();
    ASSERT_TRUE(hut && hut->definition());
    ASSERT_TRUE(witch && witch->definition());
    checkBlows(*hut, {{"slam", "SlamHit", nullptr, "Ridge/GlintGold"},
                      {"charge", "ChargeHit", nullptr, "Floor/GlintRed"},
                      {"stomp", "StompHit", nullptr, "Floor/GlintRed"},
                      {"throw", nullptr, "0", "Chimney/GlintRed"}});
    checkBlows(*witch, {{"dash", "DashHit", nullptr, "Shoulder/GlintGold"},
                        {"broom", "BroomHit", nullptr, "Tip/GlintGold"},
                        {"throw", nullptr, "0", "Hand/GlintRed"}});

    // The stun takes its third, then decides death, then ends.
    const Def::Clip& stun = clipOf(*hut, "stunned");
    float dust = firstEvent(stun, "STUN_DUST", ""), check = firstEvent(stun, "DEAD_CHECK", "");
    float end = firstEvent(stun, "STUNNED_END", "");
    EXPECT_LT(dust, check);
    // Its mud is marked on the floor from the moment it starts down, and falls late enough for
    // a hero whose strong blow broke it to come out of the swing (half a second), see the mark
    // and step out from under.
    EXPECT_EQ(firstOn(stun, "MudMark"), 0.0f);
    EXPECT_GE(dust, 1.0f);
    EXPECT_LT(check, end);
    EXPECT_LT(end, kNever);
    // Only the witch's death as the last body ends the level.
    EXPECT_EQ(firstEvent(clipOf(*witch, "dead_down"), "DEAD_VICTORY", ""), kNever);
    EXPECT_EQ(firstEvent(clipOf(*witch, "dead_down"), "DEAD_END", ""), kNever);
    EXPECT_LT(firstEvent(clipOf(*witch, "dead"), "DEAD_END", ""), kNever);
}

}  // namespace
