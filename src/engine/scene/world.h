#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/object.h"

namespace eng {

class TypeRegistry;
class Input;

// Clock of one world. Ticks are 1/60 s of game time whatever the display rate.
struct Time {
    static constexpr float kTick = 1.0f / 60.0f;
    float timeScale = 1;       // 0 pauses physics and scaled timers; unscaled work goes on
    float deltaTime = 0;       // scaled time of this tick (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kTick;
    double time = 0;           // scaled seconds since the world began
    double unscaledTime = 0;
    uint64_t tickCount = 0;
    bool inFixedStep = false;
};

// A piece of the engine that joins the tick at fixed points (physics, animation, audio...).
// Services are owned by the world and reached with World::service<T>().
class Service {
public:
    virtual ~Service() = default;
    // After every component's fixedUpdate: solve the step, then report trigger contacts.
    virtual void solve(World&, float /*fixedDt*/) {}
    virtual void contacts(World&) {}
    // After every component's update.
    virtual void animate(World&, float /*dt*/, float /*unscaledDt*/) {}
    // An object (and so each of its descendants, reported one by one) is about to go.
    virtual void destroying(World&, Object&) {}
    // An object left or entered the active hierarchy (colliders switch with it).
    virtual void activeChanged(World&, Object&) {}
    // Adds this service's state to the world's state hash.
    virtual void hashState(uint64_t& /*h*/) const {}
};

// The live components of one kind (see World::live), kept in the order forEachObject meets
// them: by object creation, then by place on the object.
class ComponentIndex {
public:
    struct Entry {
        uint64_t serial;  // the object's creation order
        uint32_t slot;    // the component's place on its object
        Component* comp;
        void* as;         // the component as the indexed kind
        bool before(uint64_t s, uint32_t k) const { return serial != s ? serial < s : slot < k; }
    };
    using Cast = void* (*)(Component*);
    explicit ComponentIndex(Cast cast) : cast_(cast) {}
    const std::vector<Entry>& entries() const { return entries_; }

private:
    friend class World;
    Cast cast_;
    std::vector<Entry> entries_;
};

// A typed view of one kind's index: iterates T*. It reads the index as it stands, so a walk
// that may switch components on or off (event handlers, spawns) copies what it needs first.
template <class T>
class LiveComponents {
public:
    class iterator {
    public:
        using Base = std::vector<ComponentIndex::Entry>::const_iterator;
        explicit iterator(Base b) : it_(b) {}
        T* operator*() const { return static_cast<T*>(it_->as); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }
        Component& component() const { return *it_->comp; }
        const ComponentIndex::Entry& entry() const { return *it_; }

    private:
        Base it_;
    };
    explicit LiveComponents(const ComponentIndex& i) : index_(&i) {}
    iterator begin() const { return iterator(index_->entries().begin()); }
    iterator end() const { return iterator(index_->entries().end()); }
    size_t size() const { return index_->entries().size(); }
    bool empty() const { return index_->entries().empty(); }
    T* operator[](size_t i) const { return static_cast<T*>(index_->entries()[i].as); }
    const ComponentIndex::Entry& entry(size_t i) const { return index_->entries()[i]; }

private:
    const ComponentIndex* index_;
};

struct WorldConfig {
    uint64_t seed = 1;
    const TypeRegistry* types = nullptr;  // required
};

// One running scene. No globals: tests build as many worlds as they like.
class World {
public:
    explicit World(const WorldConfig& cfg);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ----------------------------------------------------------------------
    Object& create(std::string name, Object* parent = nullptr);
    // Copies a template (or any object) with all its children and components. References
    // inside the copy are re-pointed into it; references outside are kept. The copy is active,
    // its created() hooks have run when this returns, its start() comes in the next tick.
    Object& instantiate(const Object& source, const Vec3& pos, const Quat& rot,
                        Object* parent = nullptr);
    Object& instantiate(const Object& source, Object* parent = nullptr);
    // Every child of `parent` becomes a root, in its order, keeping its local placement: what
    // setParent(nullptr, false) does to each, in one pass however many there are.
    void makeRoots(Object& parent);
    // Marks the object and its children destroyed; they leave at the end of the tick (after
    // `delay` seconds of scaled time if given). Harmless twice.
    void destroy(Object* o, float delay = 0);
    Object* get(ObjectId id) const;
    // Path from a root: "Level/Boss/SpawnPos".
    Object* find(std::string_view path) const;
    Object* findWithTag(std::string_view tag) const;
    void forEachObject(const std::function<void(Object&)>& fn) const;
    size_t objectCount() const { return liveCount_; }
    const std::vector<Object*>& roots() const { return roots_; }
    // Changes whenever an object joins, leaves or moves in the tree (created, reparented,
    // freed): what was worked out from the tree's shape holds while it stays the same.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // A hidden root under which loaded templates live; never active.
    Object& templateRoot() { return *templateRoot_; }

