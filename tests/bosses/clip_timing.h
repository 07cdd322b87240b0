#pragma once
// Reading a boss's clips as the player meets them, for the timing tests of the fights: when a
// part first switches on, when an event first fires, a clip by its name, and the reels a
// stagger plays from before and from behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace clip_timing {

inline const std::filesystem::path kContent = THEO_CONTENT_DIR;
constexpr float kNever = std::numeric_limits<float>::infinity();

using Def = eng::AnimatorDef;

inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// When a track of `kind` first switches on an object whose path ends in `tail`.
inline float firstOn(const Def::Clip& c, const std::string& tail,
                     Def::Target kind = Def::Target::Active) {
    float t = kNever;
    for (const Def::Track& tr : c.tracks) {
        if (tr.target != kind || !endsWith(tr.path, tail)) continue;
        for (const Def::Key& k : tr.keys)
            if (k.v[0] > 0.5f) t = std::min(t, k.at);
    }
    return t;
}

// When event `name` with argument `arg` ("" for any) first fires.
inline float firstEvent(const Def::Clip& c, const std::string& name, const std::string& arg) {
    float t = kNever;
    for (const Def::Event& e : c.events)
        if (e.name == name && (arg.empty() || e.argText == arg)) t = std::min(t, e.at);
    return t;
}

inline const Def::Clip& clipOf(const eng::Animator& a, const std::string& name) {
    const int i = a.definition()->clipIndex(name);
    EXPECT_GE(i, 0) << name;
    return a.definition()->clips[static_cast<size_t>(std::max(i, 0))];
}


// A stagger plays the reel its "dType" asks for: `front` with the hero before the body (0),
// `behind` with him at its back (1). The reel from behind is its own: it throws the body
// forward of its guard where the front reel rocks it back, and it stops the push and ends the
// stagger on the front reel's beats, so the stagger lasts alike from either side.
inline void checkReels(eng::World& w, const eng::Object& tmpl, const std::string& front,
                       const std::string& behind) {
    SCOPED_TRACE(tmpl.name() + " " + behind);
    for (const auto& [dType, clip] : {std::pair{0.0f, front}, std::pair{1.0f, behind}}) {
        eng::Object& body = w.instantiate(tmpl, {0, 0, 0}, eng::Quat{});
        auto* a = body.get<eng::Animator>();
        ASSERT_NE(a, nullptr);
        a->setBool("DmgTaken", true);
        a->setFloat("dType", dType);
        a->advance(1.0f / 60);
        EXPECT_EQ(a->currentClip(), clip) << "dType " << dType;
        w.destroy(&body);
    }
    const auto* anim = tmpl.get<eng::Animator>();
    const Def& def = *anim->definition();
    const Def::Clip& f = clipOf(*anim, front);
    const Def::Clip& b = clipOf(*anim, behind);
    auto leanOf = [&](const std::string& pose) {
        const int i = def.poseIndex(pose);
        EXPECT_GE(i, 0) << pose;
        return i < 0 ? 0.0f : def.poses[static_cast<size_t>(i)].second.lean;
    };
    const float guard = leanOf("guard");
    ASSERT_FALSE(f.poses.empty());
    ASSERT_FALSE(b.poses.empty());
    EXPECT_LT(leanOf(f.poses.front().pose), guard) << "the front reel rocks back";
    EXPECT_GT(leanOf(b.poses.front().pose), guard + 10) << "the blow in the back pitches it forward";
    EXPECT_NE(b.poses.front().pose, f.poses.front().pose);
    EXPECT_FLOAT_EQ(b.length, f.length);
    for (const char* e : {"DMG_TAKEN_END", "STOP_VELOCITY"})
        EXPECT_EQ(firstEvent(b, e, ""), firstEvent(f, e, "")) << e;
    EXPECT_LT(firstEvent(b, "DMG_TAKEN_END", ""), kNever);
}

}  // namespace clip_timing
