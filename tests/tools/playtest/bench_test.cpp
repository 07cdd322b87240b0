#include "bench.h"
#include "scene_pages.h"

#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/sprite_renderer.h"
#include "platform/video/fonts.h"

namespace {

TEST(BenchPercentile, NearestRank) {
    struct Case { std::vector<double> v; double p, want; };
    const Case cases[] = {
        {{}, 99, 0},
        {{5}, 50, 5},
        {{4, 1, 3, 2}, 50, 2},       // unsorted input; rank ceil(0.5 * 4) = 2
        {{4, 1, 3, 2}, 100, 4},
        {{4, 1, 3, 2}, 0, 1},        // rank 0 clamps to the smallest
    };
    for (const auto& c : cases) {
        auto v = c.v;
        EXPECT_EQ(playtest::percentile(v, c.p), c.want) << "p" << c.p << " of " << c.v.size();
    }
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(playtest::percentile(hundred, 99), 99);
}

TEST(BenchStress, AddsPropsInsideTheViewAndEachIsDrawn) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    s.loadScene("enginetest/scene");
    eng::InputFrame frame;
    s.tick(frame);
    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    eng::DrawList before;
    s.draw(before, metrics, 1280, 720);
    const size_t objects = s.world().objectCount();

    ASSERT_EQ(playtest::addStressSprites(s, 300, 1280, 720), 300);
    EXPECT_EQ(s.world().objectCount(), objects + 300);
    s.tick(frame);

    // Every copy is a lone sprite (no parallax layer, so the scene keeps its four) placed in
    // the camera's 120-unit-high view around (0, -164).
    int copies = 0, parallax = 0;
    s.world().forEachObject([&](eng::Object& o) {
        if (o.isTemplate()) return;
        if (o.get<eng::ParallaxLayer>()) ++parallax;
        if (o.name() != "StressProp") return;
        ++copies;
        EXPECT_EQ(o.components().size(), 1u);
        EXPECT_NE(o.get<eng::SpriteRenderer>(), nullptr);
        EXPECT_NEAR(o.position().x, 0, 120 * 16 / 9.0 / 2 + 0.01);
        EXPECT_NEAR(o.position().y, -164, 60.01);
    });
    EXPECT_EQ(copies, 300);
    EXPECT_EQ(parallax, 4);

    // Particles come and go between frames, so the count is compared with some slack.
    eng::DrawList after;
    s.draw(after, metrics, 1280, 720);
    EXPECT_GE(after.world.size(), before.world.size() + 290);
}

TEST(BenchStress, SceneWithoutPropsAddsNone) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    EXPECT_EQ(playtest::addStressSprites(s, 10, 1280, 720), 0);
}

TEST(BenchRun, HeadlessRunReportsItsFigures) {
    playtest::BenchOptions o;
    o.scene = "enginetest";
    o.seconds = 0.2;
    o.width = 320;
    o.height = 180;
    playtest::BenchReport r;
    ASSERT_EQ(playtest::runBench(THEO_CONTENT_DIR, o, r), "");
    EXPECT_EQ(r.renderer, "offscreen");
    EXPECT_GT(r.ticks, 0);
    EXPECT_GT(r.frames, 1);
    EXPECT_LE(r.tickP50Us, r.tickP99Us);
    EXPECT_GT(r.peakRssMib, 0);
    EXPECT_GT(r.startupMs, 0);
    std::string json = playtest::benchJson(r);
    for (const char* key : {"\"ticks\"", "\"tick_p50_us\"", "\"tick_p99_us\"", "\"draw_p99_us\"",
                            "\"fps\"", "\"peak_rss_mib\"", "\"startup_ms\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

TEST(ScenePages, ASceneDrawingFromAnotherScenesBackdropPageIsReported) {
    eng::Assets assets;
    for (const char* f : {"hub.png", "training.png", "shared.png"}) assets.addPage({f, 0, 0, {}, 0});
    using P = playtest::ScenePages;
    const P hub{"hub/scene", {0}, {{0, {"sky", "help_sign"}}, {2, {"coin"}}}};
    const P training{"training/scene", {1}, {{1, {"sky"}}, {0, {"help_sign"}}, {2, {"coin"}}}};
    const P menu{"menu/scene", {}, {{2, {"coin"}}}};  // no backdrop of its own, a shared page
    auto found = playtest::borrowedBackdrops({hub, training, menu}, assets);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("training/scene: hub.png is the backdrop page of hub/scene"), std::string::npos)
        << found[0];
    EXPECT_NE(found[0].find("help_sign"), std::string::npos) << found[0];
    // Two scenes may share a backdrop page when it is the backdrop of both.
    const P again{"hub_again/scene", {0}, {{0, {"sky"}}}};
    EXPECT_TRUE(playtest::borrowedBackdrops({hub, again, menu}, assets).empty());
}

// The game lets a scene's big pages go when it is left, so each scene pays only for the pages
// it draws from: no built scene may draw from another one's backdrop page.
TEST(ScenePages, NoBuiltSceneDrawsFromAnotherScenesBackdropPage) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    auto scenes = playtest::scenePages(s);
    ASSERT_GE(scenes.size(), 3u);
    for (const auto& sp : scenes) {
        if (sp.scene == "hub/scene" || sp.scene == "training/scene") {
            EXPECT_FALSE(sp.backdrop.empty()) << sp.scene << " has parallax layers";
        }
        EXPECT_FALSE(sp.used.empty()) << sp.scene;
    }
    for (const std::string& f : playtest::borrowedBackdrops(scenes, s.library().assets())) ADD_FAILURE() << f;
}

}  // namespace
