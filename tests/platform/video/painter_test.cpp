// The painter reads back what it drew on an offscreen surface: camera mapping with y flipped,
// atlas UVs and mirroring, flat and additive quads, screen overlays, lines, and a PNG written
// with no display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/video/offscreen.h"
#include "platform/video/painter.h"
#include "support/temp_dir.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
using eng::Vec2;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A 16x8 page: left half a sprite whose top is red and bottom blue; right half white.
struct PainterTest : ::testing::Test {
    eng::test::TempDir scratch{"theo-painter"};
    fs::path dir = scratch.path();
    eng::Assets assets;
    eng::SpriteRef redOverBlue, white;
    FontSet fonts;

    PainterTest() {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        auto fill = [&](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
            SDL_Rect rc{x, y, w, h};
            SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, r, g, b, 255));
        };
        fill(0, 0, 8, 4, 255, 0, 0);
        fill(0, 4, 8, 4, 0, 0, 255);
        fill(8, 0, 8, 8, 255, 255, 255);
        IMG_SavePNG(s, (dir / "page.png").c_str());
        SDL_FreeSurface(s);
        uint32_t page = assets.addPage({dir / "page.png", 16, 8, {}, 0});
        eng::SpriteInfo a;
        a.name = "redOverBlue";
        a.page = page;
        a.w = 8;
        a.h = 8;
        redOverBlue = assets.addSprite(a);
        eng::SpriteInfo b = a;
        b.name = "white";
        b.x = 8;
        white = assets.addSprite(b);
    }

    static eng::DrawQuad quad(eng::SpriteRef s, Vec2 tl, Vec2 br) {
        eng::DrawQuad q;
        q.sprite = s;
        q.corners[0] = tl;
        q.corners[1] = {br.x, tl.y};
        q.corners[2] = br;
        q.corners[3] = {tl.x, br.y};
        return q;
    }
    static Rgb at(const OffscreenCanvas& c, int x, int y) {
        SDL_Color p = c.pixel(x, y);
        return {p.r, p.g, p.b};
    }
};

TEST_F(PainterTest, WorldQuadsGoThroughTheCameraWithYUpAndKeepTheirArtTheRightWayUp) {
    OffscreenCanvas canvas(64, 64, assets, fonts);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    eng::DrawList list;
    list.clear = {0, 0, 0, 1};
    list.camera.center = {10, 10};
    list.camera.viewHeight = 32;  // 2 px per unit, (10,10) at the centre of the screen
    // World (0..8, 10..18): screen x 12..28, y 16..32, the sprite's top (red) higher up.
    list.world.push_back(quad(redOverBlue, {0, 18}, {8, 10}));
    // Mirrored and flipped upside down by its corners: blue on top at screen x 36..52.
    list.world.push_back(quad(redOverBlue, {18, 10}, {12, 18}));
    canvas.paint(list);

    EXPECT_EQ(at(canvas, 20, 18), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(canvas, 20, 30), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(canvas, 44, 18), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(canvas, 44, 30), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(canvas, 8, 24), (Rgb{0, 0, 0}));   // left of the quad: clear colour
    EXPECT_EQ(at(canvas, 20, 40), (Rgb{0, 0, 0}));  // below it (world y under 10)
}

