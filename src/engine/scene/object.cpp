/*
 * Keeps the scene tree: placement, activation and components of its objects, plus checked
 * references to them. Placement is stored relative to the parent, and world values are worked out
 * on request by walking up the ancestors; the world setters convert back to local values. Changes
 * flow the other way: a move or a switch of activity recurses down through the children, and the
 * World is told when activity or a component's enabled state changes.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace eng {

ObjectRef::ObjectRef(const Object* o) {
    if (o) *this = o->ref();
}

Object* ObjectRef::get() const {
    if (!world_) return nullptr;
    Object* o = world_->get(id_);
    return o;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
}

Object::Object(World& w, ObjectId id, std::string name)
    : world_(&w), id_(id), name_(std::move(name)) {}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root counts as having an active parent unless it is a template.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : !template_;
    refreshActive(parentActive);
}

void Object::refreshActive(bool parentActive) {
    bool was = activeInHierarchy_;
    bool now = parentActive && activeSelf_ && !template_ && !destroyed_;
    activeInHierarchy_ = now;
    if (was != now) world_->objectActiveChanged(*this, was);
    for (Object* c : children_) c->refreshActive(now);
}

// A child's world placement depends on its ancestors, so the whole subtree's versions move on even
// though the children's local values stay the same.
void Object::markDirty() {
    ++placementVersion_;
    for (Object* c : children_) c->markDirty();
}

void Object::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    markDirty();
}
void Object::setLocalRotation(const Quat& q) {
    localRot_ = glm::normalize(q);
    markDirty();
}
void Object::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

Vec3 Object::transformPoint(const Vec3& local) const {
    Vec3 p = localPos_ + localRot_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint() in reverse: the ancestors from the root down, then this object's shift,
// turn and scale. An axis with scale 0 comes back as 0.
Vec3 Object::inverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = glm::inverse(localRot_) * (p - localPos_);
    auto safeDiv = [](float a, float s) { return s != 0 ? a / s : 0.0f; };  // depth scale 0 is legal
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vec3 Object::position() const { return parent_ ? parent_->transformPoint(localPos_) : localPos_; }

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

// Multiplies axis by axis, so turns between the levels are not taken into account.
Vec3 Object::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Object::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Object::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Object::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    // The negated test also returns when the length is NaN.
    if (!(glm::length(dir) > 1e-6f)) return;  // looking at itself: keep the current turn
    setRotation(lookRotation(dir, up));
}

void Object::setParent(Object* p, bool keepWorld) {
    // Refusing itself and its own descendants keeps the tree free of cycles, on which the walks up
    // the parents would never end.
    if (p == parent_ || p == this || (p && p->isDescendantOf(this))) return;
    // Read before parent_ changes, because these calls walk up the old ancestors.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    auto& siblings = parent_ ? parent_->children_ : world_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = p;
    (p ? p->children_ : world_->roots_).push_back(this);
    ++world_->hierarchyVersion_;
    template_ = p ? p->template_ : false;
    if (keepWorld) {
        Vec3 ps = p ? p->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 becomes local 3; under a parent scale of 0 the
        // world value is kept as the local one.
        auto safeDiv = [](float a, float s) { return s != 0 ? a / s : a; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
        setRotation(wr);
        setPosition(wp);
    }
    markDirty();
    refreshActive(p ? p->activeInHierarchy_ : !template_);
}

// Takes one path part per turn: "../b" steps to the parent, then to its first child named "b" that
// is not destroyed. Inactive children are found too, and empty parts are skipped, so "a//b" equals
// "a/b". A missing name or a step above the root gives null.
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Object*>(cur);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::isDescendantOf(const Object* a) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == a) return true;
    return false;
}

Component& Object::addComponent(std::unique_ptr<Component> c, const ComponentType* type) {
    c->object_ = this;
    c->type_ = type;
    c->slot_ = static_cast<uint32_t>(components_.size());
    // The component lives on the heap, so this reference outlasts the move into the vector and any
    // later growth of it.
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Remembered answers, including null ones, may be wrong now that there is another component.
    found_.clear();
    if (activeInHierarchy_) {
        // Joining a live object: run its creation hooks now, as a spawn would.
        if (!ref.createdRun_) {
            // Set before the call, so created() is not run again for this component if the hook
            // leads back here.
            ref.createdRun_ = true;
            ref.created();
        }
        world_->componentEnabledChanged(ref);
    }
    return ref;
}

size_t Object::indexOf(const Component* c) const {
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return i;
    return components_.size();
}

}  // namespace eng
