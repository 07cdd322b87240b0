#pragma once
// Poses by targets and the maths that turns them into joints: easing and two-bone IK.
#include "engine/core/math.h"

namespace eng {

// A figure's pose as a dozen targets rather than joint angles.
//
// Units: positions are pose units, relative to the object's origin, which sits on the ground
// under the figure; +x is forward (the way the figure faces), y is up. A Puppet turns pose units
// into its own game units with its `poseScale` (1 by default: poses written for the hero are in
// the hero's game units, and a figure twice his build reuses them with poseScale 2). Angles are
// degrees.
//
// Feet are absolute targets, not offsets from the hip, so a pose that puts a foot on the ground
// keeps it planted there however the hip moves between poses.
struct Pose {
    Vec2 hip{0, 10};        // pelvis centre
    float lean = 0;         // torso tilt; + leans forward
    Vec2 foot{3, 0};        // sole of the near foot under its ankle; y 0 stands on the ground
    Vec2 footFar{-3, 0};
    Vec2 hand{5, 10};       // grip point of the near hand
    Vec2 handFar{-2, 9};
    float weapon = 60;      // weapon direction, counter-clockwise from forward (90 points up)
    float head = 0;         // head turn against the torso; + nods forward
    float toe = 0;          // near foot; + lifts the toes
    float toeFar = 0;

    bool operator==(const Pose&) const = default;
};

Pose lerp(const Pose& a, const Pose& b, float t);

// How a keyed value travels from the previous key to this one. Step holds the previous value
// until the key's time; In starts slow, Out ends slow (a wind-up settles into its hold).
enum class Ease { Step, Linear, In, Out, InOut };

// Maps progress u (0..1) through the ease; Step gives 0 until u reaches 1.
float applyEase(Ease e, float u);

// Two-bone chain: root (hip or shoulder), middle joint (knee or elbow), end (ankle or hand).
struct TwoBoneSolution {
    Vec2 mid;
    Vec2 end;       // the target, or the nearest point to it along the root-target line
    bool reached;   // false when the target was out of reach (too far or too near)
};

// bend +1 puts the middle joint on the counter-clockwise side of the root->target line (a knee
// bending forward for a leg that points down), -1 on the clockwise side (an elbow bending back
// and down). A target out of reach is clamped along the line from the root, so the limb points
// straight at it. A target on the root itself points the chain straight down.
TwoBoneSolution solveTwoBone(Vec2 root, Vec2 target, float len1, float len2, float bend);

// Angle in degrees, counter-clockwise from +x, of a direction.
inline float angleOf(Vec2 d) { return std::atan2(d.y, d.x) * kRadToDeg; }
inline Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace eng
