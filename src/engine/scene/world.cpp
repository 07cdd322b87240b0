/*
 * Runs one scene: it owns each object through a numbered slot, drives components and services tick
 * by tick, and frees destroyed objects at the end of a tick. Objects are created or cloned first
 * and switched on afterwards; the switch runs created() and onEnable() and queues start(). tick()
 * drains that queue, runs the fixed and per-frame passes over sorted run lists, and ends with
 * runDestruction(). Run lists, kind indexes and order_ are sorted by creation serial, which keeps
 * hook order repeatable. destroy() marks a tree at once and finalDestroy() releases it later, so
 * raw pointers stay good while hooks run.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/input/input.h"

namespace eng {

namespace {
// Bounded catch-up: after a stall no more than this many physics steps run in one tick.
constexpr int kMaxStepsPerTick = 3;

void hashMix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}
void hashFloat(uint64_t& h, float f) {
    if (f == 0) f = 0;  // -0 and 0 hash alike
    uint32_t u;
    std::memcpy(&u, &f, 4);
    hashMix(h, u);
}
}  // namespace

World::World(const WorldConfig& cfg)
    : types_(cfg.types), random_(cfg.seed), fxRandom_(cfg.seed ^ 0xF00Dull),
      input_(std::make_unique<Input>()) {
    if (!types_) throw std::invalid_argument("World needs a type registry");
    templateRoot_ = allocate("<templates>", nullptr);
    templateRoot_->template_ = true;
}

World::~World() {
    // Tear down without callbacks: components may point at each other.
    for (auto& s : slots_) s.obj.reset();
}

void World::missingService(const char* name) {
    throw std::logic_error(std::string("world has no service ") + name);
}

uint32_t World::generationOf(uint32_t index) const {
    return index < slots_.size() ? slots_[index].gen : 0;
}

// An id names a slot and the generation it was issued for. finalDestroy() raises the generation,
// so id {4, 1} stops resolving once its object is freed, even when slot 4 is reused as {4, 2}.
// Objects marked destroyed but not yet freed are still returned.
Object* World::get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.gen == id.gen ? s.obj.get() : nullptr;
}

// Puts a new object in a slot and links it into the tree without running a hook; the caller
// decides when it goes active. Growing slots_ moves the slots but not the objects, which live on
// the heap, so Object pointers survive.
Object* World::allocate(std::string name, Object* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.obj = std::make_unique<Object>(*this, ObjectId{index, s.gen}, std::move(name));
    Object* o = s.obj.get();
    o->parent_ = parent;
    if (parent) {
        parent->children_.push_back(o);
        o->template_ = parent->template_;
    } else {
        roots_.push_back(o);
    }
    // Slot indexes are reused and say nothing about age, while the serial only grows. Appending
    // here keeps order_ sorted by serial, which the gathering loop in kindIndex() relies on.
    o->serial_ = nextSerial_++;
    order_.push_back(o->id_);
    ++hierarchyVersion_;
    ++liveCount_;
    return o;
}

Object& World::create(std::string name, Object* parent) {
    Object* o = allocate(std::move(name), parent);
    o->refreshActive(parent ? parent->activeInHierarchy_ : true);
    return *o;
}

// The object's created() hooks run before its first onEnable(), so a component finds its siblings
// set up by then. Services hear of the change last, when the live indexes already match it.
void World::objectActiveChanged(Object& o, bool wasActive) {
    if (!wasActive) {
        runCreated(o);  // each component's created() runs once, the first time it is live
        for (auto& c : o.components_)
            if (c->enabled_) componentEnabledChanged(*c);
    } else {
        for (auto& c : o.components_)
            if (c->enabledRun_) {
                c->enabledRun_ = false;
                goDead(*c);
                if (!o.destroyed_) c->onDisable();
            }
    }
    for (auto& s : services_) s->activeChanged(*this, o);
}

void World::runCreated(Object& o) {
    // Goes by index and reads the size again each round, because created() may add components and
    // so reallocate the vector. createdRun_ is set before the call so that a nested activation
    // does not run the hook twice.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.createdRun_) continue;
        c.createdRun_ = true;
        c.created();
        if (o.destroyed_) return;
    }
}

// Compares what the component should be with what its hooks were last told (enabledRun_) and acts
// only on a difference, so a repeated call does nothing.
void World::componentEnabledChanged(Component& c) {
    Object& o = *c.object_;
    bool live = c.enabled_ && o.activeInHierarchy_ && !o.destroyed_;
    if (live && !c.enabledRun_) {
        c.enabledRun_ = true;
        goLive(c);
        c.onEnable();
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.push_back(&c);
        }
    } else if (!live && c.enabledRun_) {
        c.enabledRun_ = false;
        goDead(c);
        if (!o.destroyed_) c.onDisable();
    }
}

// The returned reference stays valid for the life of the world: kinds_ owns each index through a
// pointer, so adding kinds moves only the pointers. Later changes reach the index through goLive()
// and goDead().
const ComponentIndex& World::kindIndex(std::type_index kind, ComponentIndex::Cast cast) {
    auto it = kindByType_.find(kind);
    if (it != kindByType_.end()) return *it->second;
    auto index = std::make_unique<ComponentIndex>(cast);
    // First asked for: gather what is live now, already in order.
    for (const ObjectId& id : order_) {
        Object* o = get(id);
        if (!o) continue;
        for (auto& c : o->components_) {
            if (!c->enabledRun_) continue;
            // The cast result is kept beside the component pointer because, with several base
            // classes, the requested type can sit at another address inside the same object.
            if (void* as = cast(c.get())) index->entries_.push_back({o->serial_, c->slot_, c.get(), as});
        }
    }
    ComponentIndex& ref = *index;
    kindByType_.emplace(kind, index.get());
    kinds_.push_back(std::move(index));
    return ref;
}

namespace {
std::vector<ComponentIndex::Entry>::iterator lowerBound(std::vector<ComponentIndex::Entry>& v,
                                                        uint64_t serial, uint32_t slot) {
    return std::lower_bound(v.begin(), v.end(), std::pair{serial, slot},
                            [](const ComponentIndex::Entry& e, const std::pair<uint64_t, uint32_t>& k) {
                                return e.before(k.first, k.second);
                            });
}
}  // namespace

void World::goLive(Component& c) {
    if (c.indexed_) return;
    c.indexed_ = true;
    const uint64_t serial = c.object_->serial_;
    for (auto& k : kinds_) {
        void* as = k->cast_(&c);
        if (!as) continue;
        auto& v = k->entries_;
        // Spawns go live last in creation order, so this is nearly always an append.
        if (v.empty() || v.back().before(serial, c.slot_)) v.push_back({serial, c.slot_, &c, as});
        else v.insert(lowerBound(v, serial, c.slot_), {serial, c.slot_, &c, as});
    }
}

void World::goDead(Component& c) {
    if (!c.indexed_) return;
    c.indexed_ = false;
    const uint64_t serial = c.object_->serial_;
    for (auto& k : kinds_) {
        auto& v = k->entries_;
        auto it = lowerBound(v, serial, c.slot_);
        if (it != v.end() && it->comp == &c) v.erase(it);
    }
}

namespace {
class MapRemap : public RefRemap {
public:
    explicit MapRemap(const std::vector<std::pair<const Object*, Object*>>& m) : m_(m) {}
    Object* map(const Object* old) const override {
        if (!old) return nullptr;
        for (auto& [a, b] : m_)
            if (a == old) return b;
        return nullptr;
    }

private:
    const std::vector<std::pair<const Object*, Object*>>& m_;
};
}  // namespace

Object& World::cloneTree(const Object& src, Object* parent,
                         std::vector<std::pair<const Object*, Object*>>& map) {
    Object* o = allocate(src.name_, parent);
    o->template_ = false;
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->localPos_ = src.localPos_;
    o->localRot_ = src.localRot_;
    o->localScale_ = src.localScale_;
    map.emplace_back(&src, o);
    for (auto& c : src.components_) {
        auto copy = c->clone();
        copy->object_ = o;
        copy->type_ = c->type_;
        copy->enabled_ = c->enabled_;
        // The copy has run no hook and sits in no list yet, whatever clone() carried over, so
        // these flags start from nothing.
        copy->createdRun_ = false;
        copy->started_ = false;
        copy->enabledRun_ = false;
        copy->pendingStart_ = false;
        copy->indexed_ = false;
        copy->slot_ = static_cast<uint32_t>(o->components_.size());
        o->components_.push_back(std::move(copy));
        o->found_.clear();
    }
    // Children marked destroyed but not yet freed are left out, so they do not come back to life
    // in the copy.
    for (Object* child : src.children_)
        if (!child->destroyed_) cloneTree(*child, o, map);
    return *o;
}

Object& World::instantiate(const Object& source, Object* parent) {
    // Cloning under a null parent also leaves the child lists of the source unchanged while they
    // are walked, so an object can be copied beneath itself.
    std::vector<std::pair<const Object*, Object*>> map;
    // Build the copy detached and inactive, re-point its references, then let it live.
    Object& root = cloneTree(source, nullptr, map);
    // A template directly under the template root comes out active whatever its own flag says; any
    // other source passes its flag on.
    bool wantActive = source.template_ && source.parent_ == templateRoot_ ? true : source.activeSelf_;
    // Cleared so that setParent() does not switch the copy on, and setActive() below makes the one
    // change from off to on.
    root.activeSelf_ = false;
    MapRemap remap(map);
    for (auto& [from, to] : map) {
        for (size_t i = 0; i < to->components_.size(); ++i) {
            Component& c = *to->components_[i];
            if (!c.type_) continue;
            c.type_->forEachField([&](const FieldInfo& f) {
                if (f.remap) f.remap(c, remap);
            });
        }
    }
    if (parent) root.setParent(parent, false);
    root.setActive(wantActive);
    return root;
}

Object& World::instantiate(const Object& source, const Vec3& pos, const Quat& rot,
                           Object* parent) {
    std::vector<std::pair<const Object*, Object*>> map;
    Object& root = instantiate(source, parent);
    root.setPosition(pos);
    root.setRotation(rot);
    return root;
}

void World::makeRoots(Object& parent) {
    std::vector<Object*> children;
    children.swap(parent.children_);
    ++hierarchyVersion_;
    for (Object* c : children) {
        if (c->parent_ != &parent) continue;  // moved elsewhere by a hook of one before it
        c->parent_ = nullptr;
        roots_.push_back(c);
        c->template_ = false;
        c->markDirty();
        c->refreshActive(true);
    }
}

void World::destroy(Object* o, float delay) {
    if (!o || o->destroyed_ || o == templateRoot_) return;
    // The due time is in scaled seconds: at time 10 a delay of 2.5 gives 12.5, and nothing is
    // marked until then. An entry with -1 is already marked and goes in the next runDestruction().
    if (delay > 0) {
        pendingDestroy_.push_back({o->ref(), time_.time + delay});
        return;
    }
    // Mark now (no callback reaches it from here on); free at the end of the tick.
    std::vector<Object*> stack{o};
    bool wasActive = o->activeInHierarchy_;
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        // The whole tree is marked before anything is switched off, so objectActiveChanged() finds
        // destroyed_ set and skips onDisable().
        x->destroyed_ = true;
        for (Object* c : x->children_) stack.push_back(c);
    }
    if (wasActive) o->refreshActive(false);
    // Only the top is queued; finalDestroy() takes its descendants with it.
    pendingDestroy_.push_back({o->ref(), -1});
}

void World::finalDestroy(Object& o) {
    // Children first, so services see leaves before their parents.
    while (!o.children_.empty()) finalDestroy(*o.children_.back());
    for (auto& s : services_) s->destroying(*this, o);
    for (auto& c : o.components_) {
        goDead(*c);  // normally gone already, when it left the hierarchy
        if (c->started_) {
            if (c->runsFixed_) fixedRun_.remove(*c);
            if (c->runsUpdate_) updateRun_.remove(*c);
        }
    }
    if (!pendingStarts_.empty())
        std::erase_if(pendingStarts_, [&o](Component* c) { return &c->object() == &o; });
    auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    ++hierarchyVersion_;
    Slot& slot = slots_[o.id_.index];
    // Raised before the object dies, so ids to it no longer resolve while its destructor runs, and
    // the slot's next object is not mistaken for it.
    ++slot.gen;
    --liveCount_;
    freeSlots_.push_back(o.id_.index);
    std::unique_ptr<Object> dying = std::move(slot.obj);
    dying.reset();
}

void World::runDestruction() {
    if (pendingDestroy_.empty()) return;
    std::vector<PendingDestroy> due;
    due.swap(pendingDestroy_);
    std::vector<PendingDestroy> later;
    std::vector<ObjectRef> now;
    for (auto& p : due) {
        if (p.at >= 0 && p.at > time_.time) {
            later.push_back(p);
            continue;
        }
        if (Object* o = p.obj.get()) {
            if (!o->destroyed_) destroy(o);  // a delayed one comes due: mark it now
            now.push_back(p.obj);
        }
    }
    pendingDestroy_.clear();  // marking above queued each again; `now` holds them
    pendingDestroy_ = std::move(later);
    // An entry may be gone by now if an ancestor freed earlier in this loop took it along, so each
    // is looked up again.
    for (auto& r : now)
        if (Object* o = r.get()) finalDestroy(*o);
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const ObjectId& id) { return get(id) == nullptr; }),
                 order_.end());
}

void World::runPendingStarts() {
    std::vector<Component*> batch;
    // Because of the swap, a component queued by a start() in this batch waits for the next tick.
    batch.swap(pendingStarts_);
    // Components queued here may have been destroyed since: check via their slot first.
    for (Component* c : batch) {
        // A destroyed object's components are freed only in the destruction phase, which ran
        // after they were queued; so any pointer still here belongs to a live object.
        c->pendingStart_ = false;
        if (c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
        c->started_ = true;
        if (c->runsFixed_) fixedRun_.add(*c);
        if (c->runsUpdate_) updateRun_.add(*c);
        c->start();
    }
}

void World::RunList::add(Component& c) {
    const Entry e{c.object_->serial_, c.slot_, &c};
    auto before = [](const Entry& a, const Entry& b) {
        return a.serial != b.serial ? a.serial < b.serial : a.slot < b.slot;
    };
    // Components start in the order they went live, so this is nearly always an append.
    if (items.empty() || before(items.back(), e)) items.push_back(e);
    else items.insert(std::lower_bound(items.begin(), items.end(), e, before), e);
}

void World::RunList::remove(Component& c) {
    const uint64_t serial = c.object_->serial_;
    auto it = std::lower_bound(items.begin(), items.end(), std::pair{serial, c.slot_},
                               [](const Entry& a, const std::pair<uint64_t, uint32_t>& k) {
                                   return a.serial != k.first ? a.serial < k.first : a.slot < k.second;
                               });
    if (it != items.end() && it->comp == &c) items.erase(it);
}

// Started, enabled components of active objects, in creation order. Objects made during the
// pass wait for the next tick (their components start only then); one switched off part-way
// is skipped from then on. Nothing starts or is freed during a pass, so the list holds still
// through it, and every pointer on it stays good.
template <class Fn>
void World::runPass(RunList& list, bool Component::*uses, Fn&& fn) {
    // Entries are taken out only after the loop: erasing inside it would shift the next component
    // into the current index and skip it.
    bool shrank = false;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i].comp;
        if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
        fn(*c);
        shrank = shrank || !((*c).*uses);
    }
    if (shrank)
        std::erase_if(list.items, [uses](const RunList::Entry& e) { return !((*e.comp).*uses); });
}

void World::runFixed() {
    time_.inFixedStep = true;
    // Hooks read deltaTime, so it holds the fixed step here; tick() sets the per-frame value again
    // afterwards.
    time_.deltaTime = time_.fixedDeltaTime;
    runPass(fixedRun_, &Component::runsFixed_, [](Component& c) { c.fixedUpdate(); });
    for (auto& s : services_) s->solve(*this, time_.fixedDeltaTime);
    for (auto& s : services_) s->contacts(*this);
    time_.inFixedStep = false;
}

void World::runUpdate() {
    runPass(updateRun_, &Component::runsUpdate_, [](Component& c) { c.update(); });
}


void World::tick() {
    const float tick = Time::kTick;
    time_.unscaledDeltaTime = tick;
    runPendingStarts();
    if (time_.timeScale > 0) {
        // With the default fixed step, scale 0.5 saves up half a step per tick and runs one every
        // second tick; scale 2 runs two per tick.
        fixedAccumulator_ += static_cast<double>(tick) * time_.timeScale;
        int steps = 0;
        // The small margin lets a sum that rounding left a hair short still count as a full step.
        while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < kMaxStepsPerTick) {
            runFixed();
            fixedAccumulator_ -= time_.fixedDeltaTime;
            ++steps;
        }
        // At the cap the rest is dropped, not carried over: at scale 5 three steps run and two
        // steps' worth of time is lost, so work does not pile up.
        if (steps == kMaxStepsPerTick) fixedAccumulator_ = 0;
    }
    time_.deltaTime = tick * time_.timeScale;
    runUpdate();
    for (auto& s : services_) s->animate(*this, time_.deltaTime, tick);
    // Runs before the clock moves on, so delays are compared with the time that hooks saw during
    // this tick.
    runDestruction();
    time_.time += time_.deltaTime;
    time_.unscaledTime += tick;
    ++time_.tickCount;
}

Object* World::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->destroyed_ || r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* f = r->find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

// The oldest match wins, since order_ runs by creation. Inactive objects are passed over.
Object* World::findWithTag(std::string_view tag) const {
    for (const ObjectId& id : order_) {
        Object* o = get(id);
        if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o;
    }
    return nullptr;
}

// Also visits templates, inactive objects and those marked destroyed but not freed. fn must not
// create objects: that appends to order_ while this loop walks it.
void World::forEachObject(const std::function<void(Object&)>& fn) const {
    for (const ObjectId& id : order_)
        if (Object* o = get(id)) fn(*o);
}

// fxRandom_ is left out, so effects may draw from it without changing the hash. Objects are taken
// in creation order because the mixing depends on the order of its input.
uint64_t World::stateHash() const {
    uint64_t h = 1469598103934665603ull;
    hashMix(h, random_.state());
    hashMix(h, time_.tickCount);
    for (const ObjectId& id : order_) {
        Object* o = get(id);
        if (!o || o->template_ || o->destroyed_) continue;
        hashMix(h, id.index);
        hashMix(h, o->activeInHierarchy_);
        Vec3 p = o->localPos_;
        hashFloat(h, p.x);
        hashFloat(h, p.y);
        hashFloat(h, o->localRot_.w);
        hashFloat(h, o->localRot_.y);
        hashFloat(h, o->localRot_.z);
    }
    for (auto& s : services_) s->hashState(h);
    return h;
}

}  // namespace eng
