// Loading a large generated scene: N props side by side at the root, each a sprite with a
// place and a turn. The figure is one whole load, from the
// parsed file to live objects (the file is parsed once, outside the timing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/session.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own beside the baked one, holding `bench/props_<n>.yaml`.
struct GeneratedScene {
    fs::path dir;
    std::string logical;

    explicit GeneratedScene(int n) {
        std::string tmpl = (fs::temp_directory_path() / "theo-loader-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        logical = "bench/props_" + std::to_string(n);
        fs::create_directories(dir / "bench");
        std::ofstream out(dir / (logical + ".yaml"));
        out << "objects:\n";
        for (int i = 0; i < n; ++i) {
            out << "  - name: Prop" << i << "\n    position: [" << (i % 400) * 3 << ", " << (i / 400) * 2
                << "]\n    rotation: " << i % 360
                << "\n    components:\n      SpriteRenderer: {sprite: flow/art/hub/gold_pile}\n";
        }
    }
    ~GeneratedScene() { fs::remove_all(dir); }
};

void loadScene(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    GeneratedScene scene(n);
    app::Session session({{THEO_BENCH_CONTENT_DIR, scene.dir}, 1, nullptr, nullptr});
    session.library().file(scene.logical);  // parsed once, outside the timing
    for (auto _ : st) {
        session.loadScene(scene.logical);
        st.PauseTiming();
        session.loadScene("scenes/empty");  // the big world goes outside the timing too
        st.ResumeTiming();
    }
}
BENCHMARK(loadScene)->Arg(20000)->Arg(80000)->ArgName("objects")->Unit(benchmark::kMillisecond);

}  // namespace
