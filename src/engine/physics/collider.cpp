/*
 * Turns collider components into convex outlines or circles for the physics world. Each type
 * describes itself in object space through localShape, and worldShape places that outline with the
 * object's transform and converts it to Box2D metres. Registration runs through created and
 * onEnable, and the destructor undoes it. attachedBody is worked out afresh on each call, so it
 * follows changes of parent and of enabled state.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace eng {

Collider::~Collider() {
    // The derived part is already gone here, so forget must not reach localShape, which is pure
    // virtual at this point.
    if (rt_.phys) rt_.phys->forget(*this);
}

void Collider::created() {
    // Does nothing once rt_.phys is set. If no PhysicsWorld is found, the next onEnable tries
    // again. A copied collider starts with an empty rt_, since Runtime's copy constructor copies
    // nothing, so it registers for itself.
    if (!rt_.phys)
        if (auto* p = world().findService<PhysicsWorld>()) p->add(*this);
}

void Collider::onEnable() { created(); }

Rigidbody2D* Collider::attachedBody() const {
    for (const Object* o = &object(); o; o = o->parent()) {
        // The object's cached lookup first: most have no body, or one that is on.
        Rigidbody2D* first = o->get<Rigidbody2D>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        // The cached lookup gave a body that is off, but another on the same object may be on. If
        // none is, the search moves up to the parent.
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Shape2D Collider::worldShape() const {
    LocalShape ls;
    localShape(ls);
    const Object& o = object();
    Shape2D s;
    if (ls.circle) {
        Vec3 c = o.transformPoint(Vec3(ls.pts[0], 0));
        Vec3 ax = o.transformPoint(Vec3(ls.pts[0] + Vec2(1, 0), 0)) - c;
        Vec3 ay = o.transformPoint(Vec3(ls.pts[0] + Vec2(0, 1), 0)) - c;
        // A circle stays a circle: the larger of its projected axes sets the radius.
        float k = std::max(glm::length(Vec2(ax)), glm::length(Vec2(ay)));
        s.count = 1;
        s.pts[0] = toB2(Vec2(c));
        // With the object scaled by (2, 3), a radius of 0.5 becomes 1.5 units before the change to
        // metres.
        s.radius = std::fabs(ls.radius) * k * kMetresPerUnit;
        return s;
    }
    std::array<b2Vec2, LocalShape::kMaxPoints> w{};
    for (int i = 0; i < ls.count; ++i) w[i] = toB2(Vec2(o.transformPoint(Vec3(ls.pts[i], 0))));
    // The hull is taken after projection because mirroring reverses the winding and a turn out of
    // the plane can flatten the outline. The count may therefore be lower than ls.count.
    s.count = convexHull(w.data(), ls.count, s.pts.data(), 1e-6f);
    return s;
}

void BoxCollider2D::localShape(LocalShape& out) const {
    // The absolute value gives a negative size the same box as a positive one.
    Vec2 h = glm::abs(size) * 0.5f;
    out.circle = false;
    out.count = 4;
    out.pts[0] = offset + Vec2(-h.x, -h.y);
    out.pts[1] = offset + Vec2(h.x, -h.y);
    out.pts[2] = offset + Vec2(h.x, h.y);
    out.pts[3] = offset + Vec2(-h.x, h.y);
}

void CircleCollider2D::localShape(LocalShape& out) const {
    out.circle = true;
    out.count = 1;
    out.pts[0] = offset;
    out.radius = radius;
}

std::string PolygonCollider2D::check(const std::vector<Vec2>& points) {
    // Tested first, as the arrays below hold just kMaxPoints entries.
    if (points.size() < 3 || points.size() > static_cast<size_t>(LocalShape::kMaxPoints))
        return "needs 3 to 8 points, has " + std::to_string(points.size());
    std::array<b2Vec2, LocalShape::kMaxPoints> in{}, hull{};
    for (size_t i = 0; i < points.size(); ++i) in[i] = {points[i].x, points[i].y};
    int n = convexHull(in.data(), static_cast<int>(points.size()), hull.data(), 1e-4f);
    if (n < 3) return "points are all on one line";
    // A point inside the outline drops out of the hull: a square with its centre added gives 4
    // against 5 and is refused.
    if (n != static_cast<int>(points.size()))
        return "points are not a convex outline (split a concave shape into convex pieces)";
    return {};
}

void PolygonCollider2D::localShape(LocalShape& out) const {
    // Checked on every call, because points is public and can change after loading.
    std::string why = check(points);
    if (!why.empty())
        throw std::invalid_argument("PolygonCollider2D on '" + object().name() + "': " + why);
    out.circle = false;
    out.count = static_cast<int>(points.size());
    for (int i = 0; i < out.count; ++i) out.pts[i] = offset + points[i];
}

void CapsuleCollider2D::localShape(LocalShape& out) const {
    Vec2 h = glm::abs(size) * 0.5f;
    // The shorter side sets the rounding, so a wide size lies on its side. Size (1, 2) gives r =
    // 0.5, cx = 0 and cy = 0.5, and its first corner is about (0.5, 0.707).
    float r = std::min(h.x, h.y);
    float cx = h.x - r, cy = h.y - r;  // centres of the rounded ends
    const float k = 0.41421356f * r;   // tan(22.5 deg): the octagon's half side
    out.circle = false;
    out.count = 8;
    const Vec2 p[8] = {{cx + r, cy + k},   {cx + k, cy + r},   {-cx - k, cy + r},
                       {-cx - r, cy + k},  {-cx - r, -cy - k}, {-cx - k, -cy - r},
                       {cx + k, -cy - r},  {cx + r, -cy - k}};
    for (int i = 0; i < 8; ++i) out.pts[i] = offset + p[i];
}

}  // namespace eng
