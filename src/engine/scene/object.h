#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {

// A scene object: name, tag, layer, placement in a hierarchy, and components.
// Placement is 3D (position, rotation, scale) and drawn flat. Facing left is 180 degrees about y,
// which mirrors children, art and colliders.
class Object {
public:
    Object(World& w, ObjectId id, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    ObjectRef ref() const { return ObjectRef(world_, id_); }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // --- activation -------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    // Destroyed, or waiting for the tick's destruction phase. Such an object gets no callbacks.
    bool destroyed() const { return destroyed_; }
    // Belongs to a loaded template: never active, never ticked, only copied.
    bool isTemplate() const { return template_; }

    // --- placement --------------------------------------------------------------------
    const Vec3& localPosition() const { return localPos_; }
    const Quat& localRotation() const { return localRot_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEuler(const Vec3& deg) { setLocalRotation(eulerDegrees(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 euler() const { return toEulerDegrees(rotation()); }
    void setPosition(const Vec3& p);
    void setPosition(const Vec2& p) { setPosition(Vec3(p, position().z)); }
    void setRotation(const Quat& q);
    void setEuler(const Vec3& deg) { setRotation(eulerDegrees(deg)); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns the forward (z) axis toward a world point; zero and vertical directions are safe.
    void lookAt(const Vec3& target, const Vec3& up = {0, 1, 0});

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // Counts placement changes; colliders and drawing use it to skip unchanged objects.
    uint64_t placementVersion() const { return placementVersion_; }

    // --- hierarchy --------------------------------------------------------------------
    Object* parent() const { return parent_; }
    // keepWorld keeps the world placement; otherwise the local placement is kept.
    void setParent(Object* p, bool keepWorld = true);
    const std::vector<Object*>& children() const { return children_; }
    // "a/b/c" below this object; ".." steps up. Empty path is this object.
    Object* find(std::string_view path) const;
    Object* root();
    bool isDescendantOf(const Object* ancestor) const;

    // --- components -------------------------------------------------------------------
    // The first component that is a T (or derives from one); null when none is. The answer is
    // kept by type until a component is added: the interface and physics ask the same
    // objects for the same kinds every tick, and a cast through a deep class tree is slow.
    template <class T>
    T* get() const {
        const std::type_info* kind = &typeid(T);
        for (const auto& [k, found] : found_)
            if (k == kind) return static_cast<T*>(found);
        T* first = nullptr;
        for (auto& c : components_)
            if ((first = dynamic_cast<T*>(c.get()))) break;
        found_.emplace_back(kind, const_cast<std::remove_const_t<T>*>(first));
        return first;
    }
    template <class T>
    void getAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    T& add();
    Component& addComponent(std::unique_ptr<Component> c, const ComponentType* type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentAt(size_t i) const { return components_[i].get(); }
    size_t indexOf(const Component* c) const;

private:
    friend class World;
    void markDirty();
    void refreshActive(bool parentActive);
    void destroyNow();

    World* world_;
    ObjectId id_;
    uint64_t serial_ = 0;  // creation order within its world, never reused
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool template_ = false;

    Vec3 localPos_{0, 0, 0};
    Quat localRot_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t placementVersion_ = 0;

    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // get<T>()'s answers by kind; cleared whenever a component is added (none is ever removed
    // but with its object).
    mutable std::vector<std::pair<const std::type_info*, void*>> found_;
};

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (auto* t = get<T>()) return t;
    for (Object* c : children_)
        if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
CRef<T>::CRef(T* c) : ptr_(c) {
    if (c) obj_ = c->object().ref();
}

}  // namespace eng
