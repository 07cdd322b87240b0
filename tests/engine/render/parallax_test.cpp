// Parallax: how far a layer follows the camera, tiling across the view, and sky cover scaling.
#include "engine/render/camera.h"
#include "engine/render/parallax_layer.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

TEST(ParallaxMath, AnchorFollowsTheCameraByOneMinusFactor) {
    struct Case { Vec2 anchor, cam; float factor; Vec2 want; } cases[] = {
        {{0, 0}, {100, 40}, 1, {0, 0}},       // world-fixed
        {{0, 0}, {100, 40}, 0, {100, 40}},    // rides with the camera
        {{0, 0}, {100, 40}, 0.25f, {75, 30}},
        {{20, 10}, {20, 10}, 0.5f, {20, 10}}, // camera on the anchor: drawn where placed
        {{20, 0}, {-80, 0}, 0.5f, {-30, 0}},
    };
    for (const Case& c : cases) {
        Vec2 got = ParallaxLayer::shiftedAnchor(c.anchor, c.cam, c.factor);
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.factor;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.factor;
    }
    EXPECT_FLOAT_EQ(ParallaxLayer::coverScale({8, 4}, {16, 4}), 2);   // width decides
    EXPECT_FLOAT_EQ(ParallaxLayer::coverScale({8, 4}, {8, 12}), 3);   // height decides
    int first = 0, last = 0;
    ParallaxLayer::tileRange(0, 10, -25, 5, first, last);
    EXPECT_EQ(first, -3);
    EXPECT_EQ(last, 0);
    ParallaxLayer::tileRange(0, 0.001f, -1e6f, 1e6f, first, last);
    EXPECT_EQ(last - first + 1, ParallaxLayer::kMaxTiles);
}

struct ParallaxPass : RenderFixture {
    ParallaxLayer* layer = nullptr;
    ParallaxPass() {
        Object& cam = world->create("cam");
        cam.setLocalPosition({100, 0, 0});
        cam.add<Camera>().viewHeight = 120;
        Object& o = world->create("hills");
        layer = &o.add<ParallaxLayer>();
        layer->sprite = sprite("hills", {8, 4});  // 8x4 units, pivot in the middle
        layer->factor = 0.25f;
    }
};

TEST_F(ParallaxPass, RepeatedLayerTilesEdgeToEdgeAcrossTheWholeView) {
    layer->repeatX = true;
    build(1, 1280, 720);  // 213.3 x 120 units
    const float viewLeft = 100 - 120.0f * 1280 / 720 / 2, viewRight = 200 - viewLeft;
    ASSERT_GE(list.world.size(), 27u);
    float minX = 1e9f, maxX = -1e9f;
    bool sawAnchorTile = false;
    for (size_t i = 0; i < list.world.size(); ++i) {
        const DrawQuad& q = list.world[i];
        minX = std::min(minX, q.corners[0].x);
        maxX = std::max(maxX, q.corners[1].x);
        if (i > 0) {
            EXPECT_NEAR(q.corners[0].x, list.world[i - 1].corners[1].x, 1e-3f);
        }
        EXPECT_NEAR(q.corners[0].y, 2, 1e-4f);
        sawAnchorTile = sawAnchorTile || std::fabs(q.corners[0].x - 71) < 1e-3f;
    }
    EXPECT_TRUE(sawAnchorTile);  // the tile at the shifted anchor (75) is among them
    EXPECT_LE(minX, viewLeft);
    EXPECT_GE(maxX, viewRight);
    EXPECT_LT(maxX - minX, viewRight - viewLeft + 2 * 8 + 1e-3f);  // no tiles beyond one spare
}

TEST_F(ParallaxPass, ScreenFixedSkyCoversTheViewCentredOnTheCamera) {
    layer->screenFixed = true;
    build(1, 1280, 720);
    ASSERT_EQ(list.world.size(), 1u);
    // 8x4 art scaled by 30 (the height decides): 240 x 120 around the camera.
    const DrawQuad& q = list.world[0];
    EXPECT_NEAR(q.corners[0].x, -20, 1e-3f);
    EXPECT_NEAR(q.corners[0].y, 60, 1e-3f);
    EXPECT_NEAR(q.corners[2].x, 220, 1e-3f);
    EXPECT_NEAR(q.corners[2].y, -60, 1e-3f);
}

}  // namespace
}  // namespace eng::test
