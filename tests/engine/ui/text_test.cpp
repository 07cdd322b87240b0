// Text: fitting, placement, and the overflow query the content check uses.
#include "ui_fixture.h"

namespace eng::test {
namespace {

struct TextTest : UiFixture {
    Text& label(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        return box(name, pos, size, parent).add<Text>();
    }
};

TEST_F(TextTest, OverflowQueryTriesAnyWordingInTheLabelsBox) {
    // 300x60 box, 36 px: 16 glyphs fit (288 px), 17 do not.
    Text& t = label("Settings", {100, 100}, {300, 60});
    t.text = "Настройки";  // 9 glyphs in 18 bytes: glyphs are what count
    const std::string turkish = "Ayarları değiştir";  // 17 glyphs
    EXPECT_FALSE(t.overflows(metrics));
    EXPECT_FALSE(t.overflows(metrics, "Settings"));
    EXPECT_TRUE(t.overflows(metrics, turkish));
    EXPECT_FALSE(t.fitsWindow(metrics, turkish, 1920, 1080));
    // Allowed to shrink, the Turkish fits at about 35 px; the floor stops it shrinking further.
    t.fit = true;
    EXPECT_FALSE(t.overflows(metrics, turkish));
    EXPECT_TRUE(t.overflows(metrics, "Ayarları değiştirmek için dokunun"));  // 18 px: below it
    // Wrapping trades width for lines: two lines of 36 px need a 72 px tall box.
    t.fit = false;
    t.wrap = true;
    EXPECT_TRUE(t.overflows(metrics, turkish));
    t.object().get<Rect>()->setPosSize({100, 100}, {300, 80});
    EXPECT_FALSE(t.overflows(metrics, turkish));
}

TEST_F(TextTest, StretchedLabelThatFitsAtWideScreensOverflowsAtFourByThree) {
    Object& o = world->create("Banner", canvas);
    Rect& r = o.add<Rect>();
    r.setAnchors({0, 0}, {1, 0});
    r.setOffsets({300, 40}, {-300, 100});  // 1320 wide at 16:9, but only 840 at 4:3
    Text& t = o.add<Text>();
    t.size = 40;
    t.text = std::string(50, 'a');  // 1000 px
    EXPECT_TRUE(t.fitsWindow(metrics, t.text, 1920, 1080));
    EXPECT_FALSE(t.fitsWindow(metrics, t.text, 1440, 1080));
    EXPECT_TRUE(t.overflows(metrics));
}

TEST_F(TextTest, DrawnTextIsFittedScaledPlacedAndNeverBelowTheMinimum) {
    screenW = 1280;
    screenH = 720;  // two thirds of the reference
    Text& fitted = label("Fit", {90, 30}, {300, 60});
    fitted.text = "Ayarları değiştir";
    fitted.fit = true;
    fitted.align = TextAlign::Left;
    fitted.valign = VAlign::Top;
    Text& tiny = label("Tiny", {90, 300}, {600, 90});
    tiny.text = "x";
    tiny.size = 12;
    tiny.align = TextAlign::Right;
    tiny.valign = VAlign::Bottom;
    DrawList d = draw();
    ASSERT_EQ(d.texts.size(), 2u);
    const float k = 720.0f / 1080.0f;
    float fittedRef = d.texts[0].sizePx / k;
    EXPECT_LE(0.5f * fittedRef * 17, 301.0f);
    EXPECT_GT(fittedRef, 34.5f);
    EXPECT_NEAR(d.texts[0].pos.x, 90 * k, 1e-3f);
    EXPECT_NEAR(d.texts[0].pos.y, 30 * k, 1e-3f);
    EXPECT_NEAR(d.texts[1].sizePx, kMinTextSize * k, 1e-3f);  // 1/45 of the screen's height
    EXPECT_NEAR(d.texts[1].pos.x, 690 * k, 1e-3f);
    EXPECT_NEAR(d.texts[1].pos.y, 390 * k - d.texts[1].sizePx, 1e-3f);
}

TEST_F(TextTest, HaloRingsTheGlyphsUnderTheTextAtItsScaledWidth) {
    screenW = 1280;
    screenH = 720;
    Text& name = label("Name", {90, 30}, {300, 60});
    name.text = "Ra";
    name.color = {1, 1, 1, 1};
    name.halo = {0, 0, 0, 0.8f};
    name.haloWidth = 3;
    Text& plain = label("Plain", {90, 300}, {300, 60});
    plain.text = "Ra";
    DrawList d = draw();
    ASSERT_EQ(d.texts.size(), 10u);  // eight halo copies, the name, the plain label
    const DrawText& text = d.texts[8];
    EXPECT_EQ(text.color, name.color);
    const float r = 3 * 720.0f / 1080.0f;
    Vec2 sum{0, 0};
    for (int i = 0; i < 8; ++i) {
        const DrawText& h = d.texts[i];
        EXPECT_EQ(h.color, name.halo);
        EXPECT_EQ(h.text, text.text);
        EXPECT_EQ(h.sizePx, text.sizePx);
        EXPECT_NEAR(glm::length(h.pos - text.pos), r, 1e-3f);
        sum += h.pos - text.pos;
    }
    EXPECT_NEAR(glm::length(sum), 0, 1e-3f);  // an even ring, not a drop shadow
    // The halo draws first: the text lies on top of it.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.screenOrder[i].index, static_cast<uint32_t>(i));
    EXPECT_EQ(d.texts[9].color, plain.color);
}

}  // namespace
}  // namespace eng::test
