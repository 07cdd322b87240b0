#pragma once
// A real world with the physics service, plus small builders and a contact recorder.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace eng::test {

// Writes "kind:own>other" for each contact its object hears.
class Recorder : public ComponentOf<Recorder> {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& c) override { put("enter", c); }
    void onTriggerStay(Collider& c) override { put("stay", c); }
    void onTriggerExit(Collider& c) override { put("exit", c); }
    void onCollisionEnter(Collider& c) override { put("hit", c); }
    void onCollisionExit(Collider& c) override { put("part", c); }

private:
    void put(const char* kind, Collider& c) {
        if (log) log->push_back(std::string(kind) + ":" + object().name() + ">" + c.object().name());
    }
};

// Moves its object by `step` units `times` times in each fixed step, or holds a body's velocity.
class Driver : public ComponentOf<Driver> {
public:
    Vec2 step{0, 0};
    int times = 0;
    Vec2 velocity{0, 0};
    bool holdVelocity = false;
    void fixedUpdate() override {
        for (int i = 0; i < times; ++i) object().translate(Vec3(step, 0));
        if (holdVelocity)
            if (auto* body = object().get<Rigidbody2D>()) body->setVelocity(velocity);
    }
};

struct PhysicsFixture : ::testing::Test {
    TypeRegistry types;
    std::unique_ptr<World> world;
    PhysicsWorld* phys = nullptr;
    std::vector<std::string> log;

    PhysicsFixture() {
        bindPhysics(types);
        world = std::make_unique<World>(WorldConfig{1, &types});
        phys = &world->addService<PhysicsWorld>();
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->tick();
    }

    // A fixed solid box with no body.
    Object& wall(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
        Object& o = world->create(name, parent);
        o.setPosition(centre);
        o.add<BoxCollider2D>().size = size;
        return o;
    }
    // A dynamic body with a box.
    Object& body(const std::string& name, Vec2 pos, Vec2 size, float gravityScale = 1) {
        Object& o = world->create(name);
        o.setPosition(pos);
        o.add<Rigidbody2D>().gravityScale = gravityScale;
        o.add<BoxCollider2D>().size = size;
        return o;
    }
    // A trigger box, with a recorder on its object.
    Object& trigger(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object& o = world->create(name, parent);
        o.setLocalPosition(Vec3(pos, 0));
        auto& b = o.add<BoxCollider2D>();
        b.size = size;
        b.isTrigger = true;
        record(o);
        return o;
    }
    template <class T>
    static T& comp(Object& o) {
        T* t = o.get<T>();
        if (!t) throw std::logic_error(o.name() + " lacks the component");
        return *t;
    }
    static Rigidbody2D& rb(Object& o) { return comp<Rigidbody2D>(o); }
    static Collider& col(Object& o) { return comp<Collider>(o); }
    void record(Object& o) { o.add<Recorder>().log = &log; }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

}  // namespace eng::test
