// build/bench/floor: the floor the game's frame rate is held against. A bare SDL2 program with
// nothing of the engine in it: each frame clears, draws four full-screen layers and N sprites,
// all alpha-blended from textures, and presents, as fast as the renderer allows (vsync off).
// It prints one JSON line: frames, seconds, fps, the renderer and the sprites drawn.
//
//   build/bench/floor [--sprites 300] [--seconds 5] [--size 1280x720] [--sprite-px 96x96]
//                     [--renderer opengl]
//
// Run it beside `playtest bench --window` (the same size, renderer and sprite count) and
// compare the two frame rates as a ratio: the machine is shared, so only runs taken side by
// side say anything.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    int sprites = 300;
    double seconds = 5;
    int w = 1280, h = 720;
    int spriteW = 96, spriteH = 96;
    std::string renderer = "opengl";
};

bool parseSize(const char* s, int& w, int& h) {
    return std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v) return false;
        if (a == "--sprites") o.sprites = std::atoi(v);
        else if (a == "--seconds") o.seconds = std::atof(v);
        else if (a == "--size") { if (!parseSize(v, o.w, o.h)) return false; }
        else if (a == "--sprite-px") { if (!parseSize(v, o.spriteW, o.spriteH)) return false; }
        else if (a == "--renderer") o.renderer = v;
        else return false;
        ++i;
    }
    return o.sprites >= 0 && o.seconds > 0;
}

// A texture of w x h whose pixels come from fn(x, y) as straight RGBA.
template <class Fn>
SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, Fn fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) fn(x, y, row + x * 4);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

uint8_t byte(double v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); }

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: floor [--sprites N] [--seconds S] [--size WxH] [--sprite-px WxH] "
                     "[--renderer NAME]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderer.c_str());
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.w, o.h, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);

    // Four layers as a backdrop has them: each covers the screen, each a different band of
    // colour over partly transparent pixels, so every one is blended over the last.
    std::vector<SDL_Texture*> layers;
    for (int k = 0; k < 4; ++k) {
        layers.push_back(makeTexture(r, o.w, o.h, [&](int x, int y, uint8_t* p) {
            double fy = static_cast<double>(y) / o.h, fx = static_cast<double>(x) / o.w;
            double ridge = 0.2 * k + 0.1 * std::sin(fx * 6.283 * (k + 1));
            p[0] = byte(0.2 + 0.2 * k);
            p[1] = byte(0.3 + 0.5 * fy);
            p[2] = byte(0.8 - 0.15 * k);
            p[3] = k == 0 ? 255 : byte(fy > ridge ? 0.9 : 0.15);
        }));
    }
    // A round sprite with a soft edge.
    SDL_Texture* sprite = makeTexture(r, o.spriteW, o.spriteH, [&](int x, int y, uint8_t* p) {
        double dx = (x + 0.5) / o.spriteW - 0.5, dy = (y + 0.5) / o.spriteH - 0.5;
        double d = std::sqrt(dx * dx + dy * dy) * 2;
        p[0] = 240;
        p[1] = byte(0.5 + 0.5 * dx);
        p[2] = 80;
        p[3] = byte((1.0 - d) * 4);
    });
    for (auto* t : layers)
        if (!t) return 1;
    if (!sprite) return 1;

    // Sprites wander over the screen so the rasteriser sees fresh positions every frame.
    struct Mover { float x, y, vx, vy; };
    std::vector<Mover> movers;
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < o.sprites; ++i)
        movers.push_back({rnd() * o.w, rnd() * o.h, (rnd() - 0.5f) * 4, (rnd() - 0.5f) * 4});

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    long frames = 0;
    double elapsed = 0;
    bool quit = false;
    while (!quit && elapsed < o.seconds) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) quit = true;
        SDL_SetRenderDrawColor(r, 20, 18, 44, 255);
        SDL_RenderClear(r);
        for (auto* t : layers) SDL_RenderCopy(r, t, nullptr, nullptr);
        for (auto& m : movers) {
            m.x += m.vx;
            m.y += m.vy;
            if (m.x < 0 || m.x > o.w) m.vx = -m.vx;
            if (m.y < 0 || m.y > o.h) m.vy = -m.vy;
            SDL_FRect dst{m.x - o.spriteW * 0.5f, m.y - o.spriteH * 0.5f, static_cast<float>(o.spriteW),
                          static_cast<float>(o.spriteH)};
            SDL_RenderCopyF(r, sprite, nullptr, &dst);
        }
        SDL_RenderPresent(r);
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("{\"renderer\": \"%s\", \"size\": \"%dx%d\", \"sprites\": %d, \"sprite_px\": \"%dx%d\", "
                "\"frames\": %ld, \"seconds\": %.2f, \"fps\": %.1f}\n",
                info.name, o.w, o.h, o.sprites, o.spriteW, o.spriteH, frames, elapsed,
                elapsed > 0 ? static_cast<double>(frames) / elapsed : 0.0);
    for (auto* t : layers) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
