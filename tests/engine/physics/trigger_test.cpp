// Trigger contacts: order within a step, lifecycle, bodies hearing their colliders, animated
// and fast triggers.
#include <algorithm>

#include "physics_fixture.h"

namespace eng::test {
namespace {

using Triggers = PhysicsFixture;

// Slides its object's local x by `speed` units each tick, or jumps to `jumpTo` on tick `jumpAt`.
class Animate : public ComponentOf<Animate> {
public:
    float speed = 0;
    int jumpAt = -1;
    float jumpTo = 0;
    int ticks = 0;
    void update() override {
        Vec3 p = object().localPosition();
        p.x += speed;
        if (ticks++ == jumpAt) p.x = jumpTo;
        object().setLocalPosition(p);
    }
};

// Destroys its own object in update() when armed: after the tick's contact pass.
class SelfDestruct : public ComponentOf<SelfDestruct> {
public:
    bool armed = false;
    void update() override {
        if (armed) world().destroy(&object());
    }
};

int rank(const std::string& e) {
    if (e.rfind("exit", 0) == 0) return 0;
    if (e.rfind("enter", 0) == 0) return 1;
    return 2;
}

TEST_F(Triggers, ExitsThenEntersThenStaysInOneStep) {
    Object& zone = trigger("zone", {0, 0}, {20, 20});
    // Small moves, so that no swept hull blurs the edges: a leaves, b arrives, c stays.
    Object& a = trigger("a", {11.5f, 0}, {4, 4});
    Object& b = trigger("b", {-12.4f, 0}, {4, 4});
    trigger("c", {0, 5}, {4, 4});
    step();
    // A pair that begins touching stays in the same step too, after every enter.
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:zone>a", "enter:a>zone", "enter:zone>c",
                                                "enter:c>zone", "stay:zone>a", "stay:a>zone",
                                                "stay:zone>c", "stay:c>zone"}));
    a.setPosition(Vec2{12.4f, 0});
    b.setPosition(Vec2{-11.5f, 0});
    step();
    auto got = take();
    EXPECT_EQ(got, (std::vector<std::string>{"exit:zone>a", "exit:a>zone", "enter:zone>b",
                                             "enter:b>zone", "stay:zone>b", "stay:b>zone",
                                             "stay:zone>c", "stay:c>zone"}));
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(),
                               [](auto& x, auto& y) { return rank(x) < rank(y); }));
    (void)zone;
}

TEST_F(Triggers, StaysGoOnForARestingBody) {
    wall("floor", {0, -2}, {400, 4});
    Object& crate = body("crate", {0, 5}, {10, 10});
    trigger("zone", {0, 10}, {40, 30});
    step(60);
    auto got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "stay:zone>crate"), 60);
    EXPECT_EQ(std::count(got.begin(), got.end(), "exit:zone>crate"), 0);
    EXPECT_NEAR(crate.position().y, 5, 0.2);
}

TEST_F(Triggers, SwitchingOffSendsExitsAndOnSendsEnters) {
    trigger("zone", {0, 0}, {20, 20});
    Object& a = trigger("a", {0, 0}, {4, 4});
    step();
    take();
    col(a).setEnabled(false);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit:zone>a", "exit:a>zone"}));
    step();
    EXPECT_TRUE(take().empty());
    col(a).setEnabled(true);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:zone>a", "enter:a>zone", "stay:zone>a",
                                                "stay:a>zone"}));
    // Deactivating the object works the same; its own components are inactive and hear nothing.
    a.setActive(false);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit:zone>a"}));
}

TEST_F(Triggers, DestroyingSendsExitsToTheOtherSideOnly) {
    for (bool inUpdate : {false, true}) {
        SCOPED_TRACE(inUpdate ? "destroyed after the contact pass" : "destroyed between ticks");
        world = std::make_unique<World>(WorldConfig{1, &types});
        phys = &world->addService<PhysicsWorld>();
        trigger("zone", {0, 0}, {20, 20});
        Object& a = trigger("a", {0, 0}, {4, 4});
        auto& sd = a.add<SelfDestruct>();
        step();
        take();
        if (inUpdate)
            sd.armed = true;
        else
            world->destroy(&a);
        step(2);
        // Armed in update, it still overlaps at that tick's contact pass.
        auto want = inUpdate ? std::vector<std::string>{"stay:zone>a", "stay:a>zone", "exit:zone>a"}
                             : std::vector<std::string>{"exit:zone>a"};
        EXPECT_EQ(take(), want);
    }
}

TEST_F(Triggers, SpawningInOverlapSendsEnters) {
    trigger("zone", {0, 0}, {20, 20});
    Object& proto = trigger("proto", {0, 0}, {4, 4}, &world->templateRoot());
    step();
    EXPECT_TRUE(take().empty());  // templates take no part
    Object& copy = world->instantiate(proto, Vec3(3, 0, 0), Quat(1, 0, 0, 0));
    Object& far = world->instantiate(proto, Vec3(300, 0, 0), Quat(1, 0, 0, 0));
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:zone>proto", "enter:proto>zone",
                                                "stay:zone>proto", "stay:proto>zone"}));
    EXPECT_NE(col(copy).sequence(), col(far).sequence());
}

TEST_F(Triggers, ABodyHearsItsOwnCollidersOnce) {
    Object& hero = body("hero", {0, 0}, {10, 20}, 0);
    record(hero);
    trigger("hitbox", {15, 0}, {10, 4}, &hero);
    trigger("zone", {22, 0}, {6, 6});  // overlaps the hitbox, not the hero's box
    step();
    auto got = take();
    std::sort(got.begin(), got.end());
    // The hitbox and the hero's own box never meet: a body does not touch itself.
    EXPECT_EQ(got, (std::vector<std::string>{"enter:hero>zone", "enter:hitbox>zone",
                                             "enter:zone>hitbox", "stay:hero>zone",
                                             "stay:hitbox>zone", "stay:zone>hitbox"}));
}

TEST_F(Triggers, AnimatedChildMeetsSolidsAndTriggers) {
    Object& rig = world->create("rig");
    Object& blade = trigger("blade", {0, 0}, {4, 4}, &rig);
    blade.add<Animate>().speed = 2;
    Object& post = wall("post", {20, 0}, {4, 40});
    record(post);
    trigger("flag", {40, 0}, {4, 40});
    step(30);
    auto got = take();
    for (const char* e : {"enter:blade>post", "enter:post>blade", "exit:blade>post",
                          "enter:blade>flag", "enter:flag>blade", "exit:blade>flag"})
        EXPECT_EQ(std::count(got.begin(), got.end(), e), 1) << e;
}

TEST_F(Triggers, FastBladeSweepHitsAThinTarget) {
    Object& rig = world->create("rig");
    Object& blade = trigger("blade", {0, 0}, {2, 10}, &rig);
    auto& anim = blade.add<Animate>();
    anim.jumpAt = 1;
    anim.jumpTo = 40;  // 40 units in one step
    Object& target = body("target", {20, 0}, {1, 20}, 0);
    record(target);
    step(4);
    auto got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "enter:blade>target"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "enter:target>blade"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "exit:blade>target"), 1);  // gone next step
}

}  // namespace
}  // namespace eng::test
