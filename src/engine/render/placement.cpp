/*
 * Does the arithmetic of flat placements (inverse, composition, blending), reads one from an
 * object, and finds the sprite catalogue for drawing.
 */
#include "engine/render/placement.h"

#include "engine/content/assets.h"
#include "engine/content/loader.h"
#include "engine/scene/world.h"

namespace eng {

bool Placement2D::inverse(Placement2D& out) const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Placement2D r;
    // The result is built in r, so `out` may be the placement being inverted. Scale 2 at origin
    // (6, 0) inverts to scale 0.5 at origin (-3, 0).
    r.axisX = Vec2(axisY.y, -axisX.y) * inv;
    r.axisY = Vec2(-axisY.x, axisX.x) * inv;
    r.origin = -(r.axisX * origin.x + r.axisY * origin.y);
    out = r;
    return true;
}

Placement2D Placement2D::compose(const Placement2D& o) const {
    Placement2D r;
    r.origin = apply(o.origin);
    r.axisX = axisX * o.axisX.x + axisY * o.axisX.y;
    r.axisY = axisX * o.axisY.x + axisY * o.axisY.y;
    return r;
}

Placement2D Placement2D::of(const Object& o) {
    // Three transformed points are enough: subtracting the origin's image leaves the pure axes,
    // with parent scale and skew included.
    Vec3 p = o.transformPoint({0, 0, 0});
    Vec3 x = o.transformPoint({1, 0, 0});
    Vec3 y = o.transformPoint({0, 1, 0});
    Placement2D r;
    r.origin = Vec2(p);
    r.axisX = Vec2(x) - r.origin;
    r.axisY = Vec2(y) - r.origin;
    return r;
}

Placement2D Placement2D::lerp(const Placement2D& a, const Placement2D& b, float t) {
    return {a.origin + (b.origin - a.origin) * t, a.axisX + (b.axisX - a.axisX) * t,
            a.axisY + (b.axisY - a.axisY) * t};
}

const Assets* renderAssets(World& w) {
    if (const Assets* a = w.context<Assets>()) return a;
    if (ContentLoader* l = w.context<ContentLoader>()) return &l->library().assets();
    return nullptr;
}

}  // namespace eng