TEST_F(PainterTest, FlatTintedAdditiveAndScreenItemsBlendInOrder) {
    OffscreenCanvas canvas(64, 64, assets, fonts);
    eng::DrawList list;
    list.clear = {0, 0, 0, 1};
    list.camera.center = {0, 0};
    list.camera.viewHeight = 64;
    eng::DrawQuad flat = quad({}, {-32, 32}, {0, 0});  // top-left quarter of the screen
    flat.tint = {0, 0.5f, 0, 1};
    list.world.push_back(flat);
    eng::DrawQuad add = quad({}, {-16, 16}, {16, -16});  // the middle, added over it
    add.tint = {0.5f, 0, 0, 1};
    add.additive = true;
    list.world.push_back(add);
    eng::DrawQuad tinted = quad(white, {0, 0}, {32, -32});  // bottom-right quarter, sprite tinted
    tinted.tint = {1, 1, 0, 0.5f};
    list.world.push_back(tinted);
    list.worldLines.push_back({{-32, -24}, {32, -24}, {1, 1, 1, 1}, 2});
    // Screen items in pixels over the world: a blue box, then a red one partly over it.
    list.addScreenQuad(quad({}, {0, 0}, {8, 8}));
    list.screen.back().tint = {0, 0, 1, 1};
    list.addScreenQuad(quad({}, {4, 4}, {12, 12}));
    list.screen.back().tint = {1, 0, 0, 1};
    canvas.paint(list);

    auto near = [](Rgb got, Rgb want) {
        return std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2;
    };
    EXPECT_PRED2(near, at(canvas, 20, 10), (Rgb{0, 128, 0}));     // flat only
    EXPECT_PRED2(near, at(canvas, 24, 24), (Rgb{128, 128, 0}));   // flat plus added red
    EXPECT_PRED2(near, at(canvas, 40, 24), (Rgb{128, 0, 0}));     // added red over the clear
    EXPECT_PRED2(near, at(canvas, 50, 50), (Rgb{128, 128, 0}));   // white sprite, yellow at half
    EXPECT_PRED2(near, at(canvas, 40, 56), (Rgb{255, 255, 255})); // the line at world y -24
    EXPECT_PRED2(near, at(canvas, 2, 2), (Rgb{0, 0, 255}));
    EXPECT_PRED2(near, at(canvas, 6, 6), (Rgb{255, 0, 0}));       // later screen item on top
    EXPECT_EQ(canvas.painter().lastStats().quads, 5);
}

// The pixels a quad fills are counted inside the view only: a quad half off an edge, off a
// corner, wholly outside or turned across two edges counts what shows.
TEST_F(PainterTest, FilledPixelsAreCountedInsideTheViewOnly) {
    OffscreenCanvas canvas(64, 32, assets, fonts);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.painter().setCountPixels(true);
    struct Case {
        const char* name;
        Vec2 corners[4];  // screen pixels, clockwise from the top left
        double px;
    };
    const Case cases[] = {
        {"inside", {{4, 4}, {14, 4}, {14, 12}, {4, 12}}, 80},
        {"half off the left", {{-5, 0}, {5, 0}, {5, 10}, {-5, 10}}, 50},
        {"off the bottom right corner", {{60, 28}, {70, 28}, {70, 38}, {60, 38}}, 16},
        {"wholly outside", {{70, 0}, {80, 0}, {80, 10}, {70, 10}}, 0},
        {"covering the view", {{-10, -10}, {80, -10}, {80, 50}, {-10, 50}}, 64 * 32},
        // A diamond of half-diagonal 8 about the top-left corner: a quarter of its 128 px.
        {"turned about a corner", {{0, -8}, {8, 0}, {0, 8}, {-8, 0}}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawList list;
        eng::DrawQuad q;
        std::copy(std::begin(c.corners), std::end(c.corners), q.corners);
        list.addScreenQuad(q);
        canvas.paint(list);
        EXPECT_NEAR(canvas.painter().lastStats().blendedPx, c.px, 1e-3);
    }
}

TEST_F(PainterTest, QuadsOfOnePageAndModeShareOneGeometryCall) {
    OffscreenCanvas canvas(32, 32, assets, fonts);
    eng::DrawList list;
    for (int i = 0; i < 300; ++i) list.world.push_back(quad(i % 2 ? white : redOverBlue, {0, 1}, {1, 0}));
    canvas.paint(list);
    EXPECT_EQ(canvas.painter().lastStats().geometryCalls, 1);
    list.world[150].additive = true;  // breaks the run: before, itself, after
    canvas.paint(list);
    EXPECT_EQ(canvas.painter().lastStats().geometryCalls, 3);
}

TEST_F(PainterTest, RenderToPngWorksWithoutADisplayAndReportsBadPaths) {
    eng::DrawList list;
    list.clear = {0, 1, 0, 1};
    list.camera.viewHeight = 10;
    list.world.push_back(quad(white, {-5, 5}, {0, 0}));
    std::string err;
    fs::path out = dir / "shot.png";
    ASSERT_TRUE(renderToPng(list, assets, 40, 20, out, &err)) << err;
    SDL_Surface* s = IMG_Load(out.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 20);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    auto px = [&](int x, int y) {
        Uint32 v = static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, argb->format, &r, &g, &b);
        return Rgb{r, g, b};
    };
    EXPECT_EQ(px(18, 2), (Rgb{255, 255, 255}));  // white quad: left of centre, above it
    EXPECT_EQ(px(30, 15), (Rgb{0, 255, 0}));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);

    EXPECT_FALSE(renderToPng(list, assets, 40, 20, dir / "no" / "such" / "dir.png", &err));
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_FALSE(renderToPng(list, assets, 0, 20, out, &err));
}

