#pragma once
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape2d.h"
#include "engine/scene/component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// A collider's outline in its object's own space, game units.
struct LocalShape {
    static constexpr int kMaxPoints = 8;
    std::array<Vec2, kMaxPoints> pts{};
    int count = 0;
    bool circle = false;  // pts[0] is the centre
    float radius = 0;
};

// Base of the 2D colliders. The shape is built from the object's world transform (positions,
// rotations and scales of it and its parents, projected to the xy plane), so a parent facing
// left mirrors it. Its layer is its object's layer; it is on while the component is enabled and
// its object active.
//
// Solid colliders block bodies: they belong to the nearest ancestor (or own) Rigidbody2D, or
// are fixed in place when there is none. Triggers block nothing and are tested from placements
// each step against triggers and solids alike.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    // Solid only from above: a body moving up, or whose feet are below the top surface,
    // passes through.
    bool oneWay = false;
    float friction = -1;  // negative: the body's friction (0.4 with no body)

    ~Collider() override;
    void created() override;
    void onEnable() override;

    virtual void localShape(LocalShape& out) const = 0;
    // The body this collider belongs to: the nearest enabled Rigidbody2D on it or an ancestor.
    Rigidbody2D* attachedBody() const;
    // The shape in world space (Box2D metres), as of now.
    Shape2D worldShape() const;
    // Registration order in the physics world: the order contacts are reported in.
    uint64_t sequence() const { return rt_.seq; }

private:
    friend class PhysicsWorld;
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = default;
        PhysicsWorld* phys = nullptr;
        uint64_t seq = 0;
        bool live = false;
        // The Box2D fixture of a solid, and the body-local outline it was built from.
        b2Fixture* fixture = nullptr;
        b2Body* fixtureBody = nullptr;
        Shape2D built;
        float builtFriction = -1;
        bool builtOneWay = false;
        int layerSeen = 0;
        // Placement-tested shape, the one at the last contact pass, and the tested one.
        Shape2D shape, prev, test;
        bool hasPrev = false;
        // The body it moves with, as found when `live` was last worked out: a contact pass
        // asks for it for every pair, and finding it walks the object's ancestors.
        Rigidbody2D* body = nullptr;
        uint64_t shapeVersion = ~0ull;
        LocalShape shapeFrom;  // the outline `shape` was placed from
        int proxy = -1;
    } rt_;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider> {
public:
    Vec2 size{1, 1};
    void localShape(LocalShape& out) const override;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider> {
public:
    float radius = 0.5f;
    void localShape(LocalShape& out) const override;
};

// Convex, 3 to 8 points in either winding; anything else fails with a message naming the object.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider> {
public:
    std::vector<Vec2> points;
    void localShape(LocalShape& out) const override;
    // Empty when the points make a usable polygon, else why not.
    static std::string check(const std::vector<Vec2>& points);
};

// Upright capsule of the given width and height, modelled as an octagon (flat-sided ends)
// so that every test treats it as one convex polygon.
class CapsuleCollider2D : public ComponentOf<CapsuleCollider2D, Collider> {
public:
    Vec2 size{1, 2};
    void localShape(LocalShape& out) const override;
};

}  // namespace eng
