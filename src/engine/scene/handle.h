#pragma once
#include <cstdint>
#include <limits>

namespace eng {

class World;
class Object;
class Component;

// Slot index plus generation. A slot's generation moves on when its object is destroyed, so a
// stale id never reaches the object that later takes the slot.
struct ObjectId {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t gen = 0;
    bool operator==(const ObjectId&) const = default;
    bool valid() const { return index != std::numeric_limits<uint32_t>::max(); }
};

// Checked reference to a scene object. It reads as empty once the object (or any of its
// ancestors, which takes the object with it) has been destroyed. Cheap to copy; holds no
// ownership.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World* w, ObjectId id) : world_(w), id_(id) {}
    ObjectRef(const Object* o);  // NOLINT: a live object converts implicitly

    Object* get() const;
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const Object* o) const { return get() == o; }
    ObjectId id() const { return id_; }
    World* world() const { return world_; }
    void reset() { *this = {}; }

private:
    World* world_ = nullptr;
    ObjectId id_;
};

// Checked reference to a component: valid while its object is alive. Components are never
// removed from a live object, so the pointer is safe whenever the object check passes.
template <class T>
class CRef {
public:
    CRef() = default;
    CRef(T* c);  // NOLINT
    T* get() const { return obj_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return obj_; }
    void reset() { *this = {}; }

    // Used by template copies to re-point a reference into the copy.
    void rebind(T* c) { *this = CRef(c); }

private:
    ObjectRef obj_;
    T* ptr_ = nullptr;
};

}  // namespace eng
