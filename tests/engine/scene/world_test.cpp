// The world's contract: hook order within a tick, time scale 0, checked handles, template
// copies and determinism.
#include <gtest/gtest.h>

#include <functional>

#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

std::vector<std::string>* gLog = nullptr;

struct Probe : ComponentOf<Probe> {
    std::string tag;
    ObjectRef other;
    void log(const char* what) { if (gLog) gLog->push_back(tag + ":" + what); }
    void created() override { log("created"); }
    void start() override { log("start"); }
    void onEnable() override { log("enable"); }
    void onDisable() override { log("disable"); }
    void fixedUpdate() override { log("fixed"); }
    void update() override { log("update"); }
};

// Spawns a copy of `what` on its first update and hands it a field before start.
struct Spawner : ComponentOf<Spawner> {
    ObjectRef what;
    ObjectRef spawned;
    void update() override {
        if (spawned || !what) return;
        Object& o = world().instantiate(*what);
        o.get<Probe>()->tag = "copy";
        spawned = o.ref();
    }
};

struct Fixture : ::testing::Test {
    TypeRegistry types;
    std::vector<std::string> log;
    Fixture() {
        types.add<Probe>("Probe").field("tag", &Probe::tag).field("other", &Probe::other);
        types.add<Spawner>("Spawner").field("what", &Spawner::what);
        gLog = &log;
    }
    ~Fixture() override { gLog = nullptr; }
    std::unique_ptr<World> world(uint64_t seed = 1) {
        return std::make_unique<World>(WorldConfig{seed, &types});
    }
};

TEST_F(Fixture, HooksRunInTickOrderAndCreatedPrecedesEveryStart) {
    auto w = world();
    Object& a = w->create("a");
    a.add<Probe>().tag = "a";  // created+enable happen at add on a live object
    Object& b = w->create("b");
    b.add<Probe>().tag = "b";
    w->tick();
    std::vector<std::string> want = {":created", ":enable", ":created", ":enable",
                                     "a:start", "b:start", "a:fixed", "b:fixed",
                                     "a:update", "b:update"};
    EXPECT_EQ(log, want);
}

TEST_F(Fixture, TimeScaleZeroStopsPhysicsStepsButTicksGoOn) {
    auto w = world();
    w->create("p").add<Probe>().tag = "p";
    w->tick();
    log.clear();
    w->time().timeScale = 0;
    double t0 = w->time().time;
    w->tick();
    w->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"p:update", "p:update"}));
    EXPECT_EQ(w->time().deltaTime, 0.0f);
    EXPECT_EQ(w->time().time, t0);
    EXPECT_GT(w->time().unscaledTime, 0.0);
    // Half speed: one physics step every second tick.
    w->time().timeScale = 0.5f;
    log.clear();
    for (int i = 0; i < 4; ++i) w->tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "p:fixed"), 2);
}

TEST_F(Fixture, HandlesToDestroyedObjectsAndTheirChildrenReadEmpty) {
    auto w = world();
    Object& parent = w->create("parent");
    Object& child = w->create("child", &parent);
    Object& grandchild = w->create("gc", &child);
    auto& probe = grandchild.add<Probe>();
    probe.tag = "gc";
    ObjectRef rp = parent.ref(), rc = child.ref(), rg = grandchild.ref();
    CRef<Probe> cp(&probe);
    w->tick();
    log.clear();
    w->destroy(&parent);
    w->destroy(&parent);  // harmless twice
    EXPECT_TRUE(parent.destroyed());
    EXPECT_TRUE(grandchild.destroyed());
    w->tick();  // no callback reaches a destroyed object, even in the tick it goes
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(cp);
    // A new object in the reused slot is not reached through the old handle.
    Object& fresh = w->create("fresh");
    EXPECT_FALSE(rp);
    EXPECT_TRUE(fresh.ref());
}

TEST_F(Fixture, DelayedDestroyWaitsForScaledTime) {
    auto w = world();
    ObjectRef r = w->create("x").ref();
    w->destroy(r.get(), 0.5f);
    for (int i = 0; i < 25; ++i) w->tick();
    EXPECT_TRUE(r);
    w->time().timeScale = 0;
    for (int i = 0; i < 100; ++i) w->tick();
    EXPECT_TRUE(r);  // paused time does not count
    w->time().timeScale = 1;
    for (int i = 0; i < 10; ++i) w->tick();
    EXPECT_FALSE(r);
}

TEST_F(Fixture, TemplateCopyRepointsInternalReferencesAndKeepsOutsideOnes) {
    auto w = world();
    Object& outside = w->create("outside");
    Object& tmpl = w->create("tmpl", &w->templateRoot());
    Object& part = w->create("part", &tmpl);
    auto& p = tmpl.add<Probe>();
    p.other = part.ref();            // inside: re-pointed
    auto& q = part.add<Probe>();
    q.other = outside.ref();         // outside: kept
    EXPECT_FALSE(tmpl.activeInHierarchy());
    EXPECT_TRUE(log.empty());        // templates never run hooks

    Object& copy = w->instantiate(tmpl, Vec3(5, 6, 0), Quat(1, 0, 0, 0));
    EXPECT_TRUE(copy.activeInHierarchy());
    Object* copyPart = copy.find("part");
    ASSERT_NE(copyPart, nullptr);
    EXPECT_EQ(copy.get<Probe>()->other.get(), copyPart);
    EXPECT_EQ(copyPart->get<Probe>()->other.get(), &outside);
    EXPECT_EQ(p.other.get(), &part);  // the template itself is untouched
    EXPECT_FLOAT_EQ(copy.position().x, 5);
    EXPECT_FLOAT_EQ(copyPart->position().y, 6);
}

