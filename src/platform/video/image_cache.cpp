#include "platform/video/image_cache.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat {

namespace {
// One read of a PNG file. Plain data only: libpng reports errors by longjmp back into the
// function that called it (each sets its own jump first), which must not skip a destructor;
// pngClose frees whatever was made. Errors and warnings never reach the console: an error is
// kept in `error` and reported with the file's name by the caller.
struct PngStream {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* band = nullptr;
    png_bytep* rows = nullptr;
    int w = 0, h = 0;
    int passes = 1;
    bool interlaced = false;
    char error[256] = {};
};

void pngError(png_structp png, png_const_charp msg) {
    auto* st = static_cast<PngStream*>(png_get_error_ptr(png));
    std::snprintf(st->error, sizeof st->error, "%s", msg);
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the pixels to come out as ARGB8888 texels: 8 bits a channel,
// palette and grey expanded, transparency keys turned into alpha, opaque where the file has no
// alpha.
bool readHeader(PngStream& st) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_init_io(st.png, st.file);
    png_read_info(st.png, st.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, color = 0, interlace = 0;
    png_get_IHDR(st.png, st.info, &w, &h, &depth, &color, &interlace, nullptr, nullptr);
    st.interlaced = interlace != PNG_INTERLACE_NONE;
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
    st.passes = png_set_interlace_handling(st.png);
    png_read_update_info(st.png, st.info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(st.png, st.info) != w * 4) {
        std::snprintf(st.error, sizeof st.error, "unexpected PNG layout");
        return false;
    }
    st.w = static_cast<int>(w);
    st.h = static_cast<int>(h);
    return true;
}

// Opens `file` and reads its header. On false, `error` says why.
bool pngOpen(PngStream& st, const std::filesystem::path& file) {
    st.file = std::fopen(file.c_str(), "rb");
    if (!st.file) {
        std::snprintf(st.error, sizeof st.error, "%s", std::strerror(errno));
        return false;
    }
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &st, pngError, pngWarning);
    if (st.png) st.info = png_create_info_struct(st.png);
    if (!st.info) {
        std::snprintf(st.error, sizeof st.error, "out of memory");
        return false;
    }
    return readHeader(st);
}

void pngClose(PngStream& st) {
    if (st.png) png_destroy_read_struct(&st.png, st.info ? &st.info : nullptr, nullptr);
    if (st.file) std::fclose(st.file);
    std::free(st.band);
    std::free(st.rows);
    st = PngStream{};
}

// Where the rows of a band go: false (with `error` set) stops the read.
using BandSink = bool (*)(void* to, int y, int rows, const unsigned char* pixels, int pitch,
                          char* error, size_t errorSize);

// Reads a non-interlaced image top to bottom, `bandRows` rows at a time into one band that
// `sink` takes (none: the rows are read and checked only), then the file's end.
bool readBandsInto(PngStream& st, int bandRows, BandSink sink, void* to) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    const int pitch = st.w * 4;
    for (int y = 0; y < st.h; y += bandRows) {
        const int n = std::min(bandRows, st.h - y);
        png_read_rows(st.png, st.rows, nullptr, static_cast<png_uint_32>(n));
        if (sink && !sink(to, y, n, st.band, pitch, st.error, sizeof st.error)) return false;
    }
    png_read_end(st.png, nullptr);
    return true;
}

bool readBands(PngStream& st, int bandRows, BandSink sink, void* to) {
    const int pitch = st.w * 4;
    bandRows = std::min(bandRows, st.h);
    st.band = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(pitch) * static_cast<size_t>(bandRows)));
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(bandRows)));
    if (!st.band || !st.rows) {
        std::snprintf(st.error, sizeof st.error, "out of memory");
        return false;
    }
    for (int i = 0; i < bandRows; ++i) st.rows[i] = st.band + static_cast<ptrdiff_t>(i) * pitch;
    return readBandsInto(st, bandRows, sink, to);
}

bool readImageInto(PngStream& st) {
    if (setjmp(png_jmpbuf(st.png))) return false;
    png_read_image(st.png, st.rows);
    png_read_end(st.png, nullptr);
    return true;
}

