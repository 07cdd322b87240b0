#pragma once
// The game window: resizable, 1280x720 to begin with, an OpenGL-backed SDL renderer with vsync,
// or SDL's software renderer when OpenGL cannot be had.
#include <SDL.h>

#include <string>

namespace plat {

struct WindowConfig {
    std::string title = "Theomachy";
    int width = 1280, height = 720;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Initialises SDL video and opens the window; false with `err` on failure.
    bool open(const WindowConfig& cfg, std::string* err);
    void close();

    SDL_Window* sdl() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // "opengl" or "software".
    const std::string& rendererName() const { return rendererName_; }
    // Drawable size in pixels (differs from the window size on high-density screens).
    void drawableSize(int& w, int& h) const;
    void present() { SDL_RenderPresent(renderer_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool ownsVideo_ = false;
};

}  // namespace plat
