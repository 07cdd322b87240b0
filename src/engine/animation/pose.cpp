/*
 * Blends poses field by field, shapes progress with easing curves and places the joints of
 * two-bone limbs. The functions keep no state and don't call one another. Only applyEase clamps
 * its progress; lerp extrapolates when t leaves 0..1.
 */
#include "engine/animation/pose.h"

#include <algorithm>

namespace eng {

namespace {
Vec2 mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float mix(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Angles blend as plain numbers without wrapping: 350 to 10 at t 0.5 gives 180, not 0.
Pose lerp(const Pose& a, const Pose& b, float t) {
    Pose p;
    p.hip = mix(a.hip, b.hip, t);
    p.lean = mix(a.lean, b.lean, t);
    p.foot = mix(a.foot, b.foot, t);
    p.footFar = mix(a.footFar, b.footFar, t);
    p.hand = mix(a.hand, b.hand, t);
    p.handFar = mix(a.handFar, b.handFar, t);
    p.weapon = mix(a.weapon, b.weapon, t);
    p.head = mix(a.head, b.head, t);
    p.toe = mix(a.toe, b.toe, t);
    p.toeFar = mix(a.toeFar, b.toeFar, t);
    return p;
}

float applyEase(Ease e, float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    switch (e) {
        case Ease::Step: return u >= 1.0f ? 1.0f : 0.0f;
        case Ease::Linear: return u;
        case Ease::In: return u * u;
        // In mirrored: u 0.5 gives 0.75 here, 0.25 there.
        case Ease::Out: return 1.0f - (1.0f - u) * (1.0f - u);
        case Ease::InOut: return u * u * (3.0f - 2.0f * u);
    }
    return u;
}

TwoBoneSolution solveTwoBone(Vec2 root, Vec2 target, float len1, float len2, float bend) {
    Vec2 d = target - root;
    float dist = glm::length(d);
    // Dividing by a zero distance would give NaN, hence the fixed direction.
    Vec2 dir = dist > 1e-6f ? d / dist : Vec2(0, -1);
    float maxReach = len1 + len2;
    // Bones of 5.5 and 5 can't fold closer than 0.5.
    float minReach = std::fabs(len1 - len2);
    bool reached = true;
    float reach = dist;
    if (reach > maxReach) {
        reach = maxReach;
        reached = false;
    } else if (reach < minReach) {
        reach = minReach;
        reached = false;
    }
    TwoBoneSolution s;
    s.end = root + dir * reach;
    if (reach < 1e-6f) {  // both bones of one length folded onto the root
        s.mid = root + dir * len1;
        s.reached = reached;
        return s;
    }
    // Law of cosines: distance of the middle joint's foot point along the line, then its offset.
    float along = (len1 * len1 - len2 * len2 + reach * reach) / (2.0f * reach);
    // With bones 5 and 5 and reach 8, along is 4 and off 3. At full stretch rounding can push
    // along past len1; the max keeps the root real.
    float off = std::sqrt(std::max(0.0f, len1 * len1 - along * along));
    Vec2 ccw(-dir.y, dir.x);
    s.mid = root + dir * along + ccw * (off * (bend >= 0 ? 1.0f : -1.0f));
    s.reached = reached;
    return s;
}

}  // namespace eng
