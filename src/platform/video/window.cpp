/*
 * Opens an SDL window with a renderer, trying OpenGL first and software second, and tears both
 * down again. open acquires video, window and renderer in turn; a failure at any step goes through
 * close, which releases whatever was acquired so far.
 */
#include "platform/video/window.h"

#include <cstdio>

namespace plat {

Window::~Window() { close(); }

// Nulling the pointers and clearing ownsVideo_ lets this run again harmlessly, as when the
// destructor follows a failed open.
void Window::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

bool Window::open(const WindowConfig& cfg, std::string* err) {
    auto fail = [&](const char* what) {
        // The message is taken before close, whose SDL calls could replace it.
        if (err) *err = std::string(what) + ": " + SDL_GetError();
        close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    ownsVideo_ = true;
    window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               cfg.width, cfg.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail("window");
    Uint32 flags = cfg.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
    if (renderer_) {
        rendererName_ = "opengl";
    } else {
        std::fprintf(stderr, "OpenGL renderer unavailable (%s); drawing in software\n", SDL_GetError());
        // The hint is read when a renderer is created with index -1, so it must change before the
        // second attempt.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail("renderer");
        rendererName_ = "software";
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
    return true;
}

void Window::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

}  // namespace plat
