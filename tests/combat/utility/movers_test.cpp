// Timed destruction, the accelerating spin and straight flight, stepped by the real world.
#include "combat/utility/movers.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

using MoversTest = UtilityFixture;

TEST_F(MoversTest, DestroyOnlyAfterTheTimerIsSwitchedOn) {
    eng::Object& keep = world->create("Keep");
    keep.add<ObjDestroy>().timeToDestroy = 0.5f;
    eng::Object& go = world->create("Go");
    auto& timer = go.add<ObjDestroy>();
    timer.timeToDestroy = 0.5f;
    timer.TimerOn = true;
    eng::ObjectRef keepRef = keep.ref(), goRef = go.ref();

    step(29);  // 29/60 s: not yet
    EXPECT_TRUE(goRef);
    step(2);
    EXPECT_FALSE(goRef);
    step(600);  // ten seconds with the timer never switched on
    EXPECT_TRUE(keepRef);
}

TEST_F(MoversTest, SpinGrowsFourDegreesPerSecondAboutTheScenesDepthAxis) {
    // Facing left mirrors the object's own z; the spin must still turn counter-clockwise on
    // screen.
    eng::Object& o = world->create("Spinner");
    o.setEuler({0, 180, 0});
    auto& spin = o.add<ObjRotate>();
    spin.speed = 90;
    step(60);
    EXPECT_NEAR(spin.speed, 94, 1e-3);
    // The angle is the sum of each frame's speed: 90 + 4 * (0 + 1 + ... + 59) / 3600 degrees.
    float turned = 90 + 4.0f * (59 * 60 / 2) / 3600.0f;
    eng::Vec3 right = o.right();
    float expect = (180 + turned) * eng::kDegToRad;  // the right axis started at 180 degrees
    EXPECT_NEAR(right.x, std::cos(expect), 1e-3);
    EXPECT_NEAR(right.y, std::sin(expect), 1e-3);
}

TEST_F(MoversTest, FlightAlongRightAndForwardAfterTheDelay) {
    struct Case {
        const char* what;
        eng::Vec3 euler;
        float speedX, speedZ;
        bool delay;
        eng::Vec2 after1s;
    };
    const Case cases[] = {
        {"right axis", {0, 0, 0}, 60, 0, false, {60, 0}},
        {"mirrored right axis flies left", {0, 180, 0}, 60, 0, false, {-60, 0}},
        {"half a second held still", {0, 0, 0}, 60, 0, true, {30, 0}},
        {"aimed down: forward axis", {90, 0, 0}, 0, 40, false, {0, -40}},
        {"negative forward speed is ignored", {90, 0, 0}, 0, -40, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Object& o = world->create(c.what);
        o.setEuler(c.euler);
        auto& mv = o.add<ObjectMove>();
        mv.speedX = c.speedX;
        mv.speedZ = c.speedZ;
        mv.Delay = c.delay;
        mv.DelayTime = 0.5f;
        step(60);
        EXPECT_NEAR(o.position().x, c.after1s.x, 1.1f);
        EXPECT_NEAR(o.position().y, c.after1s.y, 1.1f);
        world->destroy(&o);
        step();
    }
}

TEST_F(MoversTest, LinksByNumber) {
    eng::Object& a = world->create("A");
    eng::Object& b = world->create("B");
    LinkToObjects links;
    links.Obj_1 = a.ref();
    links.Obj_15 = b.ref();
    EXPECT_EQ(links.obj(1).get(), &a);
    EXPECT_EQ(links.obj(15).get(), &b);
    EXPECT_FALSE(links.obj(0));
    EXPECT_FALSE(links.obj(16));
}

}  // namespace
}  // namespace game::test
