// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s), every wind-up shows its glint well before the blow (gold where it can be
// parried, red where it cannot), the second blow of the lunge and of the leap shows its glint
// again 0.3 s before it, and a trap's rune glows long enough to step off it before it bursts.
// In his level, his lunge from a stand-off meets a parry timed to its bite on the hero's blade.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "bosses/norse/garm/garm.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace {

using namespace clip_timing;

// When a track of `tail` next switches on after `after`.
float onAfter(const Def::Clip& c, const std::string& tail, float after) {
    float t = kNever;
    for (const Def::Track& tr : c.tracks) {
        if (tr.target != Def::Target::Active || !endsWith(tr.path, tail)) continue;
        for (const Def::Key& k : tr.keys)
            if (k.v[0] > 0.5f && k.at > after) t = std::min(t, k.at);
    }
    return t;
}

float offAfter(const Def::Clip& c, const std::string& tail, float after) {
    float t = kNever;
    for (const Def::Track& tr : c.tracks) {
        if (tr.target != Def::Target::Active || !endsWith(tr.path, tail)) continue;
        for (const Def::Key& k : tr.keys)
            if (k.v[0] < 0.5f && k.at > after) t = std::min(t, k.at);
    }
    return t;
}

float eventAfter(const Def::Clip& c, const std::string& name, const std::string& arg, float after) {
    float t = kNever;
    for (const Def::Event& e : c.events)
        if (e.name == name && e.argText == arg && e.at > after) t = std::min(t, e.at);
    return t;
}

struct Row {
    const char* clip;
    const char* hitbox;     // the hitbox that hurts first, or null
    const char* event;      // the event that lets harm loose, or null
    const char* arg;
    bool gold;              // the glint: gold (parryable) or red
};

TEST(GarmTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/garm/garm");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    const Row rows[] = {
        {"lunge", "BiteHit", nullptr, "", true},
        {"lunge_left", "BiteHit", nullptr, "", true},
        {"dash", "DashHit", "ATTACK_ACTION", "0", false},   // his body, and the traps behind
        {"cast", nullptr, "ATTACK_ACTION", "0", true},      // the grave-fire
        {"leap", nullptr, "ATTACK_4_MISSILE", "2", false},  // the first burst
        {"gate", nullptr, "ATTACK_ACTION", "0", false},     // the gate opens
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = row.hitbox ? firstOn(c, row.hitbox) : kNever;
        if (row.event) blow = std::min(blow, firstEvent(c, row.event, row.arg));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }

    // The lunge's second snap and the leap's second burst: each glints again no sooner than the
    // first blow is over and at least 0.3 s before it comes.
    for (const char* lunge : {"lunge", "lunge_left"}) {
        SCOPED_TRACE(lunge);
        const Def::Clip& c = clipOf(*anim, lunge);
        const float firstOff = offAfter(c, "BiteHit", firstOn(c, "BiteHit"));
        const float second = onAfter(c, "BiteHit", firstOff);
        const float glint = onAfter(c, "GlintGold", firstOn(c, "BiteHit"));
        ASSERT_LT(second, kNever);
        EXPECT_GE(glint, firstOff - 1e-4f);
        EXPECT_LE(glint, second - 0.3f + 1e-4f);
    }
    const Def::Clip& leap = clipOf(*anim, "leap");
    const float burst1 = firstEvent(leap, "ATTACK_4_MISSILE", "2");
    const float burst2 = eventAfter(leap, "ATTACK_4_MISSILE", "1", burst1);
    ASSERT_LT(burst2, kNever);
    EXPECT_LE(onAfter(leap, "GlintRed", burst1), burst2 - 0.3f + 1e-4f);
}

TEST(GarmTiming, ATrapsRuneGlowsWellBeforeItBursts) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/norse/garm/fx/trap");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    // The rune is drawn by the hitbox itself while its collider is off: a mark on the floor.
    ASSERT_NE(tmpl.find("Hit/Mark"), nullptr);
    EXPECT_TRUE(tmpl.find("Hit/Mark")->activeSelf());
    const eng::Object* hit = tmpl.find("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->activeSelf());
    const auto* box = hit->get<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled());
    EXPECT_GE(firstOn(clipOf(*anim, "burst"), "Hit", Def::Target::Collider), 0.6f);
}

// His lunge creeps in before it springs. From anywhere between the hero's reach and where he
// stands off, its bite must come on in front of the hero's blade: a creep that carried him into
// the hero's body opened the bite behind the blade, so a parry its gold glint asked for and
// timed to the bite was bitten through.
TEST(GarmTiming, ALungeFromAStandOffMeetsAParryTimedToItsBite) {
    constexpr float kTick = eng::Time::kTick;
    for (float dx : {24.0f, 30.0f, 36.0f}) {
        SCOPED_TRACE(dx);
        app::Session s({{kContent}, 1, nullptr, nullptr});
        s.loadScene("bosses/norse/garm/level");
        eng::Object* garm = s.world().find("Garm");
        eng::Object* hero = s.world().find("Hero");
        ASSERT_TRUE(garm && hero);
        auto* g = garm->get<game::GarmController>();
        auto* hc = hero->get<game::HeroController>();
        auto* hs = hero->get<game::HeroStats>();
        ASSERT_TRUE(g && hc && hs);
        eng::InputFrame in;
        for (int i = 0; i < 600 && !g->cooldown; ++i) s.tick(in);  // the intro
        ASSERT_TRUE(g->cooldown);
        // The hero stands facing him on the floor, dx ahead of him, as the lunge starts.
        g->StopAction();
        const eng::Vec3 h = hero->position();
        garm->setPosition(eng::Vec2{h.x + dx, garm->position().y});
        for (int i = 0; i < 10; ++i) s.tick(in);
        ASSERT_FALSE(hc->DamageTaken);
        g->ATTACK(game::GarmController::kLunge);
        // The parry goes up 0.15 s before the first bite comes on (0.5 s in).
        const float hp = hs->health;
        bool parried = false;
        for (int i = 0; i < 60 && !parried; ++i) {
            if (i == static_cast<int>(0.35f / kTick)) in.press(eng::Key::L);
            if (i == static_cast<int>(0.35f / kTick) + 3) in.release(eng::Key::L);
            s.tick(in);
            in.clearEdges();
            parried = g->DmgTaken;
        }
        EXPECT_TRUE(parried) << "the bite went through the parry";
        EXPECT_FLOAT_EQ(hs->health, hp);
    }
}

}  // namespace
