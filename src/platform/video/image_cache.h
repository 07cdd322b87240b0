#pragma once
// Atlas page pixels, decoded once per run (by path) and shared by every renderer that uploads
// them: the window's painter and each offscreen picture.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

namespace plat {

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // ARGB8888 pixels of a PNG; null (and `err` set) when it cannot be read. The cache owns it.
    SDL_Surface* get(const std::filesystem::path& file, std::string* err = nullptr);

    // The process's cache.
    static ImageCache& shared();

private:
    std::map<std::filesystem::path, SDL_Surface*> surfaces_;
};

}  // namespace plat
