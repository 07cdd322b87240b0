/*
 * Does the geometry for convex shapes stored as points plus a radius: bounds, hulls, overlap tests
 * and ray hits. convexHull() yields the counter-clockwise order that rayCast() needs for its
 * normals to point outward, and sweptHull() runs the points of two shapes through it. Overlap
 * tests go through proxy() to Box2D's distance routine.
 */
#include "engine/physics/shape2d.h"

#include <algorithm>
#include <cmath>

namespace eng {

b2AABB Shape2D::aabb() const {
    b2AABB box;
    // An empty shape gets a zero-size box at the origin, since there is no first point to start
    // from.
    if (count == 0) {
        box.lowerBound = box.upperBound = {0, 0};
        return box;
    }
    box.lowerBound = box.upperBound = pts[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, pts[i]);
        box.upperBound = b2Max(box.upperBound, pts[i]);
    }
    b2Vec2 r(radius, radius);
    box.lowerBound -= r;
    box.upperBound += r;
    return box;
}

// The proxy points into this shape's own array, so the shape must outlive it and stay where it is.
b2DistanceProxy Shape2D::proxy() const {
    b2DistanceProxy p;
    p.m_vertices = pts.data();
    p.m_count = count;
    p.m_radius = radius;
    return p;
}

// Averages the points, which is not the area centroid, and converts from metres to game units. An
// empty shape gives (0, 0).
Vec2 Shape2D::centre() const {
    b2Vec2 c(0, 0);
    for (int i = 0; i < count; ++i) c += pts[i];
    if (count > 0) c *= 1.0f / static_cast<float>(count);
    return fromB2(c);
}

namespace {
float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }
}  // namespace

// Of points within `weld` of each other the first is kept, and distinct points past the 32 that
// `p` holds are ignored. `out` needs room for every distinct point.
int convexHull(const b2Vec2* in, int n, b2Vec2* out, float weld) {
    std::array<b2Vec2, Shape2D::kMaxPoints * 2> p{};
    int m = 0;
    for (int i = 0; i < n && m < static_cast<int>(p.size()); ++i) {
        bool dup = false;
        for (int k = 0; k < m; ++k)
            if (b2DistanceSquared(in[i], p[k]) <= weld * weld) dup = true;
        if (!dup) p[m++] = in[i];
    }
    // Too few points for a polygon: they go back in input order, and the count of 0, 1 or 2 tells
    // the caller what is left.
    if (m < 3) {
        for (int i = 0; i < m; ++i) out[i] = p[i];
        return m;
    }
    std::sort(p.begin(), p.begin() + m, [](const b2Vec2& a, const b2Vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::array<b2Vec2, Shape2D::kMaxPoints * 4> h{};
    int k = 0;
    // A cross product of zero or less means no left turn, so the middle point goes: (0,0), (1,0),
    // (2,0) gives 0 and drops (1,0).
    for (int i = 0; i < m; ++i) {  // lower chain
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // `lo` keeps this pass from popping the finished lower chain. Points all on one line end up as
    // just their two ends.
    for (int i = m - 2, lo = k + 1; i >= 0; --i) {  // upper chain
        while (k >= lo && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    --k;  // the last point repeats the first
    for (int i = 0; i < k; ++i) out[i] = h[i];
    return k;
}

// Shoelace sum, with the modulo closing the loop. The unit square from (0,0) counter-clockwise
// sums to 2 and gives 1; clockwise order gives a negative area.
float polygonArea(const b2Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return 0.5f * a;
}

Shape2D sweptHull(const Shape2D& a, const Shape2D& b) {
    std::array<b2Vec2, Shape2D::kMaxPoints * 2> all{};
    int n = 0;
    for (int i = 0; i < a.count; ++i) all[n++] = a.pts[i];
    for (int i = 0; i < b.count; ++i) all[n++] = b.pts[i];
    Shape2D s;
    // One radius has to serve the whole hull, so the larger is taken to cover both shapes.
    s.radius = std::max(a.radius, b.radius);
    std::array<b2Vec2, Shape2D::kMaxPoints * 2> hull{};
    int h = convexHull(all.data(), n, hull.data(), 1e-6f);
    // Two 8-gons can give at most 16 hull points; keep the cap honest anyway.
    s.count = std::min(h, Shape2D::kMaxPoints);
    for (int i = 0; i < s.count; ++i) s.pts[i] = hull[i];
    return s;
}

bool overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.count == 0 || b.count == 0) return false;
    b2DistanceInput in;
    in.proxyA = a.proxy();
    in.proxyB = b.proxy();
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}

// `t` counts multiples of `d`, which need not be unit length. `t` and `normal` are written only on
// a hit.
bool rayCast(const Shape2D& s, b2Vec2 p, b2Vec2 d, float maxT, float& t, b2Vec2& normal) {
    if (s.count == 1) {
        b2Vec2 rel = p - s.pts[0];
        // Solves |rel + t*d| = radius for the nearer root. From (-3,0) along (1,0) at a unit
        // circle on the origin: b = 8, c = -3, rr = 1, so the hit is at t = 2.
        float b = b2Dot(rel, rel) - s.radius * s.radius;
        if (b < 0) return false;  // starts inside
        float c = b2Dot(rel, d);
        float dd = b2Dot(d, d);
        float rr = c * c - dd * b;
        if (rr < 0 || dd < b2_epsilon) return false;
        float hit = -(c + std::sqrt(rr)) / dd;
        if (hit < 0 || hit > maxT) return false;
        t = hit;
        normal = rel + hit * d;
        normal.Normalize();
        return true;
    }
    if (s.count < 3) return false;  // flattened to a line: nothing to hit
    // Each edge trims the stretch [lower, upper] of the ray that can lie inside: edges faced
    // head-on raise `lower`, edges being left cut `upper`. Comparing against lower * den avoids
    // dividing first, with the sign flipped because den is negative.
    float lower = 0, upper = maxT;
    int index = -1;
    for (int i = 0; i < s.count; ++i) {
        b2Vec2 e = s.pts[(i + 1) % s.count] - s.pts[i];
        b2Vec2 n(e.y, -e.x);  // outward for counter-clockwise points
        n.Normalize();
        float num = b2Dot(n, s.pts[i] - p);
        float den = b2Dot(n, d);
        if (den == 0) {
            if (num < 0) return false;
        } else if (den < 0 && num < lower * den) {
            lower = num / den;
            index = i;
        } else if (den > 0 && num < upper * den) {
            upper = num / den;
        }
        if (upper < lower) return false;
    }
    // No edge raised `lower` above 0, so the ray starts inside or on the outline.
    if (index < 0) return false;
    b2Vec2 e = s.pts[(index + 1) % s.count] - s.pts[index];
    normal = b2Vec2(e.y, -e.x);
    normal.Normalize();
    t = lower;
    return true;
}

}  // namespace eng
