/*
 * Ties a Rigidbody2D to its world's PhysicsWorld and publishes body and collider fields under
 * their content names. Creation and enabling both try to register the body, and the destructor
 * withdraws it. Moves made here change only the object's position, which the physics step picks up
 * afterwards.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    if (rt_.phys) rt_.phys->forget(*this);
}

// Also run from onEnable(), so a body that found no PhysicsWorld at creation gets another try; the
// rt_.phys test skips one already attached.
void Rigidbody2D::created() {
    if (!rt_.phys)
        if (auto* p = world().findService<PhysicsWorld>()) p->add(*this);
}

void Rigidbody2D::onEnable() { created(); }

// A mass of zero or less ignores the impulse, which also avoids dividing by zero. An impulse of
// (10, 0) on mass 2 adds (5, 0).
void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (mass > 0) linearVelocity += impulse / mass;
}

void Rigidbody2D::movePosition(Vec2 p) { object().setPosition(p); }

void Rigidbody2D::teleport(Vec2 p) {
    object().setPosition(p);
    // The only difference from movePosition(): without this flag the jump would be swept and could
    // stop at a solid on the way.
    rt_.placed = true;
}

Vec2 Rigidbody2D::position() const { return Vec2(object().position()); }

void bindPhysics(TypeRegistry& r) {
    r.add<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("friction", &Rigidbody2D::friction)
        .field("mass", &Rigidbody2D::mass)
        .field("freezeRotation", &Rigidbody2D::freezeRotation)
        .field("bullet", &Rigidbody2D::bullet)
        .field("velocity", &Rigidbody2D::linearVelocity)
        .field("simulated", &Rigidbody2D::simulated);
    r.add<Collider>("Collider2D")
        .field("isTrigger", &Collider::isTrigger)
        .field("offset", &Collider::offset)
        .field("oneWay", &Collider::oneWay)
        .field("friction", &Collider::friction);
    r.add<BoxCollider2D, Collider>("BoxCollider2D").field("size", &BoxCollider2D::size);
    r.add<CircleCollider2D, Collider>("CircleCollider2D").field("radius", &CircleCollider2D::radius);
    r.add<PolygonCollider2D, Collider>("PolygonCollider2D")
        .field("points", &PolygonCollider2D::points);
    r.add<CapsuleCollider2D, Collider>("CapsuleCollider2D").field("size", &CapsuleCollider2D::size);
}

}  // namespace eng
