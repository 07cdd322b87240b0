// The render pass: what SpriteRenderer places where, in what order, and how it blends ticks.
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

using RenderPass = RenderFixture;

void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

SpriteRenderer& flat(World& w, const char* name, SortLayer layer, int order, float z, float tag) {
    Object& o = w.create(name);
    o.setLocalPosition({0, 0, z});
    auto& s = o.add<SpriteRenderer>();
    s.size = {1, 1};
    s.layer = layer;
    s.order = order;
    s.color = {tag, 0, 0, 1};  // red channel identifies the quad
    return s;
}

TEST_F(RenderPass, SortsByLayerThenOrderThenFarthestFirstThenSubmission) {
    // Created in scrambled order; the tag is the expected position in the draw list.
    flat(*world, "hero", SortLayer::Hero, 0, 0, 5);
    flat(*world, "sky", SortLayer::Sky, 10, 0, 0);
    flat(*world, "enemyLate", SortLayer::Enemy, 2, 0, 4);
    flat(*world, "enemyNear", SortLayer::Enemy, 1, -5, 3);
    flat(*world, "enemyFar", SortLayer::Enemy, 1, 5, 1);
    flat(*world, "enemyMid", SortLayer::Enemy, 1, 0, 2);
    flat(*world, "front", SortLayer::Foreground, -100, 0, 7);
    flat(*world, "hero2", SortLayer::Hero, 0, 0, 6);  // same key as "hero": submission decides
    auto& hidden = flat(*world, "hidden", SortLayer::Default, 0, 0, 99);
    hidden.visible = false;
    Object& off = flat(*world, "off", SortLayer::Default, 0, 0, 98).object();
    off.setActive(false);

    build();
    ASSERT_EQ(list.world.size(), 8u);
    for (size_t i = 0; i < list.world.size(); ++i)
        EXPECT_FLOAT_EQ(list.world[i].tint.r, static_cast<float>(i)) << "position " << i;
}

TEST_F(RenderPass, SpriteQuadUsesPivotUnitsPerPxAndTheFullWorldTransform) {
    // Pivot 4 px from the left and 6 px down: the art spans x -2..6, y -1..3 units.
    SpriteRef ref = sprite("blade", {4, 6});
    Object& parent = world->create("parent");
    parent.setLocalPosition({10, 20, 0});
    Object& o = world->create("blade", &parent);
    o.setLocalPosition({1, 0, 0});
    auto& s = o.add<SpriteRenderer>();
    s.sprite = ref;

    struct Case {
        const char* what;
        float parentTurnY;
        bool flipX;
        Vec2 tl, br;
    } cases[] = {
        {"facing right", 0, false, {9, 23}, {17, 19}},
        // Facing left turns the parent about y: the child's offset and the art mirror together.
        {"facing left", 180, false, {11, 23}, {3, 19}},
        {"flipX mirrors about the pivot", 0, true, {13, 23}, {5, 19}},
        {"flipX while facing left", 180, true, {7, 23}, {15, 19}},
    };
    for (const Case& c : cases) {
        parent.setLocalEuler({0, c.parentTurnY, 0});
        s.flipX = c.flipX;
        build();
        ASSERT_EQ(list.world.size(), 1u) << c.what;
        const DrawQuad& q = list.world[0];
        EXPECT_EQ(q.sprite, ref) << c.what;
        expectNear(q.corners[0], c.tl, c.what);
        expectNear(q.corners[2], c.br, c.what);
        // The corners stay a rectangle of the art's size.
        EXPECT_NEAR(glm::length(q.corners[1] - q.corners[0]), 8, 1e-4f) << c.what;
        EXPECT_NEAR(glm::length(q.corners[3] - q.corners[0]), 4, 1e-4f) << c.what;
    }

    // A size override scales the art and its pivot together; a z turn tilts it.
    parent.setLocalEuler({0, 0, 90});
    s.flipX = false;
    s.size = {16, 8};
    build();
    // Local corner (-4, 6) of the doubled art, turned 90 degrees, beside the turned child offset.
    expectNear(list.world[0].corners[0], Vec2(10, 21) + Vec2(-6, -4), "turned and resized");
}

TEST_F(RenderPass, CameraSetsTheViewAndNoSpriteMeansNothingDrawn) {
    Object& camObj = world->create("cam");
    camObj.setLocalPosition({30, -4, 0});
    auto& cam = camObj.add<Camera>();
    cam.viewHeight = 90;
    world->create("empty").add<SpriteRenderer>();  // neither sprite nor size: draws nothing
    build(1, 800, 400);
    EXPECT_EQ(list.camera.center, Vec2(30, -4));
    EXPECT_EQ(list.camera.viewHeight, 90);
    EXPECT_TRUE(list.world.empty());
}

struct Mover : ComponentOf<Mover> {
    Vec3 step{0, 0, 0};
    void update() override { object().translate(step); }
};

TEST_F(RenderPass, BlendsBetweenTicksAndSnapsOnTeleportsAndTurns) {
    types.add<Mover>("Mover");
    makeWorld(1);
    Object& o = world->create("runner");
    auto& s = o.add<SpriteRenderer>();
    s.size = {2, 2};
    auto& mover = o.add<Mover>();
    mover.step = {3, 0, 0};

    auto centre = [&] {
        const DrawQuad& q = list.world.at(0);
        return (q.corners[0] + q.corners[2]) * 0.5f;
    };

    world->tick();  // first tick: starts, moves to 3; no earlier placement to blend from
    build(0.5f);
    EXPECT_NEAR(centre().x, 3, 1e-4f);
    world->tick();  // 3 -> 6
    build(0);
    EXPECT_NEAR(centre().x, 3, 1e-4f);
    build(0.5f);
    EXPECT_NEAR(centre().x, 4.5f, 1e-4f);
    build(1);
    EXPECT_NEAR(centre().x, 6, 1e-4f);

    mover.step = {40, 0, 0};  // more than the snap distance in one tick
    world->tick();
    build(0.5f);
    EXPECT_NEAR(centre().x, 46, 1e-4f);

    mover.step = {1, 0, 0};
    world->tick();  // back to small steps: blending resumes
    build(0.5f);
    EXPECT_NEAR(centre().x, 46.5f, 1e-4f);

    o.setLocalEuler({0, 180, 0});  // turns round and steps: no half-turned, squashed frame
    world->tick();
    build(0.5f);
    EXPECT_NEAR(centre().x, 48, 1e-4f);
    EXPECT_NEAR(glm::length(list.world[0].corners[1] - list.world[0].corners[0]), 2, 1e-4f);
}

TEST_F(RenderPass, CameraIsBlendedAndColliderOutlinesComeFromTheHookOnlyWhenAsked) {
    types.add<Mover>("Mover");
    makeWorld(1);
    Object& camObj = world->create("cam");
    camObj.add<Camera>();
    camObj.add<Mover>().step = {0, 2, 0};
    world->tick();
    world->tick();  // camera at y 4, was at 2
    build(0.25f);
    EXPECT_NEAR(list.camera.center.y, 2.5f, 1e-4f);

    int calls = 0;
    rs->colliderOutlines = [&](World&, std::vector<DrawLine>& out) {
        ++calls;
        out.push_back({{0, 0}, {1, 1}, Color::white(), 1});
    };
    build();
    EXPECT_TRUE(list.worldLines.empty());
    rs->showColliders = true;
    build();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.worldLines.size(), 1u);
}

}  // namespace
}  // namespace eng::test
