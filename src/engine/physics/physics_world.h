#pragma once
#include <box2d/box2d.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape2d.h"
#include "engine/scene/world.h"

namespace eng {

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kLayerCount = 32;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float distance = 0;  // units along the ray
    explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics of one world: Box2D at 0.1 m per game unit, the layer matrix, trigger and
// collision reports, and queries. Add it to the world before making objects (objects made
// earlier are picked up on its first step, in creation order).
//
// Each step (World::tick): solve() brings bodies and solid shapes up to date, sweeps direct
// moves, steps Box2D and writes bodies back to their objects; contacts() tests triggers from
// placements and reports every exit, then every enter, then every stay (pairs in collider
// registration order), then solid collision exits and enters. A trigger that moved more than
// a unit (and under 100, past which it counts as teleported) is tested with the hull of its old
// and new shapes.
//
// Direct moves of dynamic and kinematic bodies are swept against static solids (and, for dynamic
// bodies, kinematic ones); dynamic bodies overlapping each other are left to Box2D. A body that
// is created, teleported or moved into a solid is pushed out sideways toward x = 0, or up or down,
// whichever is the shortest of those.
//
// A contact is reported to the components of each collider's own object and to those of the
// object carrying the body the collider belongs to, once each. Switching a collider off reports
// its exits at the next contact pass; destroying it reports them to the other side only.
class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // units/s^2; (0, -400) by default.
    void setGravity(Vec2 g);
    Vec2 gravity() const;

    // Layers 0..31; all pairs collide by default. Layers outside that range collide with nothing.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    // Per pair of colliders, on top of the layer matrix (triggers and solids alike).
    void ignoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool ignoring(const Collider& a, const Collider& b) const;

    // Queries see placements as they are now. Rays skip triggers unless asked and shapes they
    // start inside; overlap tests include triggers unless told not to. Results come in
    // registration order.
    RaycastHit raycast(Vec2 origin, Vec2 dir, float maxDist, uint32_t layerMask = kAllLayers,
                       bool hitTriggers = false);
    Collider* overlapPoint(Vec2 p, uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    std::vector<Collider*> overlapCircle(Vec2 centre, float r, uint32_t layerMask = kAllLayers,
                                         bool hitTriggers = true);
    std::vector<Collider*> overlapBox(Vec2 centre, Vec2 size, float angleDeg = 0,
                                      uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    // Service hooks.
    void solve(World& w, float dt) override;
    void contacts(World& w) override;
    void destroying(World& w, Object& o) override;
    void hashState(uint64_t& h) const override;

    // Used by the components.
    void add(Collider& c);
    void add(Rigidbody2D& rb);
    void forget(Collider& c);
    void forget(Rigidbody2D& rb);

    b2World& box2d() { return *world_; }

private:
    struct PairKey {
        uint64_t a, b;  // a < b, registration sequences
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        Collider* a;
        Collider* b;
        ObjectRef bodyA, bodyB;  // objects of the bodies they belonged to when last seen
    };
    enum class Event { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    class Filter;
    class Listener;

    static PairKey keyOf(const Collider& a, const Collider& b);
    Pair makePair(Collider& x, Collider& y) const;
    bool colliderLive(const Collider& c, Rigidbody2D** body = nullptr) const;  // and its body
    bool pairAllowed(const Collider& a, const Collider& b) const;
    void adopt(World& w);
    void refreshShapes(bool outlines = false);
    void syncBody(Rigidbody2D& rb);
    void syncFixture(Collider& c);
    void dropFixture(Collider& c);
    void destroyBody(Rigidbody2D& rb);
    void applyMass(Rigidbody2D& rb);
    void applyMove(Rigidbody2D& rb);
    b2Vec2 sweep(Rigidbody2D& rb, b2Vec2 from, b2Vec2 to);
    void depenetrate(Rigidbody2D& rb);
    bool blocks(const b2Fixture* mover, const b2Fixture* other, bool moverIsDynamic) const;
    void writeBack(Rigidbody2D& rb);
    void deliver(Pair& p, Event e, bool skipDead);
    void deliverSide(Collider& self, const ObjectRef& bodyObj, Collider& other, Event e);
    template <class F>
    void queryShape(const Shape2D& s, uint32_t mask, bool hitTriggers, F&& fn);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;  // holds solids that have no body
    b2DynamicTree tree_;        // every live collider's placement shape
    std::vector<Collider*> colliders_;  // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::map<PairKey, Pair> triggerPairs_, solidPairs_;
    std::set<PairKey> ignored_;
    std::array<uint32_t, kLayerCount> matrix_{};
    uint64_t nextSeq_ = 1;
    bool adopted_ = false;
    bool refilter_ = false;
};

}  // namespace eng
