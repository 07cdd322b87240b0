// The trio's clips and the dragon's as the player meets them: every blow comes late enough after
// its wind-up begins to be answered (0.45 s), every wind-up shows its glint well before the
// blow, gold where it can be parried and red where it cannot, and the intro's strike, made
// before the hero can move, hurts nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

struct Row {
    const char* clip;
    const char* hitbox;  // the hitbox that hurts first, or null
    Def::Target kind;    // how the clip lets it loose: shown, or its collider switched on
    const char* event;   // the event that lets harm loose, or null
    const char* arg;
    const char* glint;   // the glint shown in the wind-up
    const char* wrong;   // the glint it must not show
};

constexpr auto kShown = Def::Target::Active, kCollider = Def::Target::Collider;

void check(const char* templ, std::initializer_list<Row> rows) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject(templ);
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(templ) + " " + row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = row.hitbox ? firstOn(c, row.hitbox, row.kind) : kNever;
        if (row.event) blow = std::min(blow, firstEvent(c, row.event, row.arg));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        EXPECT_LT(firstOn(c, row.glint), blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.wrong), kNever) << "the wrong glint";
    }
}

TEST(TrioTiming, EveryBlowAnsweredAfterItsWindUpWithTheRightGlint) {
    check("bosses/slavic/bogatyrs/alyosha",
          {{"strike", "StrikeHit", kShown, nullptr, "", "GlintGold", "GlintRed"},
           {"light_line", "CutHit", kShown, nullptr, "", "GlintGold", "GlintRed"},
           {"leap_blade", nullptr, kShown, "ATTACK_ACTION", "2", "GlintRed", "GlintGold"},
           {"whirl", "WhirlHit", kShown, nullptr, "", "GlintRed", "GlintGold"}});
    // The jump slam's fire bursts come with its landing, after the drop.
    check("bosses/slavic/bogatyrs/dobrynya",
          {{"lunge", "ThrustHit", kShown, nullptr, "", "GlintGold", "GlintRed"},
           {"fireballs", nullptr, kShown, "ATTACK_ACTION", "0", "GlintRed", "GlintGold"},
           {"jump_slam", nullptr, kShown, "ATTACK_ACTION", "1", "GlintRed", "GlintGold"}});
    check("bosses/slavic/bogatyrs/ilya",
          {{"spikes", nullptr, kShown, "ATTACK_ACTION", "0", "GlintRed", "GlintGold"},
           {"leap_slam", "SlamHit", kShown, nullptr, "", "GlintGold", "GlintRed"},
           {"charge_slam", "ChargeHit", kShown, nullptr, "", "GlintGold", "GlintRed"}});
    check("bosses/slavic/bogatyrs/gorynych",
          {{"breath", "FireA1", kCollider, nullptr, "", "GlintRed", "GlintGold"},
           {"swoop", "BodyHit", kShown, nullptr, "", "GlintRed", "GlintGold"}});
}

// Dobrynya's long thrust follows the first after his hop: its own glint shows again and the
// blow comes at least 0.3 s after that second wind-up begins.
TEST(TrioTiming, TheLungesSecondThrustHasAWindUpOfItsOwn) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const auto* anim = s.loader().templateObject("bosses/slavic/bogatyrs/dobrynya").get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    const Def::Clip& c = clipOf(*anim, "lunge");
    const float hop = firstEvent(c, "ATTACK_ACTION", "1");
    const float thrust = firstEvent(c, "ATTACK_ACTION", "2");
    float glint = kNever, hit = kNever;
    for (const Def::Track& tr : c.tracks) {
        if (tr.target != Def::Target::Active) continue;
        for (const Def::Key& k : tr.keys) {
            if (k.v[0] < 0.5f || k.at < hop) continue;
            if (endsWith(tr.path, "GlintGold")) glint = std::min(glint, k.at);
            if (endsWith(tr.path, "ThrustHit")) hit = std::min(hit, k.at);
        }
    }
    ASSERT_LT(hit, kNever);
    EXPECT_LT(glint, hit);
    EXPECT_GE(hit + 1e-4f, glint + 0.3f);
    EXPECT_NEAR(hit, thrust, 1e-4f);
}

// Each bogatyr struck in the back pitches forward in a reel of his own, and is up again on the
// beat of his reel from before.
TEST(TrioTiming, ABlowFromBehindPlaysAReelOfItsOwn) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    for (const char* b : {"alyosha", "dobrynya", "ilya"}) {
        const std::string t = std::string("bosses/slavic/bogatyrs/") + b;
        const std::string front = std::string(b) == "ilya" ? "hurt" : "hurt_front";
        checkReels(s.world(), s.loader().templateObject(t), front, "hurt_behind");
    }
}

TEST(TrioTiming, TheIntrosStrikeIsOnlyShown) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const auto* anim = s.loader().templateObject("bosses/slavic/bogatyrs/alyosha").get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    const Def::Clip& shown = clipOf(*anim, "strike_shown");
    EXPECT_EQ(firstOn(shown, "StrikeHit"), kNever);
    EXPECT_LT(firstEvent(shown, "ATTACK_OFF", ""), kNever);  // it still ends the intro attack
}

}  // namespace
