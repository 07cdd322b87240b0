// The engine's hot paths, each in its own benchmark: a tick of the engine test scene as the
// game runs it, one physics step with N bodies, building a frame's draw list, and painting it
// on the offscreen software canvas. `stress` arguments add that many prop sprites to the view.
#include <benchmark/benchmark.h>

#include "app/session.h"
#include "bench.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A session on the engine test scene after a second of play, so that every start() has run
// and the particles are up to their steady count.
struct SceneFixture {
    app::Session session{{{THEO_BENCH_CONTENT_DIR}, 1, nullptr, nullptr}};
    eng::InputFrame frame;

    explicit SceneFixture(int stress, const char* scene = "enginetest/scene") {
        session.loadScene(scene);
        if (stress > 0) playtest::addStressSprites(session, stress, kW, kH);
        frame.screenW = kW;
        frame.screenH = kH;
        for (int i = 0; i < 60; ++i) session.tick(frame);
    }
};

void sceneTick(benchmark::State& st) {
    SceneFixture f(static_cast<int>(st.range(0)));
    for (auto _ : st) f.session.tick(f.frame);
    st.counters["objects"] = static_cast<double>(f.session.world().objectCount());
}
BENCHMARK(sceneTick)->Arg(0)->Arg(300)->ArgName("stress")->Unit(benchmark::kMicrosecond);

// The game's scenes as they stand after a second: the menu, the hub, the training ground and
// Svyatogor's level (the boss fighting an idle hero).
void gameSceneTick(benchmark::State& st) {
    static const char* const kScenes[] = {"menu/scene", "hub/scene", "training/scene",
                                          "bosses/slavic/svyatogor/level"};
    SceneFixture f(0, kScenes[st.range(0)]);
    for (auto _ : st) f.session.tick(f.frame);
    st.SetLabel(kScenes[st.range(0)]);
}
BENCHMARK(gameSceneTick)->DenseRange(0, 3)->ArgName("scene")->Unit(benchmark::kMicrosecond);

// N dynamic boxes dropped in a grid onto a floor between two walls: they fall, land and pile.
// The world is rebuilt every 4 s of game time (outside the timing) so that the figure covers
// falling and contact, not only bodies at rest.
void physicsStep(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    app::Session session({{THEO_BENCH_CONTENT_DIR}, 1, nullptr, nullptr});
    eng::InputFrame frame;
    auto build = [&] {
        session.loadScene("scenes/empty");
        eng::World& w = session.world();
        auto solid = [&](eng::Vec2 at, eng::Vec2 size) {
            eng::Object& o = w.create("Solid");
            o.setPosition(at);
            o.add<eng::Rigidbody2D>().bodyType = eng::BodyType::Static;
            o.add<eng::BoxCollider2D>().size = size;
        };
        solid({0, -10}, {400, 20});
        solid({-210, 100}, {20, 240});
        solid({210, 100}, {20, 240});
        const int perRow = 20;
        for (int i = 0; i < n; ++i) {
            eng::Object& o = w.create("Box");
            o.setPosition(eng::Vec2(-190.0f + 19.0f * static_cast<float>(i % perRow) + (i / perRow % 2) * 4.0f,
                                    20.0f + 14.0f * static_cast<float>(i / perRow)));
            o.add<eng::Rigidbody2D>();
            o.add<eng::BoxCollider2D>().size = {8, 8};
        }
        session.tick(frame);  // the bodies join Box2D on their first step
    };
    build();
    int ticks = 0;
    for (auto _ : st) {
        if (++ticks == 240) {
            st.PauseTiming();
            build();
            ticks = 0;
            st.ResumeTiming();
        }
        session.tick(frame);
    }
    st.SetItemsProcessed(st.iterations() * n);
}
BENCHMARK(physicsStep)->Arg(10)->Arg(100)->Arg(300)->ArgName("bodies")->Unit(benchmark::kMicrosecond);

void buildDrawList(benchmark::State& st) {
    SceneFixture f(static_cast<int>(st.range(0)));
    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    eng::DrawList list;
    for (auto _ : st) {
        list.clearAll();
        f.session.draw(list, metrics, kW, kH, 0.5f);
        benchmark::DoNotOptimize(list.world.data());
    }
    st.counters["quads"] = static_cast<double>(list.world.size() + list.screen.size());
}
BENCHMARK(buildDrawList)->Arg(0)->Arg(300)->ArgName("stress")->Unit(benchmark::kMicrosecond);

// SDL's software renderer over a 1280x720 surface: the path of screenshots and of machines
// with no OpenGL, not the window's.
void offscreenPaint(benchmark::State& st) {
    SceneFixture f(static_cast<int>(st.range(0)));
    plat::FontSet fonts;
    plat::TtfTextMetrics metrics(fonts);
    eng::DrawList list;
    f.session.draw(list, metrics, kW, kH, 0.5f);
    plat::OffscreenCanvas canvas(kW, kH, f.session.library().assets(), fonts);
    if (!canvas.ok()) {
        st.SkipWithError(canvas.error().c_str());
        return;
    }
    canvas.paint(list);  // first use uploads the atlas pages
    for (auto _ : st) canvas.paint(list);
    st.counters["quads"] = static_cast<double>(list.world.size() + list.screen.size());
}
BENCHMARK(offscreenPaint)->Arg(0)->Arg(300)->ArgName("stress")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