// Reads the whole image, interlaced or not, into `pixels` (`pitch` bytes a row); without
// them, into a buffer of its own that is only checked.
bool readWhole(PngStream& st, unsigned char* pixels, int pitch) {
    if (!pixels) {
        pitch = st.w * 4;
        st.band = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(pitch) * static_cast<size_t>(st.h)));
        pixels = st.band;
    }
    st.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(st.h)));
    if (!st.rows || !pixels) {
        std::snprintf(st.error, sizeof st.error, "out of memory");
        return false;
    }
    for (int i = 0; i < st.h; ++i) st.rows[i] = pixels + static_cast<ptrdiff_t>(i) * pitch;
    return readImageInto(st);
}

bool toTexture(void* to, int y, int rows, const unsigned char* pixels, int pitch, char* error,
               size_t errorSize) {
    SDL_Rect rect{0, y, pitch / 4, rows};
    if (SDL_UpdateTexture(static_cast<SDL_Texture*>(to), &rect, pixels, pitch) == 0) return true;
    std::snprintf(error, errorSize, "%s", SDL_GetError());
    return false;
}
}  // namespace

int ImageCache::rowPaddedWidth(int w, int maxWidth) {
    constexpr int kLinePx = 16;  // 64-byte cache lines of ARGB8888 texels
    int padded = (w + kLinePx - 1) / kLinePx * kLinePx;
    if ((padded / kLinePx) % 2 == 0) padded += kLinePx;
    return maxWidth > 0 && padded > maxWidth ? w : padded;
}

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

    // Interlaced pages, which cannot be read a band at a time, come whole.
    PngStream st;
    bool ok = pngOpen(st, file);
    SDL_Texture* tex = nullptr;
    if (ok && st.interlaced) {
        pngClose(st);
        SDL_Surface* s = get(file, err);
        SDL_Texture* t = fromSurface(s);
        if (s) release(file);
        return t;
    }
    int texW = st.w;
    if (ok) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
            texW = rowPaddedWidth(st.w, info.max_texture_width);
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texW, st.h);
        if (!tex) std::snprintf(st.error, sizeof st.error, "%s", SDL_GetError());
        ok = tex && readBands(st, kBandRows, toTexture, tex);
    }
    if (ok && texW > st.w) {
        // The columns past the page are clear, as the padding round every sprite is: a sample
        // that rounds onto the page's last edge finds nothing there.
        const std::vector<Uint32> clear(static_cast<size_t>(texW - st.w) * static_cast<size_t>(st.h), 0);
        const SDL_Rect pad{st.w, 0, texW - st.w, st.h};
        ok = SDL_UpdateTexture(tex, &pad, clear.data(), (texW - st.w) * 4) == 0;
        if (!ok) std::snprintf(st.error, sizeof st.error, "%s", SDL_GetError());
    }
    if (ok) {
        w = texW;
        h = st.h;
        pngClose(st);
        return tex;
    }
    if (tex) SDL_DestroyTexture(tex);
    if (err) *err = "cannot load " + file.string() + ": " + st.error;
    pngClose(st);
    surfaces_[file] = nullptr;  // a failure is remembered: one message, not one per frame
    return nullptr;
}

bool ImageCache::readable(const std::filesystem::path& file, std::string* err) {
    PngStream st;
    const bool ok = pngOpen(st, file) &&
                    (st.interlaced ? readWhole(st, nullptr, 0) : readBands(st, kBandRows, nullptr, nullptr));
    if (!ok && err) *err = "cannot read " + file.string() + ": " + st.error;
    pngClose(st);
    return ok;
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
    PngStream st;
    SDL_Surface* argb = nullptr;
    if (pngOpen(st, file)) {
        argb = SDL_CreateRGBSurfaceWithFormat(0, st.w, st.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!argb) std::snprintf(st.error, sizeof st.error, "%s", SDL_GetError());
        if (argb && !readWhole(st, static_cast<unsigned char*>(argb->pixels), argb->pitch)) {
            SDL_FreeSurface(argb);
            argb = nullptr;
        }
    }
    if (!argb && err) *err = "cannot load " + file.string() + ": " + st.error;
    pngClose(st);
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
