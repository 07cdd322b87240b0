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
            // Neighbours overlap by the baker's transparent border (2 px a side at 0.5 units a
            // px), so their pictures meet edge to edge.
            const float border = 2 * SpriteInfo::kPadding * 0.5f;
            EXPECT_NEAR(q.corners[0].x, list.world[i - 1].corners[1].x - border, 1e-3f);
        }
        EXPECT_NEAR(q.corners[0].y, 2, 1e-4f);
        sawAnchorTile = sawAnchorTile || std::fabs(q.corners[0].x - 71) < 1e-3f;
    }
    EXPECT_TRUE(sawAnchorTile);  // the tile at the shifted anchor (75) is among them
    EXPECT_LE(minX, viewLeft);
    EXPECT_GE(maxX, viewRight);
    EXPECT_LT(maxX - minX, viewRight - viewLeft + 2 * 8 + 1e-3f);  // no tiles beyond one spare
}

// The sky must fill the screen at every aspect the game runs at, also when its ink is lopsided
// (a glow spilling past the picture on one side moves the pivot off the pixel box's centre).
TEST_F(ParallaxPass, ScreenFixedSkyCoversEveryAspectWithItsOpaquePicture) {
    struct Art { const char* name; int w, h; Vec2 pivot; } arts[] = {
        {"centred", 68, 52, {34, 26}},
        {"glow spills right and up", 96, 70, {34, 44}},  // opaque half: 31.5 x 23.5 px
        {"glow spills left and down", 96, 70, {62, 26}},
    };
    struct View { int w, h; } views[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
    const float upp = 0.5f, pad = static_cast<float>(SpriteInfo::kPadding);
    for (const Art& a : arts) {
        layer->sprite = sprite(a.name, a.pivot, a.w, a.h);
        layer->screenFixed = true;
        for (const View& v : views) {
            SCOPED_TRACE(std::string(a.name) + " " + std::to_string(v.w) + "x" + std::to_string(v.h));
            build(1, v.w, v.h);
            ASSERT_EQ(list.world.size(), 1u);
            const DrawQuad& q = list.world[0];
            const float s = (q.corners[1].x - q.corners[0].x) / (static_cast<float>(a.w) * upp);
            // The pivot sits on the camera.
            EXPECT_NEAR(q.corners[0].x + a.pivot.x * upp * s, 100, 1e-3f);
            EXPECT_NEAR(q.corners[0].y - a.pivot.y * upp * s, 0, 1e-3f);
            // The opaque picture (inside the baker's transparent border) holds the whole view...
            const float halfW = 60.0f * static_cast<float>(v.w) / static_cast<float>(v.h);
            const float opL = q.corners[0].x + pad * upp * s, opR = q.corners[2].x - pad * upp * s;
            const float opT = q.corners[0].y - pad * upp * s, opB = q.corners[2].y + pad * upp * s;
            EXPECT_LE(opL, 100 - halfW);
            EXPECT_GE(opR, 100 + halfW);
            EXPECT_GE(opT, 60.0f);
            EXPECT_LE(opB, -60.0f);
            // ...and is no larger than needed: on its tighter axis it reaches within a pixel.
            const float slackX = std::min(100 - halfW - opL, opR - 100 - halfW);
            const float slackY = std::min(opT - 60, -60 - opB);
            EXPECT_LE(std::min(slackX, slackY), upp * s);
        }
    }
}

}  // namespace
}  // namespace eng::test
