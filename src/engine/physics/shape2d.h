#pragma once
// Convex shapes flattened to the xy plane, in Box2D metres. Colliders are turned into these
// from their objects' world transforms, so they follow animated children, parents turned to face
// left and any scale (a depth scale of 0 is fine: only x and y survive the projection).
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Box2D runs at 0.1 m per game unit: at 1:1 its per-step motion cap (2 m) would clip a
// 600 units/s dash to 120 units/s.
constexpr float kMetresPerUnit = 0.1f;
constexpr float kUnitsPerMetre = 10.0f;

inline b2Vec2 toB2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

// A convex hull of up to kMaxPoints points grown by `radius`: one point is a circle, two a
// capsule, three or more a (rounded) polygon. Points run counter-clockwise.
struct Shape2D {
    static constexpr int kMaxPoints = 16;  // two 8-gons: the hull of a swept polygon
    std::array<b2Vec2, kMaxPoints> pts{};
    int count = 0;
    float radius = 0;

    b2AABB aabb() const;
    b2DistanceProxy proxy() const;
    Vec2 centre() const;
};

// Counter-clockwise convex hull of `in` (Andrew's monotone chain, so the result does not depend
// on the input order beyond ties). Points closer than `weld` are merged; collinear ones dropped.
int convexHull(const b2Vec2* in, int n, b2Vec2* out, float weld);

// Hull of two shapes: what a shape covers while moving in a straight line from `a` to `b`.
Shape2D sweptHull(const Shape2D& a, const Shape2D& b);

// True when the shapes overlap or touch (the test Box2D's b2TestOverlap makes).
bool overlaps(const Shape2D& a, const Shape2D& b);

// Ray p + t*d, t in [0, maxT]. A ray that starts inside the shape does not hit it.
bool rayCast(const Shape2D& s, b2Vec2 p, b2Vec2 d, float maxT, float& t, b2Vec2& normal);

// Signed area of a counter-clockwise polygon.
float polygonArea(const b2Vec2* p, int n);

}  // namespace eng
