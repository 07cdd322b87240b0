#pragma once
// Draws a DrawList with one SDL renderer: world quads through the camera (world units to
// pixels, y flipped, the view viewHeight units high), then world lines, then screen quads and
// texts in their interleaved order, then screen lines. Consecutive quads that share an atlas
// page and blend mode go out in one SDL_RenderGeometry call.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/assets.h"
#include "engine/render/draw_list.h"
#include "platform/video/fonts.h"
#include "platform/video/image_cache.h"

namespace plat {

class Painter {
public:
    Painter(SDL_Renderer* r, const eng::Assets& assets, FontSet& fonts,
            ImageCache& images = ImageCache::shared());
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Clears to the list's colour and draws everything; the caller presents.
    void paint(const eng::DrawList& list, int w, int h);

    // Lets go of the textures of pages larger than `minBytes` decoded; they upload again when
    // next drawn. A scene's backdrop pages are its own, tens of MiB each: a scene change calls
    // this so the pages of the scene left behind do not stay beside the new scene's.
    void releaseLargePages(size_t minBytes);

    // Whether pages are decoded whole and kept in the image cache for later painters, or read
    // straight from their files into the textures (see ImageCache::upload). A texture holds its
    // own copy on every renderer, so the decoded one only serves painters still to come:
    // software renderers (offscreen pictures, made many times over by tools and tests) keep it
    // by default; an accelerated one (the window's, one for the run) streams, which saves the
    // largest page's decoded size twice over while it loads. Set before the first paint.
    void setKeepDecodedPages(bool keep) { keepDecoded_ = keep; }
    bool keepsDecodedPages() const { return keepDecoded_; }

    // Problems met while drawing (a page that would not load, a missing font), each once; each
    // is also written to stderr when first met.
    const std::vector<std::string>& problems() const { return problems_; }

    // Whether sprites are drawn as the baker's ink cells (only where there is ink, opaque
    // cells without blending) or each as its whole rect, blended. The pixels are the same on
    // an accelerated renderer, where cells are the default; the software one draws whole
    // rects unless told otherwise. Whole rects also measure what the cells save.
    void setDrawInkCells(bool on) { inkCells_ = on; }
    // Whether paint() adds up the pixels it fills (Stats::blendedPx, opaquePx); off by default,
    // it costs a little on every quad.
    void setCountPixels(bool on) { countPixels_ = on; }

    struct Stats {
        int geometryCalls = 0;
        int quads = 0;         // quads of the list drawn (a sprite's cells count once)
        int pieces = 0;        // quads sent to the renderer
        int texts = 0;
        double blendedPx = 0;  // screen pixels filled with blending (see setCountPixels)
        double opaquePx = 0;   // and without
    };
    const Stats& lastStats() const { return stats_; }

    static constexpr size_t kMaxCachedTexts = 256;

private:
    struct Page {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool tried = false;
    };
    struct TextEntry {
        uint64_t hash;
        std::string text;
        int px;
        bool bold;
        int wrap;
        eng::TextAlign align;
        SDL_Texture* tex;
        int w, h;
    };
    Page* page(uint32_t index);
    void worldToScreen(const eng::Camera2D& cam, int w, int h);
    void addQuad(const eng::DrawQuad& q, bool world);
    // One quad to the batch: its corners in screen pixels and texture coordinates.
    void emit(const SDL_FPoint (&at)[4], const float (&u)[4], const float (&v)[4], SDL_Color c,
              SDL_Texture* tex, SDL_BlendMode mode);
    void addLine(const eng::DrawLine& l, bool world);
    void flush();
    void beginBatch(SDL_Texture* tex, SDL_BlendMode mode);
    void countPixels(const SDL_FPoint* at, int n, bool blended);
    void drawText(const eng::DrawText& t);
    TextEntry* text(const eng::DrawText& t);
    SDL_FPoint toScreen(eng::Vec2 p, bool world) const;
    void problem(std::string msg);

    SDL_Renderer* r_;
    const eng::Assets& assets_;
    FontSet& fonts_;
    ImageCache& images_;
    std::vector<Page> pages_;
    bool keepDecoded_ = true;
    SDL_Texture* white_ = nullptr;

    // World to pixels for the list being drawn.
    float scale_ = 1, offX_ = 0, offY_ = 0;
    eng::Vec2 camCenter_{0, 0};

    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTex_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
    bool batchOpen_ = false;
    bool inkCells_ = true;
    bool countPixels_ = false;
    int viewW_ = 0, viewH_ = 0;

    std::list<TextEntry> texts_;  // most recently used first
    std::unordered_multimap<uint64_t, std::list<TextEntry>::iterator> textIndex_;
    std::vector<std::string> lines_;
    std::vector<std::string> problems_;
    Stats stats_;
};

}  // namespace plat
