#pragma once
// Reading a boss's clips as the player meets them, for the timing tests of the fights: when a
// part first switches on, when an event first fires, and a clip by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/animation/animator.h"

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

}  // namespace clip_timing
