#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/handle.h"

namespace eng {

class Collider;
class ComponentType;
class World;
class Object;

// A behaviour attached to a scene object. Hooks and their order (see World::tick):
//   created()      once, when the object first becomes active in the hierarchy (every active
//                  object's created() runs before any start()); runs for disabled components too
//   onEnable()     each time the component becomes enabled on an active object
//   start()        once, in the tick's "pending starts" phase after the component was enabled,
//                  before its first fixedUpdate()/update(); its spawner has set its fields by then
//   fixedUpdate()  each physics step (none while time scale is 0)
//   update()       each tick
//   onTrigger*()   trigger contacts of the object's own colliders (and, for a body, of all
//                  colliders attached to it): every exit, then every enter, then every stay
//   onCollision*() solid contacts, reported the same way after the trigger contacts
//   onDisable()    each time it stops being enabled and active
// No hook runs after the object was destroyed.
class Component {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    const ComponentType* type() const { return type_; }  // null for an unbound type

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void created() {}
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // These two do nothing here, and the first call of one tells the world that this type has
    // no use for it: the world leaves the component out of that pass from then on. An override
    // never calls these.
    virtual void fixedUpdate() { runsFixed_ = false; }
    virtual void update() { runsUpdate_ = false; }
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}
    virtual void onCollisionExit(Collider&) {}

    // Copy used by template copies; private run-time state is copied as it stands.
    virtual std::unique_ptr<Component> clone() const = 0;

private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool createdRun_ = false;
    bool started_ = false;
    bool enabledRun_ = false;  // onEnable has run without a matching onDisable
    bool pendingStart_ = false;
    bool runsFixed_ = true;    // cleared when the base fixedUpdate() runs: the type has none
    bool runsUpdate_ = true;   // the same for update()
    bool indexed_ = false;     // listed in the world's live-component index (see World::live)
    uint32_t slot_ = 0;        // position among its object's components
};

// CRTP helper that supplies clone().
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
