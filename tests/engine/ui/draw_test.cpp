// What a canvas draws: order, what is skipped, and how images turn into quads.
#include "engine/content/assets.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Builds images, texts and sliders on the fixture's canvas, calls draw and checks the quads in the
// returned list: their order, corners, UVs and tint. Two sprites of known size, 100x50 and 64x64,
// are registered up front so that expected UVs and aspect ratios can be worked out by hand. Sizes
// are given in reference pixels, and the quads come back in screen pixels.
struct DrawTest : UiFixture {
    Assets assets;
    SpriteRef panel, ring;
    DrawTest() {
        SpriteInfo p;
        p.name = "panel";
        p.w = 100;
        p.h = 50;
        panel = assets.addSprite(p);
        SpriteInfo r;
        r.name = "ring";
        r.w = 64;
        r.h = 64;
        ring = assets.addSprite(r);
        ui->setAssets(&assets);
    }
    Image& image(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        return box(name, pos, size, parent).add<Image>();
    }
    static float area(const DrawQuad& q) {  // shoelace, for the fan's wedges
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2& p = q.corners[i];
            const Vec2& n = q.corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        // The sign depends on the winding, so the absolute value makes either direction count. A
        // 10x10 box sums to 200 and yields 100; a quad with two equal corners gives the area of
        // its triangle.
        return std::fabs(a) * 0.5f;
    }
};

TEST_F(DrawTest, CanvasesDrawBySortOrderThenHierarchySkippingWhatIsOff) {
    // Created first but expected last, which shows that sortOrder outranks creation order.
    Object& top = world->create("Popup");
    top.add<Canvas>().sortOrder = 5;
    image("OnTop", {0, 0}, {10, 10}, &top).color = {0, 0, 1, 1};
    Image& back = image("Back", {0, 0}, {10, 10});
    back.color = {1, 0, 0, 1};
    Object& front = box("Front", {0, 0}, {10, 10});
    front.add<Text>().text = "hi";
    image("Child", {0, 0}, {5, 5}, &front).color = {0, 1, 0, 1};
    image("Off", {0, 0}, {5, 5}).object().setActive(false);
    image("Disabled", {0, 0}, {5, 5}).setEnabled(false);
    DrawList d = draw();
    // Back, Child and OnTop give one quad each; the inactive object and the disabled component
    // give none.
    ASSERT_EQ(d.screen.size(), 3u);
    EXPECT_EQ(d.screen[0].tint, back.color);
    EXPECT_EQ(d.screen[1].tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(d.screen[2].tint, (Color{0, 0, 1, 1}));
    // The text sits between its own object's image (none) and its child's.
    ASSERT_EQ(d.screenOrder.size(), 4u);
    EXPECT_FALSE(d.screenOrder[0].text);
    EXPECT_TRUE(d.screenOrder[1].text);
    EXPECT_FALSE(d.screenOrder[2].text);
}

TEST_F(DrawTest, NineSliceKeepsCapsAndFillsCropTheArt) {
    screenH = 540;  // half the reference: caps scale with the screen
    screenW = 960;
    Image& bar = image("Bar", {100, 100}, {600, 40});
    bar.sprite = panel;
    bar.nineSlice = {20, 10, 20, 10};
    DrawList d = draw();
    // Three columns by three rows, listed row by row, so index 0 is the top-left cap and index 4
    // the centre. At half scale the bar spans x 50 to 350.
    ASSERT_EQ(d.screen.size(), 9u);
    const DrawQuad& tl = d.screen[0];
    EXPECT_FLOAT_EQ(tl.corners[0].x, 50);
    EXPECT_FLOAT_EQ(tl.corners[2].x, 60);  // 20 sprite px at half scale
    // The cap's share of the art, not of the screen: 20 of 100 pixels across and 10 of 50 down,
    // both 0.2.
    EXPECT_FLOAT_EQ(tl.u1, 0.2f);
    EXPECT_FLOAT_EQ(tl.v1, 0.2f);
    const DrawQuad& mid = d.screen[4];
    EXPECT_FLOAT_EQ(mid.corners[2].x, 350 - 10);
    EXPECT_FLOAT_EQ(mid.u1, 0.8f);

    // Half a horizontal fill drops the right cap and crops the middle with its UVs.
    bar.fillAmount = 0.5f;
    d = draw();
    // Half of the 300 pixel bar ends at x = 200, short of the right cap's start at 340, which
    // leaves two columns of three rows.
    ASSERT_EQ(d.screen.size(), 6u);
    float right = 0;
    for (auto& q : d.screen) right = std::max(right, q.corners[2].x);
    EXPECT_FLOAT_EQ(right, 50 + 150);
    // The middle column is cut from 280 to 140 pixels wide, so its UV range of 0.2 to 0.8 stops at
    // 0.5.
    EXPECT_NEAR(d.screen[1].u1, 0.2f + 0.6f * (140.0f / 280.0f), 1e-5f);

    // A vertical fill grows from the bottom.
    Image& plain = image("Gauge", {0, 0}, {100, 200});
    plain.sprite = panel;
    plain.fillMethod = FillMethod::Vertical;
    plain.fillAmount = 0.25f;
    bar.setEnabled(false);
    d = draw();
    ASSERT_EQ(d.screen.size(), 1u);
    // The gauge is 100 pixels tall on screen, so a quarter fill covers y 75 to 100 and samples the
    // art from v = 0.75 down.
    EXPECT_FLOAT_EQ(d.screen[0].corners[0].y, 75);
    EXPECT_FLOAT_EQ(d.screen[0].corners[2].y, 100);
    EXPECT_FLOAT_EQ(d.screen[0].v0, 0.75f);
    plain.fillAmount = 0;
    EXPECT_TRUE(draw().screen.empty());
}

TEST_F(DrawTest, RadialFillFanCoversItsShareOfTheBox) {
    Image& cd = image("Cooldown", {0, 0}, {200, 100});
    cd.fillMethod = FillMethod::Radial360;
    // Fill is a share of the angle, not of the area, and the box is not square: at 0.1 the 36
    // degree wedge covers about 908 square pixels, not 2000.
    for (float fill : {0.1f, 0.3f, 0.5f, 0.8f}) {
        cd.fillAmount = fill;
        DrawList d = draw();
        float sum = 0;
        for (auto& q : d.screen) sum += area(q);
        // The area swept from twelve o'clock to the angle, measured on the box.
        float expected;
        {
            // Integrate by fine sampling of the box: points whose clockwise angle from the
            // top is below fill * 360 degrees.
            int in = 0, total = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x) {
                    float dx = x + 0.5f - 100, dy = y + 0.5f - 50;
                    // Swapping the arguments and negating dy puts zero at the top and grows
                    // clockwise, since y points down. The left half comes out negative and is
                    // shifted by a full turn, so nine o'clock becomes 0.75 of the circle.
                    float a = std::atan2(dx, -dy);
                    if (a < 0) a += 2 * kPi;
                    in += a < fill * 2 * kPi;
                    ++total;
                }
            expected = 200.0f * 100.0f * static_cast<float>(in) / static_cast<float>(total);
        }
        // The sampled area is only approximate along the slanted edge, hence a tolerance of 60 out
        // of 20000 square pixels.
        EXPECT_NEAR(sum, expected, 60.0f) << "fill " << fill;
    }
}