TEST_F(Fixture, SpawnedComponentStartsNextTickAfterItsSpawnerSetItsFields) {
    auto w = world();
    Object& tmpl = w->create("t", &w->templateRoot());
    tmpl.add<Probe>().tag = "template";
    w->create("s").add<Spawner>().what = tmpl.ref();
    w->tick();
    // Created and enabled ran inside instantiate, before the spawner renamed it.
    EXPECT_NE(std::find(log.begin(), log.end(), "template:created"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "copy:start"), log.end());
    log.clear();
    w->tick();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "copy:start");
}

// A type with no update of its own sits beside ones that have it; one switches the next on
// mid-pass, another is destroyed, new objects come, an old one starts late: the pass keeps
// creation order throughout.
struct Quiet : ComponentOf<Quiet> {};
struct Switcher : ComponentOf<Switcher> {
    ObjectRef target;
    bool done = false;
    void update() override {
        if (gLog) gLog->push_back("switch");
        if (Object* t = target.get(); t && !done) t->get<Probe>()->setEnabled(true);
        done = done || target;
    }
};

TEST_F(Fixture, PassesSkipTypesWithoutTheHookAndKeepCreationOrderAsObjectsComeAndGo) {
    auto w = world();
    Object& a = w->create("a");
    a.add<Quiet>();
    a.add<Probe>().tag = "a";
    Object& e = w->create("e");  // made early, kept off until the end
    Probe& pe = e.add<Probe>();
    pe.tag = "e";
    pe.setEnabled(false);
    Object& s = w->create("s");
    Switcher& sw = s.add<Switcher>();
    Object& b = w->create("b");
    Probe& pb = b.add<Probe>();
    pb.tag = "b";
    sw.target = b.ref();
    Object& c = w->create("c");
    c.add<Probe>().tag = "c";
    w->tick();  // everything starts and runs once; then b is off until the switcher, earlier
    pb.setEnabled(false);  // in the update pass, turns it on again
    sw.done = false;
    log.clear();
    w->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:fixed", "c:fixed", "a:update", "switch",
                                             "b:enable", "b:update", "c:update"}));
    // Destroy the middle one and add a newer one: the next passes run without b, then d in
    // its place at the end once it has started.
    w->destroy(&b);
    Object& d = w->create("d");
    d.add<Probe>().tag = "d";
    w->tick();
    log.clear();
    w->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:fixed", "c:fixed", "d:fixed", "a:update",
                                             "switch", "c:update", "d:update"}));
    // The one made early starts after all the others and still runs in its place.
    pe.setEnabled(true);
    log.clear();
    w->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"e:start", "a:fixed", "e:fixed", "c:fixed", "d:fixed",
                                             "a:update", "e:update", "switch", "c:update",
                                             "d:update"}));
}

TEST_F(Fixture, ActivationRunsCreatedOnceAndPairsEnableWithDisable) {
    auto w = world();
    Object& o = w->create("o");
    o.setActive(false);
    o.add<Probe>().tag = "o";
    EXPECT_TRUE(log.empty());  // inactive: nothing yet
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"o:created", "o:enable", "o:disable", "o:enable"}));
    log.clear();
    o.get<Probe>()->setEnabled(false);
    w->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"o:disable"}));  // no start while disabled
}

TEST_F(Fixture, FacingLeftMirrorsChildrenAndLookAtSurvivesDegenerateDirections) {
    auto w = world();
    Object& body = w->create("body");
    Object& hand = w->create("hand", &body);
    hand.setLocalPosition({3, 1, 0});
    body.setEuler({0, 180, 0});
    EXPECT_NEAR(hand.position().x, -3, 1e-5);
    EXPECT_NEAR(hand.position().y, 1, 1e-5);
    Object& eye = w->create("eye");
    eye.lookAt(eye.position());  // zero direction: unchanged, no NaN
    EXPECT_FALSE(std::isnan(eye.rotation().w));
    eye.lookAt({0, 10, 0});      // straight up
    EXPECT_NEAR(glm::dot(eye.forward(), Vec3(0, 1, 0)), 1, 1e-4);
    body.setLocalScale({1, 1, 0});  // a depth scale of 0 is legal
    EXPECT_FALSE(std::isnan(hand.inverseTransformPoint({1, 1, 1}).x));
}