TEST_F(PainterTest, AMissingPageIsReportedOnceAndItsSpritesSkipped) {
    uint32_t gone = assets.addPage({dir / "missing.png", 0, 0, {}, 0});
    eng::SpriteInfo s;
    s.name = "ghost";
    s.page = gone;
    s.w = s.h = 4;
    eng::SpriteRef ghost = assets.addSprite(s);
    OffscreenCanvas canvas(16, 16, assets, fonts);
    eng::DrawList list;
    list.clear = {0, 0, 0, 1};
    list.world.push_back(quad(ghost, {-100, 100}, {100, -100}));
    ::testing::internal::CaptureStderr();
    canvas.paint(list);
    canvas.paint(list);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(at(canvas, 8, 8), (Rgb{0, 0, 0}));
    ASSERT_EQ(canvas.painter().problems().size(), 1u);
    EXPECT_NE(canvas.painter().problems()[0].find("missing.png"), std::string::npos);
    // Said when met, once, by the file's name: a scene is never drawn without its art unsaid.
    EXPECT_EQ(said, "[video] " + canvas.painter().problems()[0] + "\n");
}

// A page cut short is refused by its name whichever way it is read, libpng says nothing of its
// own on the console, and the content check's reading tells a whole page from a cut one.
TEST_F(PainterTest, ATruncatedPageIsNamedWhicheverWayItIsRead) {
    const fs::path whole = dir / "page.png", cut = dir / "cut.png";
    fs::copy_file(whole, cut);
    fs::resize_file(cut, fs::file_size(whole) * 2 / 3);
    EXPECT_TRUE(ImageCache::readable(whole));
    std::string err;
    EXPECT_FALSE(ImageCache::readable(cut, &err));
    EXPECT_NE(err.find("cut.png"), std::string::npos) << err;
    EXPECT_FALSE(ImageCache::readable(dir / "absent.png", &err));
    EXPECT_NE(err.find("absent.png"), std::string::npos) << err;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "decoded whole" : "streamed");
        ImageCache cache;
        int w = 0, h = 0;
        err.clear();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.upload(r, cut, keep, w, h, &err), nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(err.find("cut.png"), std::string::npos) << err;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// Pages streamed into a texture (the window's way) must come out as the decoded ones do (the
