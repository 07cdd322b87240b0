// Her clips and her spells as the player meets them: every spell is cast at least 0.45 s after
// its wind-up begins, with its glint shown well before (gold only for the fireballs and the
// homing missile, the things of hers a parry answers), and what the spell conjures hurts later
// still, after its own warning; her minions' blows come 0.45 s after their wind-ups, behind
// their glints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

struct Content {
    app::Session s{{{kContent}, 1, nullptr, nullptr}};
    Content() { s.loadScene("scenes/empty"); }
    const eng::Animator& anim(const std::string& tmpl) {
        const auto* a = s.loader().templateObject(tmpl).get<eng::Animator>();
        EXPECT_TRUE(a && a->definition()) << tmpl;
        return *a;
    }
};

// The first moment in `c` that something hurts: a hitbox shown or a collider switched on, or the
// event that lets harm loose.
float harm(const Def::Clip& c, const char* part, const char* event) {
    float t = kNever;
    if (part) t = std::min({t, firstOn(c, part), firstOn(c, part, Def::Target::Collider)});
    if (event) t = std::min(t, firstEvent(c, event, ""));
    return t;
}

TEST(GullveigTiming, EverySpellIsCastAfterItsWindUpAndItsGlint) {
    Content k;
    const eng::Animator& a = k.anim("bosses/norse/gullveig/gullveig");
    struct Row {
        const char* clip;
        const char* event;
        bool gold;
    };
    const Row rows[] = {
        {"fireballs", "FIREBALLS_SPAWN", true}, {"poison", "FIREBALLS_SPAWN", false},
        {"lightning", "FIREBALLS_SPAWN", false}, {"reverse", "FIREBALLS_SPAWN", false},
        {"missile", "FIREBALLS_SPAWN", true},    {"summon", "FIREBALLS_SPAWN", false},
        {"traps", "TRAP_SPAWM", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(a, row.clip);
        const float cast = harm(c, nullptr, row.event);
        ASSERT_LT(cast, kNever);
        EXPECT_GE(cast + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.gold ? "GlintGold" : "GlintRed");
        EXPECT_LT(glint, cast - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
}

TEST(GullveigTiming, WhatHerSpellsConjureWarnsBeforeItHurts) {
    Content k;
    struct Row {
        const char* tmpl;
        const char* clip;
        const char* part;   // what hurts
        const char* warn;   // what shows first: a glint, an aimed line, a rune
        float atLeast;      // s from the warning to the hurt
    };
    const Row rows[] = {
        {"bosses/norse/gullveig/fx/fireballs", "volley", "Fireball_1", "GlintGold_1", 0.45f},
        {"bosses/norse/gullveig/fx/fireballs_fast", "volley_fast", "Fireball_1", "GlintGold_1",
         0.45f},
        {"bosses/norse/gullveig/fx/lightning", "strike", "Bolt", "Aim", 0.6f},
        {"bosses/norse/gullveig/fx/trap", "burst", ".", "Mark", 0.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tmpl);
        const Def::Clip& c = clipOf(k.anim(row.tmpl), row.clip);
        const float hurt = firstOn(c, row.part, Def::Target::Collider);
        ASSERT_LT(hurt, kNever);
        // A warning shown from the clip's start has no key of its own.
        const float warn = std::min(firstOn(c, row.warn), hurt);
        EXPECT_GE(hurt - (warn == hurt ? 0.0f : warn) + 1e-4f, row.atLeast);
    }
}

TEST(GullveigTiming, HerMinionsBlowsComeAfterTheirWindUpsAndGlints) {
    Content k;
    struct Row {
        const char* tmpl;
        const char* clip;
        const char* part;
        const char* event;
        bool gold;
    };
    const Row rows[] = {
        {"bosses/norse/gullveig/minion_fire", "lunge", "Hit", nullptr, true},
        {"bosses/norse/gullveig/minion_fire", "attack_2", nullptr, "ATTACK_ACTION", true},
        {"bosses/norse/gullveig/minion_poison", "attack_2", nullptr, "ATTACK_ACTION", false},
        {"bosses/norse/gullveig/minion_storm", "attack_2", "RodHit", nullptr, true},
        {"bosses/norse/gullveig/minion_storm", "lunge", "Hit", nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tmpl) + " " + row.clip);
        const Def::Clip& c = clipOf(k.anim(row.tmpl), row.clip);
        const float blow = harm(c, row.part, row.event);
        ASSERT_LT(blow, kNever);
        EXPECT_GE(blow + 1e-4f, 0.45f);
        EXPECT_LT(firstOn(c, row.gold ? "GlintGold" : "GlintRed"), blow - 0.3f);
    }
    // Its waking's glow stands on the floor half a second before the burst.
    const Def::Clip& wake = clipOf(k.anim("bosses/norse/gullveig/minion_storm"), "wake");
    EXPECT_GE(firstEvent(wake, "START_EFFECT", "") - firstOn(wake, "WakeGlow"), 0.45f);
}

}  // namespace
