#include "platform/video/image_cache.h"

#include <SDL_image.h>

namespace plat {

ImageCache::~ImageCache() {
    for (auto& [path, s] : surfaces_)
        if (s) SDL_FreeSurface(s);
}

ImageCache& ImageCache::shared() {
    static ImageCache cache;
    return cache;
}

SDL_Surface* ImageCache::get(const std::filesystem::path& file, std::string* err) {
    auto it = surfaces_.find(file);
    if (it != surfaces_.end()) {
        if (!it->second && err) *err = "cannot load " + file.string();
        return it->second;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* argb = nullptr;
    if (loaded) {
        argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!argb && err) *err = "cannot load " + file.string() + ": " + IMG_GetError();
    surfaces_[file] = argb;  // a failure is remembered too: one message, not one per frame
    return argb;
}

}  // namespace plat
