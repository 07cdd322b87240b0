#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {
class Session;
}

namespace playtest {

struct BenchOptions {
    std::string scene = "enginetest";  // a scene's logical name or build index
    double seconds = 5;                // wall-clock seconds of play measured
    int width = 1280, height = 720;
    // true: a real window on the OpenGL renderer with vsync off, one frame drawn per loop;
    // false: frames are painted on the offscreen software canvas instead.
    bool window = false;
    int stress = 0;                    // extra prop sprites scattered over the view
    // Every sprite drawn as its whole rect, blended, rather than as its ink cells (the opaque
    // ones without blending): what drawing cost before the cells, for a run side by side.
    bool wholeSprites = false;
};

struct BenchReport {
    std::string scene;
    std::string renderer;      // "opengl", "software" or "offscreen"
    std::string gl;            // the OpenGL driver's name, with the opengl renderer
    int ticks = 0;
    int frames = 0;
    double tickP50Us = 0, tickP99Us = 0;
    double drawP99Us = 0;      // building a frame's draw list (world and interface)
    double frameP99Us = 0;     // a whole loop pass: ticks due, draw list, paint, present
    double fps = 0;
    int quads = 0;             // world and screen quads in the last frame
    int pieces = 0;            // quads the painter sent for them (ink cells), last frame
    // Pixels filled per screen pixel, the mean over the frames: with blending (which reads
    // what is under it) and without. The frame is fill-bound, so these say what it costs.
    double overdraw = 0, opaqueCover = 0;
    int extraSprites = 0;
    double peakRssMib = 0;
    double startupMs = 0;      // from the process's start to the first frame shown
    bool wholeSprites = false;
};

// Plays the scene for the given wall time in the game's own loop (fixed 1/60 s ticks, drawing
// every pass) and measures it. Returns an error message, empty on success.
std::string runBench(const std::filesystem::path& content, const BenchOptions& o, BenchReport& out);

// The report as one JSON object.
std::string benchJson(const BenchReport& r);

// Adds `count` copies of the scene's small props (objects whose only part is a SpriteRenderer
// no bigger than half the view) at seeded random places over the camera's view of a w x h
// screen. Returns how many were added: 0 when the scene has no such prop or no camera.
int addStressSprites(app::Session& s, int count, int w, int h, uint64_t seed = 7);

// The p-th percentile (0..100) of the samples by nearest rank; 0 for none. Sorts `v`.
double percentile(std::vector<double>& v, double p);

// Milliseconds since this process started, as the kernel records it (10 ms steps on most
// kernels); nullopt when that cannot be read.
std::optional<double> msSinceProcessStart();

}  // namespace playtest
