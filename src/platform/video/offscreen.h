#pragma once
// Drawing with no display: the painter on SDL's software renderer over a plain surface. Needs
// neither a window nor SDL video, so it runs in tests and tools on machines without a screen.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/assets.h"
#include "engine/render/draw_list.h"
#include "platform/video/fonts.h"

namespace plat {

class Painter;

class OffscreenCanvas {
public:
    OffscreenCanvas(int w, int h, const eng::Assets& assets, FontSet& fonts);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    void paint(const eng::DrawList& list);
    SDL_Color pixel(int x, int y) const;  // {0,0,0,0} outside
    bool savePng(const std::filesystem::path& out, std::string* err) const;
    Painter& painter() { return *painter_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    std::string error_;
};

// One picture of a draw list, saved as PNG. False with `err` when it could not be made.
bool renderToPng(const eng::DrawList& list, const eng::Assets& assets, int w, int h,
                 const std::filesystem::path& out, std::string* err);

}  // namespace plat
