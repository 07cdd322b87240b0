/*
 * Draws a DrawList into a 32-bit surface in memory, to be read back pixel by pixel or saved as
 * PNG. The constructor builds surface, renderer and painter in that order, each needing the one
 * before; a failure stops it with error_ set and the later pointers null. paint, pixel and savePng
 * each test the pointer they depend on. The last two read the surface itself, so they show what
 * the latest paint left there.
 */
#include "platform/video/offscreen.h"

#include <SDL_image.h>

#include "platform/video/painter.h"

namespace plat {

OffscreenCanvas::OffscreenCanvas(int w, int h, const eng::Assets& assets, FontSet& fonts)
    : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("surface: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("software renderer: ") + SDL_GetError();
        return;
    }
    painter_ = std::make_unique<Painter>(renderer_, assets, fonts);
}

OffscreenCanvas::~OffscreenCanvas() {
    painter_.reset();  // its textures belong to the renderer
    // The renderer draws into surface_, so it goes before the surface is freed.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::paint(const eng::DrawList& list) {
    if (!painter_) return;
    painter_->paint(list, w_, h_);
    SDL_RenderPresent(renderer_);  // the software renderer writes through on present
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    SDL_LockSurface(surface_);
    // pitch counts bytes, so the row is found on a byte pointer before x steps in 4-byte pixels:
    // with a pitch of 40, (3, 2) lies at byte 2 * 40 + 3 * 4 = 92.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface_);
    SDL_Color c;
    SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool OffscreenCanvas::savePng(const std::filesystem::path& out, std::string* err) const {
    if (!surface_) {
        if (err) *err = error_;
        return false;
    }
    if (IMG_SavePNG(surface_, out.c_str()) != 0) {
        if (err) *err = "cannot write " + out.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool renderToPng(const eng::DrawList& list, const eng::Assets& assets, int w, int h,
                 const std::filesystem::path& out, std::string* err) {
    if (w <= 0 || h <= 0) {
        if (err) *err = "picture size must be positive";
        return false;
    }
    FontSet fonts;
    // Declared after fonts so that it is destroyed first: its painter holds a reference to them.
    OffscreenCanvas canvas(w, h, assets, fonts);
    if (!canvas.ok()) {
        if (err) *err = canvas.error();
        return false;
    }
    canvas.paint(list);
    return canvas.savePng(out, err);
}

}  // namespace plat