TEST_F(Fixture, SameSeedSameStateHash) {
    auto run = [&](uint64_t seed) {
        auto w = world(seed);
        Object& o = w->create("mover");
        for (int i = 0; i < 120; ++i) {
            o.setPosition(Vec3(w->random().range(-10.0f, 10.0f), w->random().range(0, 5), 0));
            w->tick();
        }
        return w->stateHash();
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// An interface a component implements beside Component, as drawing components do.
struct Marked {
    virtual ~Marked() = default;
    int mark = 0;
};
struct Badge : ComponentOf<Badge>, Marked {
    bool offOnEnable = false;  // switches itself off the moment it goes live
    void onEnable() override {
        if (offOnEnable) setEnabled(false);
    }
};

// What a walk over every object finds: the index must always agree with it.
template <class T>
std::vector<T*> walkLive(World& w) {
    std::vector<T*> out;
    w.forEachObject([&](Object& o) {
        for (auto& c : o.components())
            if (c->isActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
template <class T>
std::vector<T*> indexed(World& w) {
    std::vector<T*> out;
    for (T* t : w.live<T>()) out.push_back(t);
    return out;
}

TEST_F(Fixture, LiveIndexFollowsEveryWayAComponentComesAndGoes) {
    types.add<Badge>("Badge");
    auto w = world();
    auto marks = [&] {
        std::vector<int> m;
        for (Marked* x : w->live<Marked>()) m.push_back(x->mark);
        return m;
    };
    auto badge = [&](Object& o, int mark) -> Badge& {
        Badge& b = o.add<Badge>();
        b.mark = mark;
        return b;
    };
    // Made before anyone asked: gathered on the first call.
    Object& a = w->create("a");
    Badge& ba = badge(a, 1);
    EXPECT_EQ(marks(), (std::vector<int>{1}));
    Object& b = w->create("b");
    Object& bChild = w->create("bChild", &b);
    badge(b, 2);
    badge(bChild, 3);
    Object& tmpl = w->create("tmpl", &w->templateRoot());
    badge(tmpl, 4);
    badge(w->create("tmplPart", &tmpl), 5);
    Object& c = w->create("c");
    c.add<Probe>();
    badge(c, 6);
    EXPECT_EQ(marks(), (std::vector<int>{1, 2, 3, 6}));  // templates never live

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> want;
    };
    Object* copy = nullptr;
    std::vector<Step> steps = {
        {"disable", [&] { ba.setEnabled(false); }, {2, 3, 6}},
        {"enable again: back in its place", [&] { ba.setEnabled(true); }, {1, 2, 3, 6}},
        {"parent off takes the child", [&] { b.setActive(false); }, {1, 6}},
        {"parent on", [&] { b.setActive(true); }, {1, 2, 3, 6}},
        {"child off on its own", [&] { bChild.setActive(false); }, {1, 2, 6}},
        {"moved under an inactive parent", [&] { bChild.setActive(true); c.setActive(false);
                                                 bChild.setParent(&c); }, {1, 2}},
        {"that parent on", [&] { c.setActive(true); }, {1, 2, 3, 6}},  // still by creation
        {"copy of a template, children too", [&] { copy = &w->instantiate(tmpl); }, {1, 2, 3, 6, 4, 5}},
        {"added later to an early object", [&] { badge(a, 7); }, {1, 7, 2, 3, 6, 4, 5}},
        {"added to an inactive object", [&] { b.setActive(false); badge(b, 8); }, {1, 7, 3, 6, 4, 5}},
        {"and it goes live with it", [&] { b.setActive(true); }, {1, 7, 2, 8, 3, 6, 4, 5}},
        {"off in its own onEnable", [&] { Object& d = w->create("d"); d.setActive(false);
                                          badge(d, 9).offOnEnable = true; d.setActive(true); },
         {1, 7, 2, 8, 3, 6, 4, 5}},
        {"destroyed with its child: gone at once", [&] { w->destroy(&c); }, {1, 7, 2, 8, 4, 5}},
        {"and after the tick frees them", [&] { w->tick(); }, {1, 7, 2, 8, 4, 5}},
        {"a freed slot reused: still last", [&] { badge(w->create("e"), 10); }, {1, 7, 2, 8, 4, 5, 10}},
        {"copy destroyed with a delay", [&] { w->destroy(copy, 0.01f); w->tick(); w->tick(); }, {1, 7, 2, 8, 10}},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(marks(), s.want) << s.what;
        // The same components a full walk finds, through either kind, cast to the right base.
        EXPECT_EQ(indexed<Marked>(*w), walkLive<Marked>(*w)) << s.what;
        EXPECT_EQ(indexed<Badge>(*w), walkLive<Badge>(*w)) << s.what;
        EXPECT_EQ(indexed<Probe>(*w), walkLive<Probe>(*w)) << s.what;
    }
}

TEST(RandomRanges, BoundsFollowTheConventions) {
    Random r(3);
    bool sawLo = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(2, 5);
        EXPECT_TRUE(v >= 2 && v < 5);
        sawLo |= v == 2;
        int s = r.range(5, 2);  // swapped bounds: between the two
        EXPECT_TRUE(s >= 2 && s < 5);
        float f = r.range(1.0f, -1.0f);
        EXPECT_TRUE(f >= -1 && f <= 1);
    }
    EXPECT_TRUE(sawLo);
    EXPECT_EQ(r.range(4, 4), 4);
}

}  // namespace
}  // namespace eng
