#pragma once
// The flat (2D) part of an object's world placement: origin plus the images of the local x and y
// axes. Facing left (180 degrees about y) shows up as a mirrored x axis, so art placed through it
// mirrors for free; skew from non-uniform parent scale survives too.
#include "engine/core/math.h"

namespace eng {

class Object;
class World;
class Assets;

struct Placement2D {
    Vec2 origin{0, 0};
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    Vec2 apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
    float determinant() const { return axisX.x * axisY.y - axisX.y * axisY.x; }
    // True when the placement shows art mirrored (facing left, or a negative scale).
    bool mirrored() const { return determinant() < 0; }
    // Inverse transform; false (and `out` untouched) when the placement is degenerate.
    bool inverse(Placement2D& out) const;
    // this * other: first `other`, then this.
    Placement2D compose(const Placement2D& other) const;

    static Placement2D of(const Object& o);
    // Linear blend. Good for the small steps of one tick; large turns are snapped by the caller.
    static Placement2D lerp(const Placement2D& a, const Placement2D& b, float t);
};

// The sprite catalogue drawing reads: the world's Assets context if the app set one, else the
// content loader's. Null when the world has neither (nothing sprite-based then draws).
const Assets* renderAssets(World& w);

}  // namespace eng
