// Bodies against solids: units, no tunnelling, pushing out of walls, layers, one-way platforms.
#include "physics_fixture.h"

namespace eng::test {
namespace {

using Motion = PhysicsFixture;

TEST_F(Motion, RunsInGameUnitsWithoutClippingFastMoves) {
    Object& faller = body("faller", {0, 0}, {10, 10});
    Object& dasher = body("dasher", {0, 500}, {10, 10}, 0);
    rb(dasher).setVelocity({600, 0});
    step(30);  // half a second
    // v = g t with g = 400 units/s^2; a 600 units/s dash covers 300 units, not a capped 60.
    EXPECT_NEAR(rb(faller).velocity().y, -200, 1);
    EXPECT_NEAR(dasher.position().x, 300, 1);
    EXPECT_NEAR(rb(dasher).velocity().x, 600, 0.01);
}

struct TunnelCase {
    const char* name;
    Vec2 dir;           // toward the solid
    Vec2 velocity;      // held each step (units/s)
    float movePerCall;  // direct moves along dir, units
    int movesPerStep;
};

class NoTunnelling : public PhysicsFixture, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(NoTunnelling, EndsOnTheNearSideOfAThinSolid) {
    const TunnelCase& tc = GetParam();
    // A 4-unit solid whose near face is 100 units away; the body is 10x10.
    Vec2 d = tc.dir;
    Vec2 across(std::fabs(d.y), std::fabs(d.x));
    wall("solid", d * 102.0f, across * 400.0f + glm::abs(d) * 4.0f);
    Object& b = body("runner", {0, 0}, {10, 10}, 0);
    auto& drv = b.add<Driver>();
    drv.holdVelocity = tc.velocity != Vec2(0, 0);
    drv.velocity = tc.velocity;
    drv.step = d * tc.movePerCall;
    drv.times = tc.movesPerStep;
    float furthest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        furthest = std::max(furthest, glm::dot(rb(b).position(), d));
    }
    // Near face at 100, half the body is 5: it must reach the face and never cross it.
    EXPECT_LE(furthest, 95.2f) << tc.name;
    EXPECT_GE(glm::dot(rb(b).position(), d), 94.0f) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, NoTunnelling,
    ::testing::Values(TunnelCase{"velocity into wall", {1, 0}, {600, 0}, 0, 0},
                      TunnelCase{"velocity into floor", {0, -1}, {0, -600}, 0, 0},
                      TunnelCase{"two moves a step into wall", {1, 0}, {0, 0}, 5, 2},
                      TunnelCase{"moves longer than the wall", {1, 0}, {0, 0}, 7, 3},
                      TunnelCase{"moves into floor", {0, -1}, {0, 0}, 5, 2},
                      TunnelCase{"velocity plus moves", {1, 0}, {600, 0}, 5, 2}),
    [](const ::testing::TestParamInfo<TunnelCase>& p) {
        std::string s = p.param.name;
        for (char& c : s)
            if (c == ' ') c = '_';
        return s;
    });

TEST_F(Motion, DirectMovesSlideAlongTheFloorTheyRestOn) {
    wall("floor", {0, -2}, {1000, 4});
    Object& b = body("walker", {0, 5}, {10, 10});
    step(20);  // settle
    EXPECT_NEAR(b.position().y, 5, 0.2);
    auto& drv = b.add<Driver>();
    drv.step = {3, -1};  // pressing down and right: the floor takes the down part
    drv.times = 1;
    step(20);  // one move a step from the next tick on
    EXPECT_NEAR(b.position().x, 60, 0.5);
    EXPECT_NEAR(b.position().y, 5, 0.2);
}

struct PlaceCase {
    const char* name;
    Vec2 solidCentre, solidSize;
    Vec2 placed;
    Vec2 expectSide;  // direction it must come out toward
    float faceLimit;  // the solid's face on that side
    bool byTeleport;
};

class PlacedInside : public PhysicsFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacedInside, ComesOutOnTheArenaSide) {
    const PlaceCase& pc = GetParam();
    wall("solid", pc.solidCentre, pc.solidSize);
    Object* b;
    if (pc.byTeleport) {
        b = &body("placed", {0, 0}, {10, 10}, 0);
        step();
        rb(*b).teleport(pc.placed);
    } else {
        b = &body("placed", pc.placed, {10, 10}, 0);
    }
    step();
    float along = glm::dot(rb(*b).position(), pc.expectSide);
    // Its centre ends beyond the face by at least half its size.
    EXPECT_GE(along, pc.faceLimit + 5 - 0.01f) << pc.name;
    EXPECT_LE(along, pc.faceLimit + 5 + 0.5f) << pc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, PlacedInside,
    ::testing::Values(
        // Past the middle of a right-hand wall: the shorter way out would leave the arena.
        PlaceCase{"right_wall_outer_half", {200, 0}, {20, 400}, {206, 0}, {-1, 0}, -190, false},
        PlaceCase{"left_wall_outer_half", {-200, 0}, {20, 400}, {-206, 0}, {1, 0}, -190, true},
        PlaceCase{"floor", {0, -10}, {1000, 20}, {40, -3}, {0, 1}, 0, false},
        PlaceCase{"teleport_into_right_wall", {200, 0}, {20, 400}, {195, 0}, {-1, 0}, -190, true}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST_F(Motion, LayersAndIgnoredPairsPassThrough) {
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode == 0 ? "layer matrix" : "ignored pair");
        world = std::make_unique<World>(WorldConfig{1, &types});
        phys = &world->addService<PhysicsWorld>();
        Object& w = wall("wall", {50, 0}, {4, 400});
        w.setLayer(2);
        Object& b = body("ghost", {0, 0}, {10, 10}, 0);
        b.setLayer(1);
        if (mode == 0)
            phys->setLayerCollision(1, 2, false);
        else
            phys->ignoreCollision(col(w), col(b));
        rb(b).setVelocity({300, 0});
        auto& drv = b.add<Driver>();
        drv.step = {2, 0};
        drv.times = 1;
        step(20);
        EXPECT_GT(b.position().x, 100);
        EXPECT_FALSE(phys->layersCollide(1, 2) && mode == 0);
    }
    // And the same wall does stop a body on a layer that collides.
    Object& c = body("solid", {0, 100}, {10, 10}, 0);
    c.setLayer(3);
    rb(c).setVelocity({300, 0});
    step(20);
    EXPECT_LT(c.position().x, 48);
}

