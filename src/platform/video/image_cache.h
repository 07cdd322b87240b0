#pragma once
// Atlas page pixels, decoded on first use (by path) and shared by every renderer that uploads
// them: the window's painter and each offscreen picture. A page whose pixels only went to one
// texture can be let go once uploaded; asking for it again decodes it again.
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
    // A static texture of `file` on `r`, with the texture's size in `w`, `h` (what texture
    // coordinates divide by); null (and `err` set) when it cannot be read or uploaded. The
    // caller owns the texture. Made from the decoded pixels when they are held, or when `keep`
    // asks for them to be held for later uploads. Otherwise the file is read straight into the
    // texture `kBandRows` rows at a time, so the page never sits decoded in memory beside the
    // texture (peak memory while a large page loads); on an accelerated renderer its rows are
    // then padded to rowPaddedWidth, clear texels on the right. A file that failed once fails
    // again without another try.
    SDL_Texture* upload(SDL_Renderer* r, const std::filesystem::path& file, bool keep, int& w,
                        int& h, std::string* err = nullptr);
    static constexpr int kBandRows = 128;

    // The width a texture `w` texels wide is made, so that one row of it spans an odd number of
    // 64-byte cache lines. A renderer that draws on the processor keeps a texture row after
    // row; rows a power of two apart in memory (a 4096-wide page: 16 KiB) fall into the same
    // few cache sets, so a sprite drawn smaller than its texels, reading down the page, throws
    // out the rows it has just read. `w` itself when padding would pass `maxWidth` (0: none).
    static int rowPaddedWidth(int w, int maxWidth);

    // Whether `file` reads as a whole PNG to its end; when not, `err` names it and says why.
    // Holds a band of rows at a time, keeps nothing.
    static bool readable(const std::filesystem::path& file, std::string* err = nullptr);

    // Frees the decoded pixels of `file` (surfaces from get() for it are dangling after this);
    // the next get() reads the file again. A file that failed to load stays remembered.
    void release(const std::filesystem::path& file);
    // Decoded pages held now, and their pixel bytes.
    size_t heldCount() const;
    size_t heldBytes() const;

    // The process's cache.
    static ImageCache& shared();

private:
    std::map<std::filesystem::path, SDL_Surface*> surfaces_;
};

}  // namespace plat