TEST_F(DrawTest, PreserveAspectFitsInsideAndButtonTintsItsImage) {
    Image& icon = image("Icon", {0, 0}, {300, 100});
    icon.sprite = ring;
    icon.preserveAspect = true;
    icon.color = {1, 1, 1, 0.5f};
    Button& b = icon.object().add<Button>();
    b.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    b.interactable = false;
    step();
    DrawList d = draw();
    ASSERT_EQ(d.screen.size(), 1u);
    // The square sprite is limited by the height of 100 and centred in the 300 wide box, leaving
    // 100 free on either side.
    EXPECT_FLOAT_EQ(d.screen[0].corners[0].x, 100);
    EXPECT_FLOAT_EQ(d.screen[0].corners[2].x, 200);
    // The disabled colour multiplies the image's own colour, so the alpha of 0.5 is kept.
    EXPECT_EQ(d.screen[0].tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(DrawTest, BarFillFollowsTheValue) {
    Object& bar = box("Health", {40, 40}, {500, 30});
    Slider& s = bar.add<Slider>();
    s.maxValue = 1000;
    s.value = 660;
    Object& fill = world->create("Fill", &bar);
    Rect& r = fill.add<Rect>();
    // Stretched over the whole bar at first; the slider then pulls anchorMax.x in to 660 / 1000 =
    // 0.66, which puts the right edge at 40 + 0.66 * 500 = 370.
    r.setAnchors({0, 0}, {1, 1});
    fill.add<Image>();
    s.fill = fill.ref();
    DrawList d = draw();
    ASSERT_EQ(d.screen.size(), 1u);
    EXPECT_FLOAT_EQ(r.anchorMax.x, 0.66f);
    EXPECT_FLOAT_EQ(d.screen[0].corners[2].x, 40 + 330);
}

}  // namespace
}  // namespace eng::test