TEST_F(Motion, OneWayPlatformPassesFromBelowAndHoldsFromAbove) {
    Object& plat = wall("ledge", {0, -2}, {200, 4});
    col(plat).oneWay = true;
    Object& riser = body("riser", {-50, -30}, {10, 10});
    rb(riser).setVelocity({0, 300});
    Object& dropper = body("dropper", {50, 60}, {10, 10});
    rb(dropper).setVelocity({0, -600});
    // A direct move from below passes too.
    Object& hopper = body("hopper", {0, -30}, {10, 10}, 0);
    float riserTop = -1000;
    for (int i = 0; i < 90; ++i) {
        if (i == 1) hopper.translate({0, 40, 0});
        step();
        riserTop = std::max(riserTop, riser.position().y);
    }
    EXPECT_GT(riserTop, 20);                 // went up through it...
    EXPECT_NEAR(riser.position().y, 5, 0.3);   // ...and landed on top coming down
    EXPECT_NEAR(dropper.position().y, 5, 0.3);  // fell onto it at 600 units/s and stayed
    EXPECT_NEAR(hopper.position().y, 10, 0.01);
}

TEST_F(Motion, SameInputsGiveTheSameState) {
    auto run = [&] {
        world = std::make_unique<World>(WorldConfig{7, &types});
        phys = &world->addService<PhysicsWorld>();
        wall("floor", {0, -2}, {400, 4});
        wall("wall", {100, 50}, {4, 100});
        for (int i = 0; i < 5; ++i) {
            Object& b = body("b" + std::to_string(i), {i * 12.0f - 30, 20.0f + i * 11}, {10, 10});
            rb(b).freezeRotation = i % 2 == 0;
            rb(b).setVelocity({200.0f + 50 * i, 0});
        }
        step(90);
        return world->stateHash();
    };
    uint64_t a = run();
    EXPECT_EQ(a, run());
}

}  // namespace
}  // namespace eng::test