// software way), for every kind of PNG, across several bands of rows and a short last one.
TEST_F(PainterTest, StreamedPagesMatchDecodedOnesAndHoldNothing) {
    const int w = 16, h = 2 * ImageCache::kBandRows + 44;
    auto shade = [&](int x, int y) {  // every row and column differs, alpha too
        return SDL_Color{static_cast<Uint8>(y), static_cast<Uint8>(x * 15),
                         static_cast<Uint8>(255 - y / 2), static_cast<Uint8>(128 + (x * 7 + y) % 128)};
    };
    struct Kind {
        const char* name;
        Uint32 format;
    };
    const Kind kinds[] = {{"rgba", SDL_PIXELFORMAT_ABGR8888},
                          {"rgb", SDL_PIXELFORMAT_RGB24},
                          {"palette", SDL_PIXELFORMAT_INDEX8}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = shade(x, y);
                static_cast<Uint32*>(src->pixels)[y * src->pitch / 4 + x] =
                    SDL_MapRGBA(src->format, c.r, c.g, c.b, c.a);
            }
        SDL_Surface* out = src;
        if (k.format == SDL_PIXELFORMAT_INDEX8) {
            // A 256-colour palette (whatever alpha the writer keeps, both ways must agree).
            out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
            SDL_Color pal[256];
            for (int i = 0; i < 256; ++i) pal[i] = shade(i % w, i);
            SDL_SetPaletteColors(out->format->palette, pal, 0, 256);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    static_cast<Uint8*>(out->pixels)[y * out->pitch + x] = static_cast<Uint8>((y * w + x) % 256);
        } else if (k.format != SDL_PIXELFORMAT_ABGR8888) {
            out = SDL_ConvertSurfaceFormat(src, k.format, 0);
        }
        fs::path file = dir / (std::string(k.name) + ".png");
        ASSERT_EQ(IMG_SavePNG(out, file.c_str()), 0) << IMG_GetError();
        if (out != src) SDL_FreeSurface(out);
        SDL_FreeSurface(src);

        // The same page both ways, each drawn unblended onto a surface and read back.
        std::vector<Uint32> seen[2];
        size_t held[2] = {};
        for (int streamed = 0; streamed < 2; ++streamed) {
            ImageCache cache;
            std::vector<Uint32>& px = seen[streamed];
            px.assign(static_cast<size_t>(w * h), 0);
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4,
                                                                     SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
            int tw = 0, th = 0;
            std::string err;
            SDL_Texture* t = cache.upload(r, file, streamed == 0, tw, th, &err);
            ASSERT_NE(t, nullptr) << err;
            EXPECT_EQ(tw, w);
            EXPECT_EQ(th, h);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_RenderPresent(r);
            held[streamed] = cache.heldCount();
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(target);
        }
        EXPECT_EQ(held[0], 1u);  // kept for later painters
        EXPECT_EQ(held[1], 0u);  // streamed: nothing left decoded
        EXPECT_EQ(seen[0], seen[1]);
        // And right, not merely alike: a pixel from the last, short band.
        Uint32 last = seen[1][static_cast<size_t>((h - 1) * w + 3)];
        SDL_Color want = k.format == SDL_PIXELFORMAT_INDEX8 ? shade(((h - 1) * w + 3) % 256 % w, ((h - 1) * w + 3) % 256)
                                                           : shade(3, h - 1);
        EXPECT_EQ((last >> 16) & 0xFF, want.r);
        EXPECT_EQ((last >> 8) & 0xFF, want.g);
        EXPECT_EQ(last & 0xFF, want.b);
        if (k.format == SDL_PIXELFORMAT_ABGR8888) {
            EXPECT_EQ(last >> 24, want.a);
        }
        if (k.format == SDL_PIXELFORMAT_RGB24) {
            EXPECT_EQ(last >> 24, 255u);
        }
    }
}

