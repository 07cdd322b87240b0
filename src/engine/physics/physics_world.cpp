/*
 * Mirrors collider and rigid body components into a Box2D world, steps it, and turns the result
 * back into object placements, velocities and callbacks. solve() runs first in a frame's physics:
 * it syncs bodies, shapes, fixtures and masses, carries out moves made by code, steps Box2D and
 * writes back. contacts() follows, compares the touching pairs with those of the pass before and
 * delivers enter, stay and exit events. Triggers get no Box2D fixture; they are tested in a
 * separate tree of live collider shapes, which also serves the ray and overlap queries.
 * Registration numbers fix the order of pairs, hits and events.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Placement changes smaller than this (units) are float round-off from writing a body back.
constexpr float kMoveEpsilon = 1e-4f;
// A trigger whose shape moved further than this (units) since the last contact pass is tested
// with the hull of its old and new shapes, so a fast blade cannot step over a thin target.
constexpr float kSweepFar = 1.0f;
// Beyond this (units) a move is a teleport, not a swing: tested where it arrived only.
constexpr float kSweepMax = 100.0f;
// How far (metres) a body's feet may sit below a one-way platform's top and still stand on it:
// resting contacts sink by about one linear slop.
constexpr float kOneWayTolerance = 0.03f;
// Upward speed (m/s, relative to the platform) above which a body passes a one-way platform.
constexpr float kOneWayRiseSpeed = 0.1f;
// Each iteration spends the move up to one hit and slides the remainder, so a body can round a few
// surfaces in one move; whatever is left after the last iteration is dropped.
constexpr int kSweepIterations = 4;
// Each pass clears one overlap, because pushing out of one solid can push into another.
constexpr int kDepenetrationPasses = 4;

// syncFixture() stores the collider in the fixture's user data; this is the way back from a Box2D
// callback or query.
Collider* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Child 0 is the whole shape, since the fixtures built here are circles and polygons. For polygons
// Box2D adds its thin skin radius to the box.
b2AABB fixtureBox(const b2Fixture* f, const b2Transform& xf) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, xf, 0);
    return box;
}

// Every fixture of the Box2D world whose box overlaps `box`.
std::vector<b2Fixture*> fixturesIn(const b2World& w, const b2AABB& box) {
    struct Q : b2QueryCallback {
        std::vector<b2Fixture*> hits;
        bool ReportFixture(b2Fixture* x) override {
            hits.push_back(x);
            return true;
        }
    } q;
    // The broad phase keeps enlarged boxes, so the hits are candidates in no useful order; callers
    // test further and sort.
    w.QueryAABB(&q, box);
    return std::move(q.hits);
}

// The result depends on the order of the calls, so callers must feed values in a stable order.
void mix(uint64_t& h, uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); }
void mixFloat(uint64_t& h, float f) {
    // Negative zero compares equal to zero and is replaced by positive zero, so the two hash alike
    // although their bits differ.
    if (f == 0) f = 0;
    uint32_t u;
    std::memcpy(&u, &f, 4);
    mix(h, u);
}

// Guards both the index into matrix_ and the bit shifts by a layer number.
bool layerOk(int layer) { return layer >= 0 && layer < kLayerCount; }

struct CoreDistance {
    // Gap between the shapes without their radii (centre of a circle, bare polygon); about 0 once
    // these cores overlap, even though the full shapes met earlier.
    float distance;
    b2Vec2 normal;  // from the other shape toward the mover
    float target;   // the separation Box2D's time of impact aims for
};

// Radii are left out of the distance and put into target instead. With Box2D's default slop of
// 0.005 two polygons have radii of 0.01 each, so target is 0.02 - 0.015 = 0.005; a circle of
// radius 0.5 against a polygon gives 0.51 - 0.015 = 0.495.
CoreDistance coreDistance(const b2Fixture* a, const b2Transform& xa, const b2Fixture* b,
                          const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a->GetShape(), 0);
    in.proxyB.Set(b->GetShape(), 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    CoreDistance d;
    d.distance = out.distance;
    d.normal = out.pointA - out.pointB;
    // When the cores overlap the closest points coincide and there is no direction; callers must
    // check distance before they use the normal.
    if (d.normal.Normalize() < b2_epsilon) d.normal.SetZero();
    float total = in.proxyA.m_radius + in.proxyB.m_radius;
    d.target = std::max(b2_linearSlop, total - 3.0f * b2_linearSlop);
    return d;
}

// Whether a one-way platform holds `other` up this step: it must not be rising through it and
// its feet must be at or above the top surface.
bool oneWayHolds(const b2Fixture* platform, const b2Transform& platformXf, const b2Fixture* other,
                 const b2Transform& otherXf, float riseSpeed) {
    if (riseSpeed > kOneWayRiseSpeed) return false;
    // Boxes stand in for the surfaces, so a tilted platform counts by its highest point. With the
    // top at 2.00 m, feet at 1.98 m are held and feet at 1.95 m fall through.
    float top = fixtureBox(platform, platformXf).upperBound.y;
    float feet = fixtureBox(other, otherXf).lowerBound.y;
    return feet >= top - kOneWayTolerance;
}
}  // namespace

// --- Box2D callbacks -------------------------------------------------------------------

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& p) : p_(p) {}
    // Replaces Box2D's own category filter. Box2D asks when a pair first comes near and keeps the
    // answer until the fixture is refiltered, which is why layer and ignore changes set refilter_.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = colliderOf(a);
        Collider* cb = colliderOf(b);
        if (!ca || !cb) return true;
        return p_.pairAllowed(*ca, *cb);
    }

private:
    PhysicsWorld& p_;
};

// Lets bodies through one-way platforms. Disabling a contact lasts for one step, so the decision
// is taken anew in each step, and contacts() skips disabled contacts, so passing through raises no
// collision event.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider* ca = colliderOf(fa);
        Collider* cb = colliderOf(fb);
        // Two one-way colliders, like two ordinary ones, collide normally; the rule below needs
        // exactly one platform. Box2D may hand over the pair in either order.
        if (!ca || !cb || ca->oneWay == cb->oneWay) return;
        b2Fixture* plat = ca->oneWay ? fa : fb;
        b2Fixture* other = ca->oneWay ? fb : fa;
        float rise = other->GetBody()->GetLinearVelocity().y -
                     plat->GetBody()->GetLinearVelocity().y;
        if (!oneWayHolds(plat, plat->GetBody()->GetTransform(), other,
                         other->GetBody()->GetTransform(), rise))
            contact->SetEnabled(false);
    }
};

// --- set-up ----------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -400.0f * kMetresPerUnit))),
      filter_(std::make_unique<Filter>(*this)), listener_(std::make_unique<Listener>()) {
    // Until setLayerCollision() says otherwise, each layer collides with all layers, its own
    // included.
    matrix_.fill(kAllLayers);
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
    // Stays and code-driven moves must not depend on a body having fallen asleep.
    world_->SetAllowSleeping(false);
    b2BodyDef def;
    def.type = b2_staticBody;
    // Static body at the origin that carries the fixtures of solid colliders without a Box2D body
    // of their own. It has no user data, so code that reads a Rigidbody2D from a fixture's body
    // must exclude it first.
    ground_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive us must not call back.
    for (Collider* c : colliders_) c->rt_ = {};
    for (Rigidbody2D* rb : bodies_) rb->rt_ = {};
}

// Gravity is given in units per second squared; toB2 and fromB2 convert to and from metres.
void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(toB2(g)); }
Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

// Keeps the matrix symmetric: for layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2. An
// out-of-range layer is ignored. Solid contacts that already exist follow at the next solve(),
// through refilter_.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!layerOk(a) || !layerOk(b)) return;
    auto set = [&](int x, int y) {
        if (collide)
            matrix_[x] |= 1u << y;
        else
            matrix_[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    refilter_ = true;
}

// A layer outside the range collides with nothing; the range tests must come before the shift.
bool PhysicsWorld::layersCollide(int a, int b) const {
    return layerOk(a) && layerOk(b) && ((matrix_[a] >> b) & 1u);
}

// The smaller number goes first, so colliders 7 and 3 give {3, 7} whichever way round they are
// passed. The pair maps then iterate by registration number and not by address.
PhysicsWorld::PairKey PhysicsWorld::keyOf(const Collider& a, const Collider& b) {
    return a.rt_.seq < b.rt_.seq ? PairKey{a.rt_.seq, b.rt_.seq} : PairKey{b.rt_.seq, a.rt_.seq};
}

// Ignored pairs are stored by registration number. Numbers are not reused, so a collider that is
// forgotten and added again starts with no ignored pairs.
void PhysicsWorld::ignoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (!a.rt_.seq || !b.rt_.seq) return;  // not in this world
    if (ignore)
        ignored_.insert(keyOf(a, b));
    else
        ignored_.erase(keyOf(a, b));
    refilter_ = true;
}

bool PhysicsWorld::ignoring(const Collider& a, const Collider& b) const {
    return ignored_.count(keyOf(a, b)) != 0;
}

// The one rule shared by Box2D's filter, the direct moves and the trigger pass, so that they agree
// on which pairs interact.
bool PhysicsWorld::pairAllowed(const Collider& a, const Collider& b) const {
    return layersCollide(a.object().layer(), b.object().layer()) && !ignoring(a, b);
}

// Adding twice does nothing, because rt_.phys marks membership; templates are never simulated.
// Numbers only grow and removal keeps the order, so colliders_ stays sorted by seq.
void PhysicsWorld::add(Collider& c) {
    if (c.rt_.phys || c.object().isTemplate()) return;
    c.rt_.phys = this;
    c.rt_.seq = nextSeq_++;
    colliders_.push_back(&c);
}

void PhysicsWorld::add(Rigidbody2D& rb) {
    if (rb.rt_.phys || rb.object().isTemplate()) return;
    rb.rt_.phys = this;
    rb.rt_.seq = nextSeq_++;
    bodies_.push_back(&rb);
}

// Removes each trace of the collider: the pairs, which hold raw pointers to it, then the fixture
// and the tree proxy, and rt_ last because the earlier steps read it. No exit events are sent
// here; destroying() collects them beforehand.
void PhysicsWorld::forget(Collider& c) {
    auto drop = [&](std::map<PairKey, Pair>& m) {
        for (auto it = m.begin(); it != m.end();)
            it = (it->second.a == &c || it->second.b == &c) ? m.erase(it) : std::next(it);
    };
    drop(triggerPairs_);
    drop(solidPairs_);
    dropFixture(c);
    if (c.rt_.proxy >= 0) tree_.DestroyProxy(c.rt_.proxy);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.rt_ = {};
}

void PhysicsWorld::forget(Rigidbody2D& rb) {
    // Must run before rt_ is cleared, as it finds the Box2D body there.
    destroyBody(rb);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    rb.rt_ = {};
}

// Scans the world's objects once, on the first solve() or contacts(). Components created
// afterwards have to come in through add().
void PhysicsWorld::adopt(World& w) {
    if (adopted_) return;
    adopted_ = true;
    w.forEachObject([&](Object& o) {
        if (o.isTemplate() || o.destroyed()) return;
        for (auto& comp : o.components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get())) add(*c);
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get())) add(*rb);
        }
    });
}

// A collider whose body has simulated switched off is not live at all; it does not fall back to
// the ground body. The optional body output is null when the collider itself is inactive.
bool PhysicsWorld::colliderLive(const Collider& c, Rigidbody2D** body) const {
    if (body) *body = nullptr;
    if (!c.isActiveAndEnabled()) return false;
    Rigidbody2D* rb = c.attachedBody();
    if (body) *body = rb;
    return !rb || rb->simulated;
}

// --- bodies and fixtures ---------------------------------------------------------------

void PhysicsWorld::destroyBody(Rigidbody2D& rb) {
    if (!rb.rt_.body) return;
    // Box2D frees a body's fixtures along with it, so colliders must let go of them first or they
    // would keep dangling pointers.
    for (Collider* c : colliders_)
        if (c->rt_.fixtureBody == rb.rt_.body) dropFixture(*c);
    world_->DestroyBody(rb.rt_.body);
    rb.rt_.body = nullptr;
}

// Copies the component's fields to Box2D in each solve(), so code may edit them at any time. A
// disabled or unsimulated component has no Box2D body; one is created again when it returns.
void PhysicsWorld::syncBody(Rigidbody2D& rb) {
    if (!rb.isActiveAndEnabled() || !rb.simulated) {
        destroyBody(rb);
        return;
    }
    b2BodyType type = rb.bodyType == BodyType::Static      ? b2_staticBody
                      : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody
                                                           : b2_dynamicBody;
    Object& o = rb.object();
    if (!rb.rt_.body) {
        // The body starts at angle 0 whatever the object's rotation is. syncFixture() bakes that
        // rotation into the outline, and writeBack() passes on only changes of angle.
        b2BodyDef def;
        def.type = type;
        def.position = toB2(Vec2(o.position()));
        def.fixedRotation = rb.freezeRotation;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.rt_.body = world_->CreateBody(&def);
        // Makes applyMove() put the body straight at its object, since there is no earlier
        // position to sweep from.
        rb.rt_.placed = true;
        rb.rt_.massDirty = true;
        rb.rt_.lastAngle = 0;
    }
    b2Body* b = rb.rt_.body;
    if (b->GetType() != type) {
        b->SetType(type);
        rb.rt_.massDirty = true;
    }
    if (b->IsFixedRotation() != rb.freezeRotation) b->SetFixedRotation(rb.freezeRotation);
    b->SetGravityScale(rb.gravityScale);
    // Negative damping would add speed, so drag is held at 0 or above.
    b->SetLinearDamping(std::max(0.0f, rb.drag));
    b->SetBullet(rb.bullet);
    // massSet is the value applied last, which reveals an edit of the mass field.
    if (rb.mass != rb.rt_.massSet) rb.rt_.massDirty = true;
}

// Fixtures have density 1, so Box2D's own mass equals their area. Inertia is scaled by the same
// ratio as the mass: an area of 2 with a wanted mass of 6 gives three times the inertia and leaves
// the centre where it was. A mass of 0 or less counts as 1. Static and kinematic bodies only clear
// the flag; a later type change sets it again.
void PhysicsWorld::applyMass(Rigidbody2D& rb) {
    b2Body* b = rb.rt_.body;
    rb.rt_.massDirty = false;
    rb.rt_.massSet = rb.mass;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = rb.mass > 0 ? rb.mass : 1.0f;
    if (md.mass > 0) {
        md.I *= m / md.mass;
    } else {
        // With no fixture to take a centre or inertia from, the body becomes a point mass at its
        // origin.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = m;
    b->SetMassData(&md);
}

void PhysicsWorld::dropFixture(Collider& c) {
    if (c.rt_.fixture) c.rt_.fixtureBody->DestroyFixture(c.rt_.fixture);
    // Mass and centre come from the fixtures, so losing one means applyMass() must run again.
    if (c.rt_.fixtureBody && c.rt_.fixtureBody != ground_)
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(c.rt_.fixtureBody->GetUserData().pointer))
            rb->rt_.massDirty = true;
    c.rt_.fixture = nullptr;
    c.rt_.fixtureBody = nullptr;
    c.rt_.built = {};
}

// Rebuilds the collider's fixture only when something it was built from has changed. It needs
// syncBody() and refreshShapes() to have run, because it reads the body, rt.live and rt.shape.
// Triggers hold no fixture; contacts() tests them.
void PhysicsWorld::syncFixture(Collider& c) {
    Collider::Runtime& rt = c.rt_;
    if (!rt.live || c.isTrigger) {
        dropFixture(c);
        return;
    }
    Rigidbody2D* rb = c.attachedBody();
    b2Body* body = rb && rb->rt_.body ? rb->rt_.body : ground_;
    // The outline relative to where the body will stand this step (its object's placement).
    b2Transform frame;
    frame.SetIdentity();
    if (body != ground_) frame.Set(toB2(Vec2(rb->object().position())), body->GetAngle());
    const Shape2D& w = rt.shape;
    Shape2D local;
    local.count = w.count;
    local.radius = w.radius;
    // A collider that moves along with its body keeps the same local points, so no rebuild
    // follows. On the ground body the frame is the identity, so any real move gives a new fixture.
    for (int i = 0; i < w.count; ++i) local.pts[i] = b2MulT(frame, w.pts[i]);
    // A negative friction means unset: the body's value applies, and 0.4 where there is no body.
    float fr = c.friction >= 0 ? c.friction : rb ? rb->friction : 0.4f;

    // The tolerances absorb round-off from converting to the body's frame. Without them a fixture
    // would be rebuilt needlessly, and each rebuild destroys its contacts. The 1e-10 below is a
    // squared distance, so points may differ by 0.00001 m.
    bool same = rt.fixtureBody == body && rt.built.count == local.count &&
                std::fabs(rt.built.radius - local.radius) < 1e-6f && rt.builtFriction == fr &&
                rt.builtOneWay == c.oneWay;
    for (int i = 0; same && i < local.count; ++i)
        same = b2DistanceSquared(rt.built.pts[i], local.pts[i]) < 1e-10f;
    if (same && (rt.fixture || rt.fixtureBody)) return;

    dropFixture(c);
    // Recorded before the size checks below. A fixtureBody without a fixture means this outline
    // was judged too small, and it is not tried again until it changes.
    rt.fixtureBody = body;
    rt.built = local;
    rt.builtFriction = fr;
    rt.builtOneWay = c.oneWay;
    rt.layerSeen = c.object().layer();
    b2FixtureDef def;
    def.friction = fr;
    def.restitution = 0;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape poly;
    if (local.count == 1) {
        if (local.radius <= b2_linearSlop) return;  // too small to hold anything up
        circle.m_p = local.pts[0];
        circle.m_radius = local.radius;
        def.shape = &circle;
    } else {
        // Box2D welds points closer than half a linear slop and needs some area: a collider
        // flattened by its scale blocks nothing.
        std::array<b2Vec2, Shape2D::kMaxPoints> hull{};
        int n = convexHull(local.pts.data(), local.count, hull.data(), b2_linearSlop);
        // Box2D polygons need at least 3 points, no more than its vertex limit, and some area.
        if (n < 3 || n > b2_maxPolygonVertices || polygonArea(hull.data(), n) < 1e-6f) return;
        poly.Set(hull.data(), n);
        def.shape = &poly;
    }
    rt.fixture = body->CreateFixture(&def);
    // CreateFixture resets the body's mass from density, so the component's mass has to be applied
    // again.
    if (rb && body != ground_) rb->rt_.massDirty = true;
}

// --- direct moves ----------------------------------------------------------------------

bool PhysicsWorld::blocks(const b2Fixture* mover, const b2Fixture* other, bool moverIsDynamic) const {
    if (other->IsSensor() || other->GetBody() == mover->GetBody()) return false;
    // Static solids stop a direct move; kinematic ones stop only a dynamic mover. Dynamic bodies
    // do not stop it and are left to the solver.
    b2BodyType t = other->GetBody()->GetType();
    if (t == b2_dynamicBody || (t == b2_kinematicBody && !moverIsDynamic)) return false;
    Collider* a = colliderOf(mover);
    Collider* b = colliderOf(other);
    return a && b && pairAllowed(*a, *b);
}

// Returns how far the body gets from one position to the other, in metres, stopping at solids and
// sliding along them. The angle stays fixed and the body itself is not moved.
b2Vec2 PhysicsWorld::sweep(Rigidbody2D& rb, b2Vec2 from, b2Vec2 to) {
    b2Body* body = rb.rt_.body;
    bool dyn = body->GetType() == b2_dynamicBody;
    float angle = body->GetAngle();
    b2Transform start(from, b2Rot(angle)), end(to, b2Rot(angle));

    // Every (own fixture, solid in the way) pair, in a stable order.
    struct Cand {
        b2Fixture* mine;
        b2Fixture* other;
        // Own collider's number in the high half, the other's in the low half: own 2 with other 7
        // sorts before own 3 with other 1. The query order can vary, and equal hit times go to the
        // first candidate.
        uint64_t key;
    };
    std::vector<Cand> cands;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // With no rotation, the start and end boxes together cover the straight path.
        b2AABB box = fixtureBox(f, start);
        box.Combine(fixtureBox(f, end));
        for (b2Fixture* o : fixturesIn(*world_, box)) {
            if (!blocks(f, o, dyn)) continue;
            Collider* co = colliderOf(o);
            if (co->oneWay) {
                // A one-way platform stops only a downward move that starts on or above it.
                if (to.y >= from.y) continue;
                if (!oneWayHolds(o, o->GetBody()->GetTransform(), f, start, 0)) continue;
            }
            cands.push_back({f, o, (colliderOf(f)->rt_.seq << 32) ^ co->rt_.seq});
        }
    }
    std::sort(cands.begin(), cands.end(), [](const Cand& a, const Cand& b) { return a.key < b.key; });

    b2Vec2 pos = from, delta = to - from;
    // Marks candidates already dealt with; they are not tested again in this sweep.
    std::vector<char> done(cands.size(), 0);
    for (int iter = 0; iter < kSweepIterations && delta.LengthSquared() > 1e-12f; ++iter) {
        b2Transform xf(pos, b2Rot(angle));
        // Surfaces already touching: keep only the part of the move that does not go into them.
        for (size_t i = 0; i < cands.size(); ++i) {
            if (done[i]) continue;
            CoreDistance d = coreDistance(cands[i].mine, xf, cands[i].other,
                                          cands[i].other->GetBody()->GetTransform());
            if (d.distance < 1e-6f) {
                done[i] = 1;  // already inside: pushing out is depenetrate()'s job
                continue;
            }
            // Time of impact stops at target give or take a fraction of a slop, so the extra slop
            // makes the surface just hit count as touching in the next iteration.
            if (d.distance < d.target + b2_linearSlop) {
                float into = b2Dot(delta, d.normal);
                // The normal points at the mover, so a negative value means moving in. A delta of
                // (3, -4) on a floor with normal (0, 1) has into = -4 and becomes (3, 0).
                if (into < 0) delta -= into * d.normal;
                done[i] = 1;
            }
        }
        if (delta.LengthSquared() < 1e-12f) break;
        // Fraction of delta that can be travelled; it stays 1 if nothing is hit.
        float best = 1;
        int hit = -1;
        for (size_t i = 0; i < cands.size(); ++i) {
            if (done[i]) continue;
            b2TOIInput in;
            in.proxyA.Set(cands[i].mine->GetShape(), 0);
            in.proxyB.Set(cands[i].other->GetShape(), 0);
            // With a zero local centre the sweep follows the body's origin, which is what pos
            // means here, and not its centre of mass.
            in.sweepA.localCenter.SetZero();
            in.sweepA.c0 = pos;
            in.sweepA.c = pos + delta;
            in.sweepA.a0 = in.sweepA.a = angle;
            in.sweepA.alpha0 = 0;
            const b2Transform& ox = cands[i].other->GetBody()->GetTransform();
            in.sweepB.localCenter.SetZero();
            // The other solid is taken as standing still for the whole move, even a kinematic one
            // with a velocity.
            in.sweepB.c0 = in.sweepB.c = ox.p;
            in.sweepB.a0 = in.sweepB.a = ox.q.GetAngle();
            in.sweepB.alpha0 = 0;
            in.tMax = 1;
            b2TOIOutput out;
            b2TimeOfImpact(&out, &in);
            // A failed search also counts as a hit, so the body stops where the search got to.
            // Shapes that overlap at the start do not stop it.
            if ((out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_failed) &&
                out.t < best) {
                best = out.t;
                hit = static_cast<int>(i);
            }
        }
        pos += best * delta;
        if (hit < 0) break;
        delta *= 1 - best;  // slide the rest along the surface next iteration
    }
    return pos;
}

// Pushes the body out of solids it overlaps after a move. Each pass finds one overlap, moves the
// body and searches again from the new place; it ends early when nothing overlaps.
void PhysicsWorld::depenetrate(Rigidbody2D& rb) {
    b2Body* body = rb.rt_.body;
    bool dyn = body->GetType() == b2_dynamicBody;
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        const b2Transform& xf = body->GetTransform();
        b2Vec2 push(0, 0);
        bool found = false;
        for (b2Fixture* f = body->GetFixtureList(); f && !found; f = f->GetNext()) {
            b2AABB mine = fixtureBox(f, xf);
            std::vector<b2Fixture*> hits = fixturesIn(*world_, mine);
            // Sorted so that the overlap handled first does not depend on the broad phase's
            // internal order.
            std::sort(hits.begin(), hits.end(), [](b2Fixture* a, b2Fixture* b) {
                return colliderOf(a)->rt_.seq < colliderOf(b)->rt_.seq;
            });
            for (b2Fixture* o : hits) {
                if (!blocks(f, o, dyn) || colliderOf(o)->oneWay) continue;
                const b2Transform& ox = o->GetBody()->GetTransform();
                CoreDistance d = coreDistance(f, xf, o, ox);
                // Resting contact sinks in slightly and must not count. For a circle of radius 0.5
                // on a polygon, target 0.495 less a slop of 0.005 puts the limit at 0.490.
                if (d.distance >= std::max(0.0f, d.target - b2_linearSlop) + 1e-6f) continue;
                // Out on the arena's side: sideways only toward x = 0, up or down whichever
                // is shorter; the least of those wins.
                b2AABB w = fixtureBox(o, ox);
                float x = xf.p.x;
                // A little extra, so the next pass finds the two apart.
                const float margin = 1e-4f;
                struct Opt {
                    float len;
                    b2Vec2 dir;
                } opts[4] = {{w.upperBound.y - mine.lowerBound.y, {0, 1}},
                             {mine.upperBound.y - w.lowerBound.y, {0, -1}},
                             {x <= 0 ? w.upperBound.x - mine.lowerBound.x : -1, {1, 0}},
                             {x >= 0 ? mine.upperBound.x - w.lowerBound.x : -1, {-1, 0}}};
                // Lengths come from the boxes, and -1 marks a barred side. For a body at x = -3
                // with 2.0 to go up, 0.5 down and 0.8 right, down wins. On a tie the earlier entry
                // wins, so up comes before down.
                const Opt* bestOpt = nullptr;
                for (const Opt& op : opts)
                    if (op.len >= 0 && (!bestOpt || op.len < bestOpt->len)) bestOpt = &op;
                if (!bestOpt) continue;
                push = (bestOpt->len + margin) * bestOpt->dir;
                found = true;
                break;
            }
        }
        if (!found) return;
        body->SetTransform(body->GetPosition() + push, body->GetAngle());
    }
}

// Tells a move made by code from the solver's own. writeBack() records the position and version it
// left behind, so a difference here means code has moved the object since. Needs an existing Box2D
// body.
void PhysicsWorld::applyMove(Rigidbody2D& rb) {
    b2Body* b = rb.rt_.body;
    Object& o = rb.object();
    bool placed = rb.rt_.placed;
    rb.rt_.placed = false;
    Vec2 target = Vec2(o.position());
    // The version also changes for reasons other than position, so the distance is compared as
    // well.
    bool moved = o.placementVersion() != rb.rt_.lastVersion &&
                 glm::length(target - rb.rt_.lastPos) > kMoveEpsilon;
    if (!placed && !moved) return;
    // Static and newly placed bodies jump to the target; the others sweep there and may stop
    // short, in which case writeBack() moves the object back to where the body ended.
    if (b->GetType() == b2_staticBody || placed) {
        b->SetTransform(toB2(target), b->GetAngle());
    } else {
        b->SetTransform(sweep(rb, b->GetPosition(), toB2(target)), b->GetAngle());
    }
    if (b->GetType() != b2_staticBody) depenetrate(rb);
}

// Copies the solver's result to the object and remembers it for the next applyMove(). Depth (z) is
// left as it was.
void PhysicsWorld::writeBack(Rigidbody2D& rb) {
    b2Body* b = rb.rt_.body;
    Object& o = rb.object();
    Vec2 p = fromB2(b->GetPosition());
    Vec3 cur = o.position();
    if (Vec2(cur) != p) o.setPosition(Vec3(p, cur.z));
    float a = b->GetAngle();
    // Only the change since the last step is applied, because the body's angle does not include
    // the object's starting rotation. From 0.10 to 0.15 radians the object turns by 0.05 about z.
    if (!rb.freezeRotation && a != rb.rt_.lastAngle)
        o.setRotation(glm::angleAxis(a - rb.rt_.lastAngle, Vec3(0, 0, 1)) * o.rotation());
    rb.rt_.lastAngle = a;
    if (b->GetType() != b2_staticBody) rb.linearVelocity = fromB2(b->GetLinearVelocity());
    // Taken after the writes above, so that they are not mistaken for a move by code.
    rb.rt_.lastPos = Vec2(o.position());
    rb.rt_.lastVersion = o.placementVersion();
}

// --- the step --------------------------------------------------------------------------

namespace {
// Exact comparison: even the smallest edit of an outline counts as a change.
bool sameOutline(const LocalShape& a, const LocalShape& b) {
    if (a.count != b.count || a.circle != b.circle || a.radius != b.radius) return false;
    for (int i = 0; i < a.count; ++i)
        if (a.pts[i] != b.pts[i]) return false;
    return true;
}
}  // namespace

// Each live collider's shape, placed again when its object (or an ancestor) moved, and with
// `outlines` also when its own outline changed (a size, offset or radius set by code).
void PhysicsWorld::refreshShapes(bool outlines) {
    for (Collider* c : colliders_) {
        Collider::Runtime& rt = c->rt_;
        rt.live = colliderLive(*c, &rt.body);
        // A collider that is not live leaves the tree, so queries cannot find it. Clearing proxy
        // and version forces a fresh placement when it returns.
        if (!rt.live) {
            if (rt.proxy >= 0) tree_.DestroyProxy(rt.proxy);
            rt.proxy = -1;
            rt.shapeVersion = ~0ull;
            continue;
        }
        uint64_t v = c->object().placementVersion();
        LocalShape outline;
        if (outlines) c->localShape(outline);
        if (rt.proxy >= 0 && v == rt.shapeVersion && (!outlines || sameOutline(outline, rt.shapeFrom)))
            continue;
        // The version spares the unmoved majority. A size changed by code without a move is
        // caught by the next placement change or step.
        if (!outlines) c->localShape(outline);
        Shape2D s = c->worldShape();
        b2AABB box = s.aabb();
        if (rt.proxy < 0)
            rt.proxy = tree_.CreateProxy(box, c);
        else
            tree_.MoveProxy(rt.proxy, box, toB2(s.centre() - rt.shape.centre()));
        // Set after the proxy has moved, since MoveProxy is given the displacement from the old
        // centre.
        rt.shape = s;
        rt.shapeVersion = v;
        rt.shapeFrom = outline;
    }
}

// The order matters: bodies before the fixtures attached to them, shapes before fixtures, fixtures
// before mass, and moves before the step. dt is in seconds.
void PhysicsWorld::solve(World& w, float dt) {
    adopt(w);
    for (Rigidbody2D* rb : bodies_) syncBody(*rb);
    // Field edits (size, offset, radius) do not move the object: each step compares outlines.
    refreshShapes(true);
    for (Collider* c : colliders_) {
        syncFixture(*c);
        // Box2D keeps earlier filter decisions, so a changed layer, matrix or ignore list takes
        // effect on existing contacts only through Refilter().
        if (c->rt_.fixture && (refilter_ || c->rt_.layerSeen != c->object().layer())) {
            c->rt_.layerSeen = c->object().layer();
            c->rt_.fixture->Refilter();
        }
    }
    refilter_ = false;
    for (Rigidbody2D* rb : bodies_)
        if (rb->rt_.body && rb->rt_.massDirty) applyMass(*rb);
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->rt_.body;
        if (!b) continue;
        applyMove(*rb);
        if (b->GetType() == b2_staticBody) continue;
        // linearVelocity goes both ways: code's value goes in here and writeBack() stores the
        // solver's result in the same field.
        b->SetLinearVelocity(toB2(rb->linearVelocity));
        if (rb->force_ != Vec2(0, 0) && b->GetType() == b2_dynamicBody)
            b->ApplyForceToCenter(toB2(rb->force_), true);
        // A force lasts for one step. A kinematic body's force is discarded, not saved up.
        rb->force_ = {0, 0};
    }
    // 8 velocity and 3 position iterations.
    world_->Step(dt, 8, 3);
    for (Rigidbody2D* rb : bodies_)
        if (rb->rt_.body) writeBack(*rb);
}

// Puts the lower number in a, as keyOf() does. The bodies' objects are kept as references, so an
// exit still goes to the body the collider had when the pair was last seen touching, and a
// reference that no longer resolves is skipped.
PhysicsWorld::Pair PhysicsWorld::makePair(Collider& x, Collider& y) const {
    Collider& a = x.rt_.seq < y.rt_.seq ? x : y;
    Collider& b = x.rt_.seq < y.rt_.seq ? y : x;
    // Pairs are made in a contact pass, right after the shapes (and bodies) were refreshed.
    Rigidbody2D* ra = a.rt_.live ? a.rt_.body : a.attachedBody();
    Rigidbody2D* rb = b.rt_.live ? b.rt_.body : b.attachedBody();
    return {&a, &b, ra ? ra->object().ref() : ObjectRef(), rb ? rb->object().ref() : ObjectRef()};
}

// Calls the active components on the collider's own object, then those on its body's object if
// that is a different one.
void PhysicsWorld::deliverSide(Collider& self, const ObjectRef& bodyObj, Collider& other, Event e) {
    auto callAll = [&](Object& o) {
        // The size is read again on each round and destruction is checked before each call,
        // because a callback may add components or destroy the object.
        for (size_t i = 0; i < o.components().size(); ++i) {
            if (o.destroyed()) return;
            Component* c = o.componentAt(i);
            if (!c->isActiveAndEnabled()) continue;
            switch (e) {
                case Event::TriggerEnter: c->onTriggerEnter(other); break;
                case Event::TriggerStay: c->onTriggerStay(other); break;
                case Event::TriggerExit: c->onTriggerExit(other); break;
                case Event::CollisionEnter: c->onCollisionEnter(other); break;
                case Event::CollisionExit: c->onCollisionExit(other); break;
            }
        }
    };
    Object& own = self.object();
    if (own.destroyed()) return;
    callAll(own);
    Object* bo = bodyObj.get();
    if (bo && bo != &own && !bo->destroyed()) callAll(*bo);
}

void PhysicsWorld::deliver(Pair& p, Event e, bool) {
    // The collider registered first hears of the event first.
    deliverSide(*p.a, p.bodyA, *p.b, e);
    deliverSide(*p.b, p.bodyB, *p.a, e);
}

// Finds the touching pairs, compares them with the previous pass and sends the difference as
// events. Solid pairs are read from Box2D's contacts, so they reflect the last step.
void PhysicsWorld::contacts(World& w) {
    adopt(w);
    refreshShapes();
    // What each live collider is tested with this pass.
    for (Collider* c : colliders_) {
        Collider::Runtime& rt = c->rt_;
        if (!rt.live) {
            // Without a previous shape, a trigger switched on again is not swept from where it was
            // when it was switched off.
            rt.hasPrev = false;
            continue;
        }
        rt.test = rt.shape;
        if (c->isTrigger && rt.hasPrev) {
            // Largest squared distance moved by a corner, so a blade turning about its centre
            // counts as moving too. With differing point counts the centres are compared.
            float far2 = 0;
            if (rt.prev.count == rt.shape.count) {
                for (int i = 0; i < rt.shape.count; ++i)
                    far2 = std::max(far2, b2DistanceSquared(rt.prev.pts[i], rt.shape.pts[i]));
            } else {
                b2Vec2 d = toB2(rt.shape.centre() - rt.prev.centre());
                far2 = d.LengthSquared();
            }
            float lim = kSweepFar * kMetresPerUnit, max = kSweepMax * kMetresPerUnit;
            // A move of 12 units is tested with the hull, one of 150 only where it arrived.
            // Squared lengths are compared, so no root is needed.
            if (far2 > lim * lim && far2 <= max * max) rt.test = sweptHull(rt.prev, rt.shape);
        }
    }

    std::map<PairKey, Pair> nowTrig;
    for (Collider* c : colliders_) {
        if (!c->rt_.live || !c->isTrigger) continue;
        struct Q {
            const b2DynamicTree* tree;
            std::vector<Collider*> hits;
            bool QueryCallback(int32 id) {
                hits.push_back(static_cast<Collider*>(tree->GetUserData(id)));
                return true;
            }
        } q{&tree_, {}};
        // The tree holds enlarged boxes, so overlaps() makes the final decision.
        tree_.Query(&q, c->rt_.test.aabb());
        Rigidbody2D* cb = c->rt_.body;
        for (Collider* o : q.hits) {
            if (o == c || !o->rt_.live) continue;
            if (&o->object() == &c->object()) continue;
            Rigidbody2D* ob = o->rt_.body;
            if (cb && cb == ob) continue;  // a body does not touch itself
            PairKey k = keyOf(*c, *o);
            // Two triggers that touch find each other twice; the key lets the pair in once.
            if (nowTrig.count(k) || !pairAllowed(*c, *o)) continue;
            if (overlaps(c->rt_.test, o->rt_.test)) nowTrig.emplace(k, makePair(*c, *o));
        }
    }
    // Done after the tests, which need the previous shapes' hulls; this pass's shapes are the
    // starting point of the next.
    for (Collider* c : colliders_) {
        c->rt_.prev = c->rt_.shape;
        c->rt_.hasPrev = c->rt_.live;
    }

    std::map<PairKey, Pair> nowSolid;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        // A one-way platform that let the body through has its contact disabled and does not count
        // as touching.
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider* a = colliderOf(k->GetFixtureA());
        Collider* b = colliderOf(k->GetFixtureB());
        if (a && b) nowSolid.emplace(keyOf(*a, *b), makePair(*a, *b));
    }

    // Events are gathered first: callbacks may switch colliders, spawn or destroy.
    std::vector<std::pair<Pair, Event>> events;
    for (auto& [k, p] : triggerPairs_)
        if (!nowTrig.count(k)) events.push_back({p, Event::TriggerExit});
    for (auto& [k, p] : nowTrig)
        if (!triggerPairs_.count(k)) events.push_back({p, Event::TriggerEnter});
    // A pair that began touching this step stays too, after every enter: so a parry (judged on
    // enter) always comes before the hurtbox (judged on stay) for a blow that meets both at once.
    for (auto& [k, p] : nowTrig) events.push_back({p, Event::TriggerStay});
    for (auto& [k, p] : solidPairs_)
        if (!nowSolid.count(k)) events.push_back({p, Event::CollisionExit});
    for (auto& [k, p] : nowSolid)
        if (!solidPairs_.count(k)) events.push_back({p, Event::CollisionEnter});
    // Stored before delivery, so a callback that destroys an object lets destroying() see this
    // pass's pairs and tell the right partners. The events hold their own copies.
    triggerPairs_ = std::move(nowTrig);
    solidPairs_ = std::move(nowSolid);
    for (auto& [p, e] : events) deliver(p, e, false);
}

// For each collider of the object: collect its pairs, forget it, then send the exits, so the
// callbacks run when the collider has already left the world.
void PhysicsWorld::destroying(World&, Object& o) {
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || c->rt_.phys != this) continue;
        // Its partners hear it leave now; it is gone before the next contact pass.
        std::vector<std::pair<Pair, Event>> events;
        for (auto& [k, p] : triggerPairs_)
            if (p.a == c || p.b == c) events.push_back({p, Event::TriggerExit});
        for (auto& [k, p] : solidPairs_)
            if (p.a == c || p.b == c) events.push_back({p, Event::CollisionExit});
        forget(*c);
        for (auto& [p, e] : events) deliver(p, e, true);
    }
    // Bodies go after the object's colliders. Dropping a body also drops fixtures that colliders
    // on other objects had on it; solve() builds those again on the body they then belong to, or
    // on the ground.
    for (auto& comp : o.components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->rt_.phys == this)
            forget(*rb);
}

// Covers number, position and linear velocity of bodies that exist in Box2D, in registration
// order. Angle and spin are not included.
void PhysicsWorld::hashState(uint64_t& h) const {
    for (const Rigidbody2D* rb : bodies_) {
        if (!rb->rt_.body) continue;
        mix(h, rb->rt_.seq);
        b2Vec2 p = rb->rt_.body->GetPosition();
        b2Vec2 v = rb->rt_.body->GetLinearVelocity();
        mixFloat(h, p.x);
        mixFloat(h, p.y);
        mixFloat(h, v.x);
        mixFloat(h, v.y);
    }
}

// --- queries ---------------------------------------------------------------------------

template <class F>
void PhysicsWorld::queryShape(const Shape2D& s, uint32_t mask, bool hitTriggers, F&& fn) {
    // Placed again first, so a query sees moves made since the last step. Hits come from boxes
    // alone; fn must test the exact shape itself.
    refreshShapes();
    struct Q {
        const b2DynamicTree* tree;
        std::vector<Collider*> hits;
        bool QueryCallback(int32 id) {
            hits.push_back(static_cast<Collider*>(tree->GetUserData(id)));
            return true;
        }
    } q{&tree_, {}};
    tree_.Query(&q, s.aabb());
    // Registration order makes results independent of the tree's layout.
    std::sort(q.hits.begin(), q.hits.end(),
              [](Collider* a, Collider* b) { return a->rt_.seq < b->rt_.seq; });
    for (Collider* c : q.hits) {
        int layer = c->object().layer();
        // Bit n of the mask admits layer n: a mask of 5 admits layers 0 and 2.
        if (!layerOk(layer) || !((mask >> layer) & 1u)) continue;
        if (c->isTrigger && !hitTriggers) continue;
        fn(*c);
    }
}

// Returns the nearest hit, or an empty one if there is none. dir may have any length but zero;
// distances are in units.
RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float maxDist, uint32_t mask,
                                 bool hitTriggers) {
    RaycastHit best;
    float len = glm::length(dir);
    // Written as negated comparisons so that NaN is turned away as well.
    if (!(len > 0) || !(maxDist > 0)) return best;
    Vec2 d = dir / len;
    Shape2D span;  // the ray's bounding segment, for the tree query
    span.count = 2;
    span.pts[0] = toB2(origin);
    span.pts[1] = toB2(origin + d * maxDist);
    b2Vec2 p = toB2(origin), bd(d.x, d.y);
    // In metres, as bd has length 1. It shrinks with each nearer hit, so later colliders are
    // tested only up to the best so far; at equal distance the one registered first stays.
    float bestT = maxDist * kMetresPerUnit;
    queryShape(span, mask, hitTriggers, [&](Collider& c) {
        float t;
        b2Vec2 n;
        if (rayCast(c.rt_.shape, p, bd, bestT, t, n) && (!best || t < bestT)) {
            bestT = t;
            best.collider = &c;
            best.normal = {n.x, n.y};
            best.distance = t * kUnitsPerMetre;
            best.point = origin + d * best.distance;
        }
    });
    return best;
}

// Results are in registration order, not by distance. A negative radius counts as 0, which tests a
// single point.
std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float r, uint32_t mask,
                                                   bool hitTriggers) {
    Shape2D s;
    s.count = 1;
    s.pts[0] = toB2(centre);
    s.radius = std::max(0.0f, r) * kMetresPerUnit;
    std::vector<Collider*> out;
    queryShape(s, mask, hitTriggers, [&](Collider& c) {
        if (overlaps(s, c.rt_.shape)) out.push_back(&c);
    });
    return out;
}

// Where several colliders cover the point, the one registered first is returned.
Collider* PhysicsWorld::overlapPoint(Vec2 p, uint32_t mask, bool hitTriggers) {
    auto all = overlapCircle(p, 0, mask, hitTriggers);
    return all.empty() ? nullptr : all.front();
}

// size is the full width and height, and its sign is ignored. With size (4, 2) at 90 degrees, ax
// is (0, 1) and ay is (-1, 0), so the box is 2 wide and 4 high.
std::vector<Collider*> PhysicsWorld::overlapBox(Vec2 centre, Vec2 size, float angleDeg,
                                                uint32_t mask, bool hitTriggers) {
    Vec2 h = glm::abs(size) * 0.5f;
    float a = angleDeg * kDegToRad;
    Vec2 ax(std::cos(a), std::sin(a)), ay(-ax.y, ax.x);
    const Vec2 corners[4] = {centre - ax * h.x - ay * h.y, centre + ax * h.x - ay * h.y,
                             centre + ax * h.x + ay * h.y, centre - ax * h.x + ay * h.y};
    Shape2D s;
    std::array<b2Vec2, 4> pts{};
    for (int i = 0; i < 4; ++i) pts[i] = toB2(corners[i]);
    s.count = convexHull(pts.data(), 4, s.pts.data(), 1e-6f);
    std::vector<Collider*> out;
    queryShape(s, mask, hitTriggers, [&](Collider& c) {
        if (overlaps(s, c.rt_.shape)) out.push_back(&c);
    });
    return out;
}

}  // namespace eng