    // --- running ----------------------------------------------------------------------
    // One tick: pending starts, physics-step work (fixedUpdate, solve, contacts) unless time
    // scale is 0, per-frame work, animation, destruction. Input is latched by the caller first.
    void tick();
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }       // gameplay
    Random& fxRandom() { return fxRandom_; }   // particles and looks only
    const TypeRegistry& types() const { return *types_; }
    Input& input() { return *input_; }
    // Hash of the whole simulation state (placements, randoms, services).
    uint64_t stateHash() const;

    template <class S, class... A>
    S& addService(A&&... args) {
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        serviceIndex_[std::type_index(typeid(S))] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* findService() const {
        auto it = serviceIndex_.find(std::type_index(typeid(S)));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S>
    S& service() const {
        S* s = findService<S>();
        if (!s) missingService(typeid(S).name());
        return *s;
    }

    // Free-form objects that the app or tools hang on a world (the settings store, the scene
    // loader...). Lookup by type, owned by the world.
    template <class T>
    T* context() const {
        auto it = context_.find(std::type_index(typeid(T)));
        return it == context_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    void setContext(T* p) { context_[std::type_index(typeid(T))] = p; }

    // --- live components by kind ---------------------------------------------------------
    // Every live component (enabled, on an object active in the hierarchy, not destroyed;
    // exactly those whose onEnable has run without an onDisable since) that is a T, where T is
    // a component class or an interface components implement (Renderable...). Services walk
    // these instead of every object. The list is made on the first call for a T and kept from
    // then on: a component's type is tested once each time it goes live, never per tick.
    template <class T>
    LiveComponents<T> live() {
        return LiveComponents<T>(kindIndex(typeid(T), [](Component* c) -> void* {
            return dynamic_cast<T*>(c);
        }));
    }

    // --- used by Object and Component ---------------------------------------------------
    void componentEnabledChanged(Component& c);
    void objectActiveChanged(Object& o, bool wasActive);
    uint32_t generationOf(uint32_t index) const;

private:
    struct Slot {
        std::unique_ptr<Object> obj;
        uint32_t gen = 1;
    };
    struct PendingDestroy {
        ObjectRef obj;
        double at;
    };

    friend class Object;
    Object* allocate(std::string name, Object* parent);
    Object& cloneTree(const Object& src, Object* parent, std::vector<std::pair<const Object*, Object*>>& map);
    void runCreated(Object& o);
    void runPendingStarts();
    void runFixed();
    void runUpdate();
    // The components a pass may call, in creation order of their objects and then in their
    // place on the object: every started component whose type may use the hook, running or
    // not (one switched back on part-way through a pass still runs in it). A component joins
    // when it starts and leaves when its object is freed or it is found to have no use for the
    // hook, so a pass never walks templates or what has not started.
    struct RunList {
        struct Entry {
            uint64_t serial;  // the object's creation order
            uint32_t slot;    // the component's place on its object
            Component* comp;
        };
        std::vector<Entry> items;
        void add(Component& c);
        void remove(Component& c);
    };
    template <class Fn>
    void runPass(RunList& list, bool Component::*uses, Fn&& fn);
    uint64_t hierarchyVersion_ = 0;
    void runDestruction();
    void finalDestroy(Object& o);
    [[noreturn]] static void missingService(const char* name);
    const ComponentIndex& kindIndex(std::type_index kind, ComponentIndex::Cast cast);
    void goLive(Component& c);
    void goDead(Component& c);

    const TypeRegistry* types_;
    Time time_;
    Random random_;
    Random fxRandom_;
    std::unique_ptr<Input> input_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectId> order_;      // creation order: the order hooks run in
    std::vector<Object*> roots_;
    std::vector<Component*> pendingStarts_;
    RunList fixedRun_, updateRun_;
    std::vector<PendingDestroy> pendingDestroy_;
    size_t liveCount_ = 0;
    double fixedAccumulator_ = 0;
    Object* templateRoot_ = nullptr;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceIndex_;
    std::unordered_map<std::type_index, void*> context_;
    uint64_t nextSerial_ = 0;
    std::vector<std::unique_ptr<ComponentIndex>> kinds_;
    std::unordered_map<std::type_index, ComponentIndex*> kindByType_;
};

inline World& Component::world() const { return object_->world(); }

}  // namespace eng

#include "engine/reflect/type.h"

namespace eng {
template <class T>
T& Object::add() {
    auto c = std::make_unique<T>();
    T& ref = *c;
    addComponent(std::move(c), world().types().find(typeid(T)));
    return ref;
}
}  // namespace eng
