#pragma once
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"

namespace eng {

class PhysicsWorld;
class TypeRegistry;

enum class BodyType { Dynamic, Kinematic, Static };

// A simulated body. Its colliders are its own and those of descendants that have no nearer
// body. Positions are the object's world x and y; code may move the object directly (several
// moves in a step add up) and the next step sweeps the body from where it was to there, stopping
// at solids, so neither velocity nor direct moves carry it through a wall.
//
// Units: game units, seconds, and mass in kilograms (force = kg * units / s^2).
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float drag = 0;          // linear damping, 1/s
    float friction = 0.4f;   // for colliders that do not override it
    float mass = 1;
    bool freezeRotation = true;
    bool bullet = false;     // continuous collision against other moving bodies too
    Vec2 linearVelocity{0, 0};  // bound as "velocity"; units/s
    bool simulated = true;   // false takes the body and its colliders out of the world

    ~Rigidbody2D() override;
    void created() override;
    void onEnable() override;

    Vec2 velocity() const { return linearVelocity; }
    void setVelocity(Vec2 v) { linearVelocity = v; }
    // Applied during the next step; a force acts for that step only.
    void addForce(Vec2 force) { force_ += force; }
    // Changes velocity by impulse / mass right away.
    void addImpulse(Vec2 impulse);
    // Moves the object there now; the next step sweeps the body and stops it at solids.
    void movePosition(Vec2 p);
    // Puts the body there without a sweep (spawn points, respawns). If that is inside a solid
    // it is pushed out on the arena's side.
    void teleport(Vec2 p);
    // The object's world x and y, moves made this step included.
    Vec2 position() const;

    b2Body* box2dBody() const { return rt_.body; }

private:
    friend class PhysicsWorld;
    // Run-time state of a live instance: a template copy starts without it.
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) = default;
        PhysicsWorld* phys = nullptr;
        uint64_t seq = 0;
        b2Body* body = nullptr;
        Vec2 lastPos{0, 0};        // object's world xy after the last sync, units
        uint64_t lastVersion = ~0ull;
        float lastAngle = 0;       // radians, as last written to the object
        float massSet = -1;
        bool massDirty = true;
        bool placed = false;       // created or teleported: push out of solids, no sweep
    } rt_;
    Vec2 force_{0, 0};
};

void bindPhysics(TypeRegistry& r);

}  // namespace eng

THEO_ENUM_NAMES(eng::BodyType, "Dynamic", "Kinematic", "Static");