TEST_F(PainterTest, AWindowPainterDrawsFromStreamedPagesAndABadFileIsTriedOnce) {
    ImageCache cache;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        Painter painter(r, assets, fonts, cache);
        EXPECT_TRUE(painter.keepsDecodedPages());  // software: kept by default
        painter.setKeepDecodedPages(false);       // as the window's painter does
        eng::DrawList list;
        list.camera.viewHeight = 16;
        list.world.push_back(quad(redOverBlue, {-8, 8}, {8, -8}));
        painter.paint(list, 16, 16);
        SDL_RenderPresent(r);
        EXPECT_TRUE(painter.problems().empty());
        EXPECT_EQ(cache.heldCount(), 0u);
        auto px = [&](int x, int y) {
            SDL_Color c;
            SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x],
                       target->format, &c.r, &c.g, &c.b);
            return Rgb{c.r, c.g, c.b};
        };
        EXPECT_EQ(px(8, 2), (Rgb{255, 0, 0}));
        EXPECT_EQ(px(8, 13), (Rgb{0, 0, 255}));
    }
    // A file that is not a PNG, and one that is not there: an error naming it, remembered.
    std::FILE* junk = std::fopen((dir / "junk.png").c_str(), "wb");
    std::fputs("not a picture at all", junk);
    std::fclose(junk);
    for (const char* name : {"junk.png", "absent.png"}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            int w = -1, h = -1;
            std::string err;
            EXPECT_EQ(cache.upload(r, dir / name, false, w, h, &err), nullptr) << attempt;
            EXPECT_NE(err.find(name), std::string::npos) << err;
            // Fixing the file mid-run does not bring it back: no retry each frame.
            fs::copy_file(dir / "page.png", dir / name, fs::copy_options::overwrite_existing);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// A scene change lets the big pages go: the picture on screen stays as it was until the next
// paint, and the next paint that draws from a page let go reads it from its file again, never
// from the texture that was freed.
TEST_F(PainterTest, APageLetGoIsReadAgainWhenNextDrawn) {
    ImageCache cache;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    auto pixels = [&] {
        const auto* p = static_cast<const Uint32*>(target->pixels);
        return std::vector<Uint32>(p, p + 16 * 16);
    };
    {
        Painter painter(r, assets, fonts, cache);
        painter.setKeepDecodedPages(false);
        eng::DrawList list;
        list.camera.viewHeight = 16;
        list.world.push_back(quad(redOverBlue, {-8, 8}, {8, -8}));
        painter.paint(list, 16, 16);
        SDL_RenderPresent(r);
        const std::vector<Uint32> first = pixels();
        painter.releaseLargePages(0);
        SDL_RenderPresent(r);
        EXPECT_EQ(pixels(), first);
        SDL_FillRect(target, nullptr, 0);
        painter.paint(list, 16, 16);
        SDL_RenderPresent(r);
        EXPECT_EQ(pixels(), first);
        EXPECT_TRUE(painter.problems().empty());
        EXPECT_EQ(cache.heldCount(), 0u);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// A GL renderer drawing into a texture, with no display: SDL's offscreen video driver over the
// system's OpenGL (Mesa's software rasteriser on a machine without a GPU). Null when there is
// none; the window's renderer is the same one, so this is where its pixels are checked.
struct GlTarget {
    SDL_Window* win = nullptr;
    SDL_Renderer* r = nullptr;
    SDL_Texture* target = nullptr;
    int w, h;
    bool ownsVideo = false;
    GlTarget(int width, int height) : w(width), h(height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        ownsVideo = true;
        win = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r) target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target) SDL_SetRenderTarget(r, target);
    }
    ~GlTarget() {
        if (target) SDL_DestroyTexture(target);
        if (r) SDL_DestroyRenderer(r);
        if (win) SDL_DestroyWindow(win);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        unsetenv("SDL_VIDEODRIVER");
    }
    bool ok() const { return target != nullptr; }
    std::vector<Uint32> read() const {
        std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        return px;
    }
};

// A sprite drawn as its ink cells, the opaque ones without blending, fills the same pixels as
// the whole rect blended, however it is placed, cropped or tinted; and it fills fewer.
TEST_F(PainterTest, InkCellsDrawTheSamePixelsAsTheWholeSpriteAndFillFewer) {
    GlTarget gl(128, 128);
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
    // A 32x32 sprite at (4,4) of a 40x40 page: a half-transparent red band near its top and an
    // opaque green block in the middle with a yellow dot; the rest transparent.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect band{4 + 2, 4 + 2, 28, 4}, block{4 + 8, 4 + 8, 16, 16}, dot{4 + 15, 4 + 15, 2, 2};
    SDL_FillRect(s, &band, SDL_MapRGBA(s->format, 255, 0, 0, 128));
    SDL_FillRect(s, &block, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    IMG_SavePNG(s, (dir / "cells.png").c_str());
    SDL_FreeSurface(s);
    uint32_t page = assets.addPage({dir / "cells.png", 40, 40, {}, 0});
    eng::SpriteInfo info;
    info.name = "sprite";
    info.page = page;
    info.x = info.y = 4;
    info.w = info.h = 32;
    // The band and the block's border, blended; the block's inside, a pixel in from its edge.
    info.cells = {{1, 1, 30, 6, false}, {7, 7, 18, 2, false}, {7, 23, 18, 2, false},
                  {7, 9, 2, 14, false}, {23, 9, 2, 14, false}, {9, 9, 14, 14, true}};
    const eng::SpriteRef sprite = assets.addSprite(info);

    struct Case {
        const char* name;
        float angle, scale;
        bool mirror;
        float u0, u1;
        eng::Color tint;
        bool additive;
    };
    const Case cases[] = {
        {"upright", 0, 3, false, 0, 1, {1, 1, 1, 1}, false},
        {"turned and scaled", 0.5f, 2.3f, false, 0, 1, {1, 1, 1, 1}, false},
        {"mirrored", 0, 2.5f, true, 0, 1, {1, 1, 1, 1}, false},
        {"cropped", 0.2f, 3, false, 0.3f, 0.85f, {1, 1, 1, 1}, false},
        {"shrunk", 0.1f, 0.7f, false, 0, 1, {1, 1, 1, 1}, false},
        {"tinted", 0, 2, false, 0, 1, {1, 0.5f, 1, 1}, false},
        {"faded", 0, 2, false, 0, 1, {1, 1, 1, 0.5f}, false},
        {"additive", 0.3f, 2, false, 0, 1, {1, 1, 1, 1}, true},
    };
    Painter painter(gl.r, assets, fonts);
    painter.setCountPixels(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawList list;
        list.clear = {0.1f, 0.1f, 0.3f, 1};
        list.camera.center = {0, 0};
        list.camera.viewHeight = 128;  // 1 px per unit
        // Stripes under it, so a pixel drawn without blending where it should blend shows.
        for (int k = 0; k < 8; ++k) {
            eng::DrawQuad stripe = quad({}, {-64.0f + 16.0f * k, 64}, {-56.0f + 16.0f * k, -64});
            stripe.tint = {0.9f, 0.6f, 0.2f, 1};
            list.world.push_back(stripe);
        }
        eng::DrawQuad q;
        q.sprite = sprite;
        const float h = 16 * c.scale, cs = std::cos(c.angle), sn = std::sin(c.angle);
        const Vec2 local[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = local[c.mirror ? (i ^ 1) : i];
            q.corners[i] = {p.x * cs - p.y * sn + 0.37f, p.x * sn + p.y * cs - 0.21f};
        }
        q.u0 = c.u0;
        q.u1 = c.u1;
        q.tint = c.tint;
        q.additive = c.additive;
        list.world.push_back(q);

        painter.setDrawInkCells(false);
        painter.paint(list, gl.w, gl.h);
        const std::vector<Uint32> whole = gl.read();
        const Painter::Stats wholeStats = painter.lastStats();
        painter.setDrawInkCells(true);
        painter.paint(list, gl.w, gl.h);
        const std::vector<Uint32> cells = gl.read();
        const Painter::Stats cellStats = painter.lastStats();

        // A cell's corner on the sprite's edge is found by interpolating along that edge, a
        // float rounding off it: a pixel whose centre lies on the edge itself may go either
        // way. A seam, a shift or a wrong blend shows in dozens.
        int differ = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            if (whole[i] != cells[i] && ++differ > 2)
                ADD_FAILURE() << "pixel (" << i % 128 << "," << i / 128 << "): " << std::hex << whole[i]
                              << " whole, " << cells[i] << " as cells";
        EXPECT_LE(differ, 2);
        EXPECT_EQ(wholeStats.quads, cellStats.quads);
        EXPECT_EQ(wholeStats.opaquePx, 0);
        EXPECT_LT(cellStats.blendedPx + cellStats.opaquePx, wholeStats.blendedPx);
        const bool solid = c.tint.a == 1 && !c.additive;
        EXPECT_EQ(cellStats.opaquePx > 0, solid) << cellStats.opaquePx;
    }
}

// A texture's rows span an odd number of cache lines, unless that would pass the renderer's
// widest texture.
TEST(ImageCacheRows, PaddedWidthsSpanAnOddNumberOfCacheLines) {
    struct Case { int w, max, want; };
    const Case cases[] = {{4096, 16384, 4112}, {4095, 16384, 4112}, {4080, 0, 4080}, {1, 0, 16},
                          {16, 0, 16}, {40, 0, 48}, {64, 0, 80}, {4096, 4096, 4096}, {4090, 4100, 4090}};
    for (const Case& c : cases) EXPECT_EQ(ImageCache::rowPaddedWidth(c.w, c.max), c.want) << c.w << " up to " << c.max;
}

// On OpenGL a streamed page is padded on the right, and what its sprites draw, at the page's
// right edge too, turned, shrunk or enlarged, is what the page held whole draws.
TEST_F(PainterTest, PaddedPagesOnOpenGlDrawWhatWholePagesDraw) {
    GlTarget gl(96, 96);
    if (!gl.ok()) GTEST_SKIP() << "no OpenGL without a display here: " << SDL_GetError();
    // 64 texels wide: four cache lines a row, so padded to 80. Every texel differs, alpha too.
    const int pw = 64, ph = 24;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 10),
                            static_cast<Uint8>(255 - x * 3), static_cast<Uint8>(x > 50 ? 255 : 120 + x));
    IMG_SavePNG(s, (dir / "wide.png").c_str());
    SDL_FreeSurface(s);
    {
        ImageCache cache;
        int w = 0, h = 0;
        SDL_Texture* t = cache.upload(gl.r, dir / "wide.png", false, w, h);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(w, 80);
        EXPECT_EQ(h, ph);
        SDL_DestroyTexture(t);
    }
    uint32_t page = assets.addPage({dir / "wide.png", pw, ph, {}, 0});
    eng::SpriteInfo info;
    info.name = "edge";
    info.page = page;
    info.x = 40;  // reaching the page's last column
    info.y = 2;
    info.w = 24;
    info.h = 20;
    const eng::SpriteRef sprite = assets.addSprite(info);

    // Placed off the pixel grid: a pixel whose sample falls exactly on the edge between two
    // texels may take either, the texture coordinate being a fraction of another width.
    eng::DrawList list;
    list.clear = {0.1f, 0.1f, 0.3f, 1};
    list.camera.center = {0.37f, -0.21f};
    list.camera.viewHeight = 96;  // 1 px per unit
    list.world.push_back(quad(sprite, {-40, 40}, {-16, 20}));      // texel for pixel
    list.world.push_back(quad(sprite, {-10, 40}, {5.3f, 28}));     // shrunk
    list.world.push_back(quad(sprite, {-40, 10}, {19.7f, -40}));   // enlarged
    eng::DrawQuad turned = quad(sprite, {24, 40}, {46, 0});
    turned.corners[1].y -= 9;  // a lean, as a turned sprite has
    turned.corners[2].y -= 9;
    list.world.push_back(turned);

    std::vector<Uint32> seen[2];
    for (int streamed = 0; streamed < 2; ++streamed) {
        ImageCache cache;
        Painter painter(gl.r, assets, fonts, cache);
        painter.setKeepDecodedPages(streamed == 0);
        painter.setDrawInkCells(false);
        painter.paint(list, gl.w, gl.h);
        EXPECT_TRUE(painter.problems().empty());
        seen[streamed] = gl.read();
    }
    int differ = 0;
    for (size_t i = 0; i < seen[0].size(); ++i)
        if (seen[0][i] != seen[1][i] && ++differ <= 20)
            ADD_FAILURE() << "pixel (" << i % 96 << "," << i / 96 << "): " << std::hex << seen[0][i] << " whole, "
                          << seen[1][i] << " padded";
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace plat
