// Queries, mirroring by a facing turn, shape errors, and solid collision reports.
#include "physics_fixture.h"

namespace eng::test {
namespace {

using Queries = PhysicsFixture;

// The ray along +x meets sensor at x 8, near at 28 and far at 58, so each call below must pick a
// different one. Zero gravity keeps self around the ray's start during the step.
TEST_F(Queries, RaycastFindsTheNearestSolidOnTheMask) {
    Object& near = wall("near", {30, 0}, {4, 40});
    near.setLayer(4);
    wall("far", {60, 0}, {4, 40});
    trigger("sensor", {10, 0}, {4, 40});
    Object& self = body("self", {0, 0}, {10, 10}, 0);
    step();
    // Starts inside "self", which it ignores; skips the trigger unless asked.
    RaycastHit h = phys->raycast({0, 0}, {1, 0}, 200);
    ASSERT_TRUE(h);
    EXPECT_EQ(&h.collider->object(), &near);
    EXPECT_NEAR(h.distance, 28, 1e-3);
    EXPECT_NEAR(h.normal.x, -1, 1e-4);
    // Clearing bit 4 removes the layer near was put on, so the ray carries on to far.
    h = phys->raycast({0, 0}, {1, 0}, 200, kAllLayers & ~(1u << 4));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->object().name(), "far");
    EXPECT_EQ(phys->raycast({0, 0}, {1, 0}, 200, kAllLayers, true).collider->object().name(),
              "sensor");
    // The sensor's face at x 8 is within these 20 units, so a miss also relies on triggers being
    // skipped by default.
    EXPECT_FALSE(phys->raycast({0, 0}, {1, 0}, 20));  // too short
    EXPECT_FALSE(phys->raycast({0, 0}, {-1, 0}, 200));
    (void)self;
}

// No tick runs in this test, so the queries must pick up each move by themselves.
TEST_F(Queries, OverlapsSeePlacementsAsTheyAreNow) {
    Object& zone = trigger("zone", {0, 0}, {10, 10});
    auto& circle = world->create("ball").add<CircleCollider2D>();
    circle.radius = 5;
    circle.object().setPosition(Vec2{20, 0});
    EXPECT_EQ(phys->overlapPoint({4, 4}), &col(zone));
    EXPECT_EQ(phys->overlapPoint({4, 4}, kAllLayers, false), nullptr);
    // The circle spans x 4.5 to 15.5, half a unit past zone's edge at 5 and ball's at 15.
    EXPECT_EQ(phys->overlapCircle({10, 0}, 5.5f).size(), 2u);  // touches both, no step needed
    zone.setPosition(Vec2{100, 0});
    EXPECT_EQ(phys->overlapCircle({10, 0}, 5.5f), (std::vector<Collider*>{&circle}));
    // Turned 45 degrees, the box reaches 1.41 below its centre, to y 4.59, under zone's top at 5.
    // The upright box on the next line stops at 5.5.
    EXPECT_EQ(phys->overlapBox({100, 6}, {2, 2}, 45).size(), 1u);  // corner dips into zone
    EXPECT_TRUE(phys->overlapBox({100, 6.5f}, {2, 2}, 0).empty());
}

struct MirrorCase {
    const char* name;
    Vec3 parentScale;
};

// PhysicsFixture already derives from testing::Test, so the parameter comes from the bare
// interface; TestWithParam would add a second Test base.
class Mirroring : public PhysicsFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirroring, FacingLeftPutsChildCollidersOnTheOtherSide) {
    Object& hero = world->create("hero");
    hero.setLocalScale(GetParam().parentScale);
    Object& arm = world->create("arm", &hero);
    arm.setLocalPosition({20, 0, 3});
    arm.add<BoxCollider2D>().size = {4, 4};
    auto& own = hero.add<BoxCollider2D>();
    own.size = {2, 2};
    own.offset = {8, 0};
    EXPECT_EQ(phys->overlapPoint({20, 0}), arm.get<Collider>());
    EXPECT_EQ(phys->overlapPoint({8, 0}), &own);
    // A half turn about y maps x to -x: the arm goes from 20 to -20 and the offset box from 8 to
    // -8. The old spots must then be empty. With a depth scale of 0 the transform has no inverse,
    // yet the result must be the same.
    hero.setEuler({0, 180, 0});
    EXPECT_EQ(phys->overlapPoint({-20, 0}), arm.get<Collider>());
    EXPECT_EQ(phys->overlapPoint({20, 0}), nullptr);
    EXPECT_EQ(phys->overlapPoint({-8, 0}), &own);
    EXPECT_EQ(phys->overlapPoint({8, 0}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, Mirroring,
                         ::testing::Values(MirrorCase{"unit", {1, 1, 1}},
                                           MirrorCase{"flat_depth", {1, 1, 0}}),
                         [](const ::testing::TestParamInfo<MirrorCase>& p) {
                             // GoogleTest makes this part of the test's name, so case names must
                             // be unique and use just letters, digits and underscores.
                             return std::string(p.param.name);
                         });

TEST_F(Queries, BadPolygonsFailWithTheObjectsName) {
    EXPECT_EQ(PolygonCollider2D::check({{0, 0}, {4, 0}, {0, 4}}), "");
    EXPECT_NE(PolygonCollider2D::check({{0, 0}, {4, 0}}), "");
    // The outline turns left at (4, 0), cross product 4, but right at (1, 1), cross product -8.
    EXPECT_NE(PolygonCollider2D::check({{0, 0}, {4, 0}, {1, 1}, {0, 4}}), "");  // concave
    EXPECT_NE(PolygonCollider2D::check({{0, 0}, {1, 0}, {2, 0}}), "");          // a line
    Object& o = world->create("spiky");
    // Set outside the try block: storing bad points must not throw, as the error is expected from
    // the step.
    o.add<PolygonCollider2D>().points = {{0, 0}, {4, 0}, {1, 1}, {0, 4}};
    try {
        step();
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("spiky"), std::string::npos);
    }
}

TEST_F(Queries, ShapesBlockAsTheyAreDrawn) {
    // A polygon ramp, a capsule and a circle each hold a falling box at their top.
    Object& ramp = world->create("ramp");
    ramp.add<PolygonCollider2D>().points = {{-20, 0}, {20, 0}, {20, 10}, {-20, 10}};
    Object& pill = world->create("pill");
    pill.setPosition(Vec2{100, 0});
    pill.add<CapsuleCollider2D>().size = {10, 30};
    Object& ball = world->create("ball");
    ball.setPosition(Vec2{200, 0});
    ball.add<CircleCollider2D>().radius = 8;
    Object& a = body("a", {0, 40}, {4, 4});
    Object& b = body("b", {100, 40}, {4, 4});
    Object& c = body("c", {200, 40}, {4, 4});
    record(a);
    step(60);
    // Rest height is the shape's top plus the box's half height of 2: 10 + 2 here, 15 + 2 on the
    // capsule, 8 + 2 on the circle.
    EXPECT_NEAR(a.position().y, 12, 0.2);
    EXPECT_NEAR(b.position().y, 17, 0.2);
    EXPECT_NEAR(c.position().y, 10, 0.3);
    // One hit after 60 steps: a resting contact is not reported again. Taking the log also empties
    // it for the check below.
    EXPECT_EQ(take(), (std::vector<std::string>{"hit:a>ramp"}));
    a.translate({60, 0, 0});  // off the ramp: the contact ends
    step(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"part:a>ramp"}));
}

}  // namespace
}  // namespace eng::test
