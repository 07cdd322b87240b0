// His clips as the player meets them: every blow comes late enough after its wind-up begins to be
// answered (0.45 s for the first blow of an attack, 0.3 s for one that only follows another),
// every wind-up shows its glint before the blow, and with no pose of the fight set he stands
// idle rather than walking in again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/session.h"
#include "bosses/slavic/svyatogor/svyatogor.h"
#include "engine/animation/animator.h"

namespace {

const std::filesystem::path kContent = THEO_CONTENT_DIR;
constexpr float kNever = std::numeric_limits<float>::infinity();

using Def = eng::AnimatorDef;

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// When a track first switches on an object whose path ends in `tail` ("Hit", "GlintGold").
float firstShown(const Def::Clip& c, const std::string& tail) {
    float t = kNever;
    for (const Def::Track& tr : c.tracks) {
        if (tr.target != Def::Target::Active || !endsWith(tr.path, tail)) continue;
        for (const Def::Key& k : tr.keys)
            if (k.v[0] > 0.5f) t = std::min(t, k.at);
    }
    return t;
}

// When the first of these events (by name, and by argument text when one is given) fires.
float firstEvent(const Def::Clip& c, const std::vector<std::pair<std::string, std::string>>& evs) {
    float t = kNever;
    for (const Def::Event& e : c.events)
        for (const auto& [name, arg] : evs)
            if (e.name == name && (arg.empty() || e.argText == arg)) t = std::min(t, e.at);
    return t;
}

TEST(SvyatogorTiming, EveryBlowAnsweredAfterItsWindUp) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/slavic/svyatogor/svyatogor");
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());

    struct Row {
        const char* clip;
        float earliest;                                         // s from the clip's start
        std::vector<std::pair<std::string, std::string>> hurts;  // events that spawn harm
        bool glint;                                             // a glint shows before
    };
    const Row rows[] = {
        {"slam_wind", 0.45f, {{"ATTACK_ACTION", ""}}, true},  // its wind row, on any step
        {"lunge_slam", 0.45f, {{"ATTACK_ACTION", "1"}}, true},
        {"long_lunge", 0.45f, {}, true},
        {"drop", 0.45f, {{"ATTACK_ACTION", "0"}}, true},
        {"rear_strike", 0.3f, {{"ATTACK_ACTION", "0"}}, true},  // only ever a chain's next blow
        {"hurt_front", 0.45f, {{"DMG_TAKEN_DUST", ""}}, true},
        {"hurt_behind", 0.45f, {{"DMG_TAKEN_DUST", ""}}, true},
        {"stunned", 0.45f, {{"STUNNED_DUST", ""}}, false},  // his sway and fall are the warning
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const int i = anim->definition()->clipIndex(row.clip);
        ASSERT_GE(i, 0);
        const Def::Clip& c = anim->definition()->clips[static_cast<size_t>(i)];
        const float blow = std::min(firstShown(c, "Hit"), firstEvent(c, row.hurts));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, row.earliest);
        if (row.glint) {
            const float glint = std::min(firstShown(c, "GlintGold"), firstShown(c, "GlintRed"));
            EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        }
    }
}

// The tick between an attack's end and the loop's next pose sets nothing of the fight: he stands
// idle there. His walk-in plays only before the fight starts.
TEST(SvyatogorTiming, WithNothingSetHeStandsIdleAndWalksInOnlyBeforeTheFight) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject("bosses/slavic/svyatogor/svyatogor");
    eng::Object& boss = s.world().instantiate(tmpl, {0, 0, 0}, eng::Quat{});
    boss.get<game::Svyatogor>()->setEnabled(false);  // his own clock would run the intro
    auto* anim = boss.get<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    struct Row {
        bool intro;
        float runType;
        const char* clip;
    };
    for (const Row& r : {Row{true, 0, "intro_walk"}, Row{true, 2, "intro_run"},
                         Row{false, 0, "idle"}, Row{false, 1, "idle"}, Row{false, 2, "idle"}}) {
        anim->setBool("Intro", r.intro);
        anim->setFloat("RunType", r.runType);
        s.tick({});
        EXPECT_EQ(anim->currentClip(), r.clip) << r.intro << " " << r.runType;
    }
}

}  // namespace
