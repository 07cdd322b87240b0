// Text through the game's fonts: measuring without a window, wrapping that drawing and
// measuring agree on, and drawn text landing where its alignment says.
#include <gtest/gtest.h>

#include "platform/video/offscreen.h"
#include "platform/video/painter.h"

namespace plat {
namespace {

TEST(TextMetricsTest, MeasuresWithTheFontsAndWrapsAtTheWidth) {
    FontSet fonts;
    ASSERT_NE(fonts.font(24, false), nullptr) << fonts.error();
    TtfTextMetrics m(fonts);
    eng::Vec2 one = m.measure("Svyatogor", 24, 0, false);
    EXPECT_GT(one.x, 50);
    EXPECT_GT(one.y, 20);
    EXPECT_LT(one.y, 40);
    EXPECT_GT(m.measure("Svyatogor", 48, 0, false).x, one.x * 1.8f);  // scales with size
    EXPECT_GT(m.measure("Svyatogor", 24, 0, true).x, one.x);          // bold is wider

    eng::Vec2 wrapped = m.measure("one two three four five six", 24, one.x, false);
    EXPECT_LE(wrapped.x, one.x);
    EXPECT_GT(wrapped.y, one.y * 2);  // three lines at least
    eng::Vec2 twoLines = m.measure("first\nsecond", 24, 0, false);
    EXPECT_GT(twoLines.y, one.y * 1.5f);
    EXPECT_LT(twoLines.y, one.y * 2.5f);
    // Cyrillic comes out of the same faces.
    EXPECT_GT(m.measure("Святогор", 24, 0, false).x, 50);
    EXPECT_EQ(m.measure("", 24, 0, false).x, 0);
}

// The interface measures every text every frame: a text is shaped once, and again only when
// something that changes its size changes. Each answer must match a fresh measurement.
TEST(TextMetricsTest, ATextIsShapedOnceUntilItOrItsSizeWrapOrFaceChanges) {
    FontSet fonts, fresh;
    ASSERT_NE(fonts.font(24, false), nullptr) << fonts.error();
    struct Case { const char* text; float px, wrap; bool bold; } cases[] = {
        {"one two three four", 24, 0, false},
        {"one two three four", 24, 0, false},   // kept
        {"one two three five", 24, 0, false},   // text
        {"one two three five", 30, 0, false},   // size
        {"one two three five", 30.2f, 0, false},  // the same face size: kept
        {"one two three five", 30, 90, false},  // wrap
        {"one two three five", 30, 90, true},   // face
        {"one two three four", 24, 0, false},   // the first again: still kept
    };
    const size_t shapedAfter[] = {1, 1, 2, 3, 3, 4, 5, 5};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        FontSet once;
        EXPECT_EQ(fonts.measure(c.text, c.px, c.wrap, c.bold), once.measure(c.text, c.px, c.wrap, c.bold));
        EXPECT_EQ(fonts.shapedCount(), shapedAfter[i]);
    }
    // Past the bound what was kept goes, and answers stay right.
    for (size_t i = 0; i <= FontSet::kMaxMeasured; ++i) fonts.measure(std::to_string(i), 20, 0, false);
    EXPECT_EQ(fonts.measure("one two three four", 24, 0, false), fresh.measure("one two three four", 24, 0, false));
}

TEST(TextMetricsTest, AMissingFontFileIsReportedNotFatal) {
    FontFiles bad;
    bad.regular = "/nonexistent/font.otf";
    FontSet fonts(bad);
    EXPECT_EQ(fonts.font(20, false), nullptr);
    EXPECT_NE(fonts.error().find("/nonexistent/font.otf"), std::string::npos);
    EXPECT_EQ(TtfTextMetrics(fonts).measure("x", 20, 0, false), eng::Vec2(0, 0));
}

TEST(TextDrawing, AlignedTextInksItsSideOfTheAnchorInItsColour) {
    eng::Assets assets;
    FontSet fonts;
    OffscreenCanvas canvas(200, 60, assets, fonts);
    ASSERT_TRUE(canvas.ok());
    auto inked = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = canvas.pixel(x, y);
                if (c.r > 128 && c.g < 60 && c.b < 60) ++n;  // red ink on black
            }
        return n;
    };
    struct Case { eng::TextAlign align; bool left, right; } cases[] = {
        {eng::TextAlign::Left, false, true},
        {eng::TextAlign::Right, true, false},
        {eng::TextAlign::Center, true, true},
    };
    for (const Case& c : cases) {
        eng::DrawList list;
        list.clear = {0, 0, 0, 1};
        eng::DrawText t;
        t.text = "MMMM";
        t.pos = {100, 10};
        t.sizePx = 28;
        t.color = {1, 0, 0, 1};
        t.align = c.align;
        list.addText(t);
        canvas.paint(list);
        EXPECT_EQ(inked(0, 100, 0, 60) > 20, c.left) << static_cast<int>(c.align);
        EXPECT_EQ(inked(100, 200, 0, 60) > 20, c.right) << static_cast<int>(c.align);
        EXPECT_EQ(inked(0, 200, 0, 9), 0);  // nothing above the anchor line
    }
    // The same text again comes from the cache: one entry, drawn again.
    EXPECT_EQ(canvas.painter().lastStats().texts, 1);
}

}  // namespace
}  // namespace plat
