#include "platform/video/image_cache.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {
// One streamed read. Plain data only: libpng reports errors by longjmp back into streamRows,
// which must not skip a destructor; whatever was made is freed by the caller from here.
struct PngStream {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* band = nullptr;
    png_bytep* rows = nullptr;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool interlaced = false;  // left to the whole-image path
    char error[256] = {};
};

void pngError(png_structp png, png_const_charp msg) {
    auto* st = static_cast<PngStream*>(png_get_error_ptr(png));
    std::snprintf(st->error, sizeof st->error, "%s", msg);
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Reads the open file into a new ARGB8888 texture, band by band. The pixels come out as
// SDL_image's loader and an ARGB8888 conversion would give them: 8 bits a channel, palette and
// grey expanded, transparency keys turned into alpha, opaque where the file has no alpha.
bool streamRows(PngStream& st, SDL_Renderer* r) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_init_io(st.png, st.file);
    png_read_info(st.png, st.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, color = 0, interlace = 0;
    png_get_IHDR(st.png, st.info, &w, &h, &depth, &color, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) {
        st.interlaced = true;
        return false;
    }
    if (depth == 16) png_set_strip_16(st.png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(st.png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(st.png);
    if (png_get_valid(st.png, st.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(st.png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(st.png);
    // ARGB8888 is one 32-bit word: B, G, R, A in memory on a little-endian machine, A, R, G, B
    // on a big-endian one. The filler (opaque alpha) only applies where the file has none.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_filler(st.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(st.png);
#else
    png_set_filler(st.png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(st.png);
#endif
    png_read_update_info(st.png, st.info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(st.png, st.info) != w * 4) {
        std::snprintf(st.error, sizeof st.error, "unexpected PNG layout");
        return false;
    }
    st.w = static_cast<int>(w);
    st.h = static_cast<int>(h);
    st.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, st.w, st.h);
    if (!st.tex) {
        std::snprintf(st.error, sizeof st.error, "%s", SDL_GetError());
        return false;
    }
    const int pitch = st.w * 4;
    const int bandRows = std::min(ImageCache::kBandRows, st.h);
    st.band = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(pitch) * static_cast<size_t>(bandRows)));
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(bandRows)));
    if (!st.band || !st.rows) {
        std::snprintf(st.error, sizeof st.error, "out of memory");
        return false;
    }
    for (int i = 0; i < bandRows; ++i) st.rows[i] = st.band + static_cast<ptrdiff_t>(i) * pitch;
    for (int y = 0; y < st.h; y += bandRows) {
        const int n = std::min(bandRows, st.h - y);
        png_read_rows(st.png, st.rows, nullptr, static_cast<png_uint_32>(n));
        SDL_Rect rect{0, y, st.w, n};
        if (SDL_UpdateTexture(st.tex, &rect, st.band, pitch) != 0) {
            std::snprintf(st.error, sizeof st.error, "%s", SDL_GetError());
            return false;
        }
    }
    png_read_end(st.png, nullptr);
    return true;
}
}  // namespace

SDL_Texture* ImageCache::upload(SDL_Renderer* r, const std::filesystem::path& file, bool keep,
                                int& w, int& h, std::string* err) {
    auto fromSurface = [&](SDL_Surface* s) -> SDL_Texture* {
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        if (!t && err) *err = "cannot upload " + file.string() + ": " + SDL_GetError();
        w = s->w;
        h = s->h;
        return t;
    };
    auto it = surfaces_.find(file);
    if (it != surfaces_.end() || keep) return fromSurface(get(file, err));

    PngStream st;
    st.file = std::fopen(file.c_str(), "rb");
    bool ok = false;
    if (!st.file) {
        std::snprintf(st.error, sizeof st.error, "%s", std::strerror(errno));
    } else {
        st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
        if (st.png) st.info = png_create_info_struct(st.png);
        if (st.info) ok = streamRows(st, r);
    }
    if (st.png) png_destroy_read_struct(&st.png, st.info ? &st.info : nullptr, nullptr);
    if (st.file) std::fclose(st.file);
    std::free(st.band);
    std::free(st.rows);
    if (ok) {
        w = st.w;
        h = st.h;
        return st.tex;
    }
    if (st.tex) SDL_DestroyTexture(st.tex);
    if (st.interlaced || !st.file) {
        // Interlaced pages come whole; a missing file is reported and remembered as get() does.
        SDL_Surface* s = get(file, err);
        SDL_Texture* t = fromSurface(s);
        if (s) release(file);
        return t;
    }
    if (err) *err = "cannot load " + file.string() + ": " + st.error;
    surfaces_[file] = nullptr;
    return nullptr;
}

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

void ImageCache::release(const std::filesystem::path& file) {
    auto it = surfaces_.find(file);
    if (it == surfaces_.end() || !it->second) return;
    SDL_FreeSurface(it->second);
    surfaces_.erase(it);
}

size_t ImageCache::heldCount() const {
    size_t n = 0;
    for (auto& [path, s] : surfaces_) n += s ? 1 : 0;
    return n;
}

size_t ImageCache::heldBytes() const {
    size_t n = 0;
    for (auto& [path, s] : surfaces_)
        if (s) n += static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    return n;
}

}  // namespace plat
