// His clips and his warriors' as the player meets them: every blow comes late enough after its
// wind-up begins to be answered (0.45 s for the first blow of an attack, 0.3 s for the dash that
// only follows his swing), and its glint shows before it: gold over a blow a parry stops, red
// over one it does not. The slam's burst is marked on the floor before it bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "combat/enemy_damage.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace clip_timing;

struct Row {
    const char* clip;
    const char* hit;    // the hitbox that comes on, or "" for an event that throws the blow
    const char* event;  // ... that event ("" for none)
    const char* arg;
    float earliest;
    const char* glint;  // "GlintGold" or "GlintRed"
};

void checkClips(const eng::Object& tmpl, std::initializer_list<Row> rows) {
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clip);
        const Def::Clip& c = clipOf(*anim, r.clip);
        float blow = kNever;
        if (*r.hit) blow = firstOn(c, r.hit);
        if (*r.event) blow = std::min(blow, firstEvent(c, r.event, r.arg));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, r.earliest);
        EXPECT_LT(firstOn(c, r.glint), blow - 0.3f) << "the glint shows too late to be read";
        const char* other = std::string(r.glint) == "GlintGold" ? "GlintRed" : "GlintGold";
        EXPECT_EQ(firstOn(c, other), kNever) << "both glints in one wind-up";
        // A blow that a parry stops shows gold; one it does not, red.
        if (*r.hit) {
            const eng::Object* hb = nullptr;
            for (const eng::Object* ch : tmpl.children())
                if (ch->name() == r.hit) hb = ch;
            ASSERT_NE(hb, nullptr);
            EXPECT_EQ(hb->get<game::EnemyDamage>()->CanParry, std::string(r.glint) == "GlintGold");
        }
    }
}

TEST(AresTiming, EveryBlowAnsweredAfterItsWindUpAndGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    checkClips(s.loader().templateObject("bosses/greek/ares/ares"),
               {{"thrust", "ThrustHit", "", "", 0.45f, "GlintGold"},
                {"swing", "SwingHit", "", "", 0.45f, "GlintGold"},
                {"dash", "DashHit", "", "", 0.3f, "GlintRed"},  // only ever after his swing
                {"lunge", "LungeHit", "", "", 0.45f, "GlintGold"},
                {"throw", "", "ATTACK_ACTION", "0", 0.45f, "GlintGold"},  // the shield flies
                {"jump_slam", "", "ATTACK_ACTION", "1", 0.45f, "GlintRed"},  // the dive
                {"war_cry", "BashHit", "", "", 0.45f, "GlintGold"}});
    checkClips(s.loader().templateObject("bosses/greek/ares/warrior"),
               {{"stab", "StabHit", "", "", 0.45f, "GlintGold"},
                {"jump_strike", "StrikeHit", "", "", 0.45f, "GlintGold"}});
}

// A blow in the back throws him, or a warrior, forward in a reel of its own, on the beats of the
// reel from before: his guard against a swing comes as soon and the stagger ends as late.
TEST(AresTiming, ABlowFromBehindPlaysAReelOfItsOwn) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    checkReels(s.world(), s.loader().templateObject("bosses/greek/ares/ares"), "hurt", "hurt_behind");
    checkReels(s.world(), s.loader().templateObject("bosses/greek/ares/warrior"), "hurt",
               "hurt_behind");
}

// The burst where his slam lands shows its mark on the floor, its collider off, before it
// hurts.
TEST(AresTiming, SlamBurstIsMarkedBeforeItHurts) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& dust = s.world().instantiate(
        s.loader().templateObject("bosses/greek/ares/fx/slam_dust"), {0, 0, 0}, eng::Quat{});
    eng::Object* hit = nullptr;
    for (eng::Object* c : dust.children())
        if (c->name() == "Hit") hit = c;
    ASSERT_NE(hit, nullptr);
    auto live = [&] {
        const auto* c = hit->get<eng::Collider>();
        return hit->activeInHierarchy() && c && c->enabled();
    };
    float first = -1;
    for (int t = 1; t <= 60 && first < 0; ++t) {
        s.tick({});
        if (live()) first = static_cast<float>(t) / 60;
        if (first < 0) {
            EXPECT_TRUE(hit->get<eng::SpriteRenderer>()->enabled());
        }
    }
    EXPECT_GE(first, 0.4f);
}

}  // namespace
