#include "platform/video/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plat {

namespace {
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color sdlColor(const eng::Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

uint64_t hashText(const eng::DrawText& t, int px, int wrap) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char ch : t.text) h = (h ^ ch) * 1099511628211ull;
    auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<uint64_t>(px));
    mix(static_cast<uint64_t>(wrap));
    mix(t.bold ? 1 : 0);
    mix(static_cast<uint64_t>(t.align));
    return h;
}
}  // namespace

Painter::Painter(SDL_Renderer* r, const eng::Assets& assets, FontSet& fonts, ImageCache& images)
    : r_(r), assets_(assets), fonts_(fonts), images_(images) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r_, &info) == 0) {
        keepDecoded_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL's software renderer blits a quad that is an upright rectangle, rounding its
        // texels per quad, so cells would not meet pixel for pixel there. Its pictures are
        // for tools and tests, where speed does not matter.
        inkCells_ = !keepDecoded_;
    }
    verts_.reserve(4096);
    indices_.reserve(6144);
    // Flat quads and lines sample one white texel: SDL's software renderer honours the blend
    // mode only for textured geometry, and a texture keeps every backend alike.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = SDL_CreateTextureFromSurface(r_, s);
        SDL_FreeSurface(s);
    }
}

Painter::~Painter() {
    if (white_) SDL_DestroyTexture(white_);
    for (auto& p : pages_)
        if (p.tex) SDL_DestroyTexture(p.tex);
    for (auto& t : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
}

void Painter::problem(std::string msg) {
    if (std::find(problems_.begin(), problems_.end(), msg) != problems_.end()) return;
    // Said at once: a page that does not load leaves a scene without its art.
    std::fprintf(stderr, "[video] %s\n", msg.c_str());
    problems_.push_back(std::move(msg));
}

Painter::Page* Painter::page(uint32_t index) {
    const auto& all = assets_.pages();
    if (index >= all.size()) return nullptr;
    if (pages_.size() < all.size()) pages_.resize(all.size());
    Page& p = pages_[index];
    if (!p.tried) {
        p.tried = true;
        std::string err;
        p.tex = images_.upload(r_, all[index].file, keepDecoded_, p.w, p.h, &err);
        if (!p.tex) problem(err);
        else SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
    }
    return p.tex ? &p : nullptr;
}

void Painter::releaseLargePages(size_t minBytes) {
    flush();
    bool released = false;
    for (Page& p : pages_) {
        if (!p.tex || static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4 <= minBytes) continue;
        SDL_DestroyTexture(p.tex);
        p = Page{};
        released = true;
    }
    if (!released) return;
    // A driver may hold a page it last drew from until something else is drawn: one clear texel
    // over the white one (leaving the picture as it was, and the next paint clears it anyway)
    // makes it let go now, not after the next scene is built beside it.
    const SDL_FPoint at[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    emit(at, u, v, SDL_Color{0, 0, 0, 0}, nullptr, SDL_BLENDMODE_BLEND);
    flush();
    SDL_RenderFlush(r_);
}

SDL_FPoint Painter::toScreen(eng::Vec2 p, bool world) const {
    if (!world) return {p.x, p.y};
    return {(p.x - camCenter_.x) * scale_ + offX_, offY_ - (p.y - camCenter_.y) * scale_};
}

void Painter::beginBatch(SDL_Texture* tex, SDL_BlendMode mode) {
    if (!tex) tex = white_;
    if (batchOpen_ && tex == batchTex_ && mode == batchMode_) return;
    flush();
    batchTex_ = tex;
    batchMode_ = mode;
    batchOpen_ = true;
}

void Painter::flush() {
    if (batchOpen_ && !verts_.empty()) {
        if (batchTex_) SDL_SetTextureBlendMode(batchTex_, batchMode_);
        else SDL_SetRenderDrawBlendMode(r_, batchMode_);
        SDL_RenderGeometry(r_, batchTex_, verts_.data(), static_cast<int>(verts_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        ++stats_.geometryCalls;
    }
    verts_.clear();
    indices_.clear();
    batchOpen_ = false;
}

// The area of a convex polygon inside the view, by clipping it to each edge in turn. Each clip
// adds at most one corner, so a quad never needs more than eight: fixed arrays, nothing
// allocated per quad.
void Painter::countPixels(const SDL_FPoint* at, int n, bool blended) {
    constexpr int kMax = 12;
    if (n <= 0 || n > kMax - 4) return;
    SDL_FPoint bufA[kMax], bufB[kMax];
    SDL_FPoint* poly = bufA;
    SDL_FPoint* next = bufB;
    int count = n;
    std::copy(at, at + n, poly);
    // Keeps the part where side(p) >= 0; side is linear along an edge, so the crossing is
    // where it changes sign.
    auto clip = [&](auto side) {
        int out = 0;
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint a = poly[i], b = poly[(i + 1) % count];
            const float sa = side(a), sb = side(b);
            if (sa >= 0) next[out++] = a;
            if ((sa >= 0) != (sb >= 0)) {
                const float t = sa / (sa - sb);
                next[out++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        std::swap(poly, next);
        count = out;
    };
    const float W = static_cast<float>(viewW_), H = static_cast<float>(viewH_);
    clip([](SDL_FPoint p) { return p.x; });
    clip([W](SDL_FPoint p) { return W - p.x; });
    clip([](SDL_FPoint p) { return p.y; });
    clip([H](SDL_FPoint p) { return H - p.y; });
    double area = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint a = poly[i], b = poly[(i + 1) % count];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    (blended ? stats_.blendedPx : stats_.opaquePx) += std::fabs(area) * 0.5;
}

void Painter::emit(const SDL_FPoint (&at)[4], const float (&u)[4], const float (&v)[4], SDL_Color c,
                   SDL_Texture* tex, SDL_BlendMode mode) {
    beginBatch(tex, mode);
    int base = static_cast<int>(verts_.size());
    for (int i = 0; i < 4; ++i) verts_.push_back({at[i], c, {u[i], v[i]}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    ++stats_.pieces;
    if (countPixels_) countPixels(at, 4, mode != SDL_BLENDMODE_NONE);
}

void Painter::addQuad(const eng::DrawQuad& q, bool world) {
    const SDL_Color c = sdlColor(q.tint);
    const SDL_BlendMode blend = q.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = toScreen(q.corners[i], world);
    if (!q.sprite) {
        // Over the white texel. The coordinates span it rather than all sitting on one point:
        // SDL's software renderer takes a shortcut for coincident ones that ignores additive
        // blending.
        const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
        emit(at, u, v, c, nullptr, blend);
        ++stats_.quads;
        return;
    }
    if (q.sprite.id > assets_.sprites().size()) return;
    const eng::SpriteInfo& s = assets_.info(q.sprite);
    Page* p = page(s.page);
    if (!p) return;  // its page failed: reported once, drawn as nothing
    ++stats_.quads;
    const float pw = static_cast<float>(p->w), ph = static_cast<float>(p->h);
    const float sw = static_cast<float>(s.w), sh = static_cast<float>(s.h);
    // A point of the quad at (a, b), 0..1 across and down, and its texture coordinates.
    auto corner = [&](float a, float b) {
        eng::Vec2 top = q.corners[0] + (q.corners[1] - q.corners[0]) * a;
        eng::Vec2 bottom = q.corners[3] + (q.corners[2] - q.corners[3]) * a;
        return toScreen(top + (bottom - top) * b, world);
    };
    auto texU = [&](float a) { return (static_cast<float>(s.x) + (q.u0 + (q.u1 - q.u0) * a) * sw) / pw; };
    auto texV = [&](float b) { return (static_cast<float>(s.y) + (q.v0 + (q.v1 - q.v0) * b) * sh) / ph; };
    if (s.cells.empty() || !inkCells_ || sw <= 0 || sh <= 0 || q.u1 == q.u0 || q.v1 == q.v0) {
        const float u[4] = {texU(0), texU(1), texU(1), texU(0)}, v[4] = {texV(0), texV(0), texV(1), texV(1)};
        emit(at, u, v, c, p->tex, blend);
        return;
    }
    // Only the cells, each cut to the part of the sprite the quad shows. A cell's edge in the
    // quad's terms comes from its pixel edge alone, so neighbours meet without a seam.
    const bool solid = !q.additive && c.a == 255;
    auto span = [](float lo, float hi, float from, float to, float& a0, float& a1) {
        a0 = std::clamp((lo - from) / (to - from), 0.0f, 1.0f);
        a1 = std::clamp((hi - from) / (to - from), 0.0f, 1.0f);
        if (a0 > a1) std::swap(a0, a1);
        return a1 > a0;
    };
    // Opaque cells first, then the blended ones (cells do not overlap, so their order is
    // free): a sprite costs at most two batches, and the next one can join the blended batch.
    for (int pass = 0; pass < 2; ++pass) {
        const bool opaquePass = pass == 0;
        if (opaquePass && !solid) continue;
        for (const eng::SpriteCell& cell : s.cells) {
            if (solid && cell.opaque != opaquePass) continue;
            float a0, a1, b0, b1;
            if (!span(static_cast<float>(cell.x) / sw, static_cast<float>(cell.x + cell.w) / sw, q.u0, q.u1, a0, a1) ||
                !span(static_cast<float>(cell.y) / sh, static_cast<float>(cell.y + cell.h) / sh, q.v0, q.v1, b0, b1))
                continue;
            const SDL_FPoint part[4] = {corner(a0, b0), corner(a1, b0), corner(a1, b1), corner(a0, b1)};
            const float u[4] = {texU(a0), texU(a1), texU(a1), texU(a0)}, v[4] = {texV(b0), texV(b0), texV(b1), texV(b1)};
            emit(part, u, v, c, p->tex, opaquePass ? SDL_BLENDMODE_NONE : blend);
        }
    }
}

void Painter::addLine(const eng::DrawLine& l, bool world) {
    SDL_FPoint a = toScreen(l.a, world), b = toScreen(l.b, world);
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-4f) return;
    // A strip of the line's width in pixels, whatever the zoom.
    float hw = std::max(l.width, 1.0f) * 0.5f;
    float nx = -dy / len * hw, ny = dx / len * hw;
    beginBatch(nullptr, SDL_BLENDMODE_BLEND);
    int base = static_cast<int>(verts_.size());
    SDL_Color c = sdlColor(l.color);
    verts_.push_back({{a.x + nx, a.y + ny}, c, {0, 0}});
    verts_.push_back({{b.x + nx, b.y + ny}, c, {1, 0}});
    verts_.push_back({{b.x - nx, b.y - ny}, c, {1, 1}});
    verts_.push_back({{a.x - nx, a.y - ny}, c, {0, 1}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

Painter::TextEntry* Painter::text(const eng::DrawText& t) {
    int px = std::max(1, static_cast<int>(std::lround(t.sizePx)));
    int wrap = t.maxWidth > 0 ? static_cast<int>(std::lround(t.maxWidth)) : 0;
    uint64_t h = hashText(t, px, wrap);
    auto [lo, hi] = textIndex_.equal_range(h);
    for (auto it = lo; it != hi; ++it) {
        auto e = it->second;
        if (e->text == t.text && e->px == px && e->bold == t.bold && e->wrap == wrap && e->align == t.align) {
            texts_.splice(texts_.begin(), texts_, e);
            return &*e;
        }
    }
    TTF_Font* f = fonts_.font(static_cast<float>(px), t.bold);
    if (!f) {
        problem(fonts_.error());
        return nullptr;
    }
    // Lines rendered white and composed into one surface; colour comes from the texture's
    // colour modulation, so one entry serves every colour.
    fonts_.breakLines(t.text, f, static_cast<float>(wrap), lines_);
    int w = 0;
    for (auto& l : lines_) w = std::max(w, FontSet::lineWidth(f, l));
    int n = static_cast<int>(lines_.size());
    int skip = TTF_FontLineSkip(f);
    int hgt = n == 0 ? 0 : TTF_FontHeight(f) + (n - 1) * skip;
    if (w <= 0 || hgt <= 0) return nullptr;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    SDL_SetSurfaceBlendMode(block, SDL_BLENDMODE_NONE);
    for (int i = 0; i < n; ++i) {
        if (lines_[static_cast<size_t>(i)].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(f, lines_[static_cast<size_t>(i)].c_str(), {255, 255, 255, 255});
        if (!line) continue;
        int x = 0;
        if (t.align == eng::TextAlign::Center) x = (w - line->w) / 2;
        else if (t.align == eng::TextAlign::Right) x = w - line->w;
        SDL_Rect dst{x, i * skip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, block, &dst);
        SDL_FreeSurface(line);
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, block);
    SDL_FreeSurface(block);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texts_.push_front({h, t.text, px, t.bold, wrap, t.align, tex, w, hgt});
    textIndex_.emplace(h, texts_.begin());
    if (texts_.size() > kMaxCachedTexts) {
        auto last = std::prev(texts_.end());
        auto [a, b] = textIndex_.equal_range(last->hash);
        for (auto it = a; it != b; ++it)
            if (it->second == last) {
                textIndex_.erase(it);
                break;
            }
        SDL_DestroyTexture(last->tex);
        texts_.pop_back();
    }
    return &texts_.front();
}

void Painter::drawText(const eng::DrawText& t) {
    if (t.text.empty()) return;
    TextEntry* e = text(t);
    if (!e) return;
    // `pos` is the top of the first line; the alignment picks the left, middle or right of it.
    float x = t.pos.x;
    if (t.align == eng::TextAlign::Center) x -= static_cast<float>(e->w) * 0.5f;
    else if (t.align == eng::TextAlign::Right) x -= static_cast<float>(e->w);
    SDL_Color c = sdlColor(t.color);
    SDL_SetTextureColorMod(e->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->tex, c.a);
    SDL_FRect dst{x, t.pos.y, static_cast<float>(e->w), static_cast<float>(e->h)};
    SDL_RenderCopyF(r_, e->tex, nullptr, &dst);
    ++stats_.texts;
    if (countPixels_) {
        const SDL_FPoint box[4] = {{dst.x, dst.y}, {dst.x + dst.w, dst.y}, {dst.x + dst.w, dst.y + dst.h},
                                   {dst.x, dst.y + dst.h}};
        countPixels(box, 4, true);
    }
}

void Painter::paint(const eng::DrawList& list, int w, int h) {
    stats_ = {};
    viewW_ = w;
    viewH_ = h;
    SDL_Color bg = sdlColor(list.clear);
    SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r_);

    float vh = list.camera.viewHeight > 0 ? list.camera.viewHeight : 120;
    scale_ = static_cast<float>(h) / vh;
    offX_ = static_cast<float>(w) * 0.5f;
    offY_ = static_cast<float>(h) * 0.5f;
    camCenter_ = list.camera.center;

    for (const auto& q : list.world) addQuad(q, true);
    for (const auto& l : list.worldLines) addLine(l, true);
    flush();

    for (const auto& item : list.screenOrder) {
        if (item.text) {
            if (item.index >= list.texts.size()) continue;
            flush();
            drawText(list.texts[item.index]);
        } else if (item.index < list.screen.size()) {
            addQuad(list.screen[item.index], false);
        }
    }
    // Screen quads added directly to the vector without an order entry still show, on top.
    if (list.screenOrder.empty())
        for (const auto& q : list.screen) addQuad(q, false);
    for (const auto& l : list.screenLines) addLine(l, false);
    flush();
}

}  // namespace plat
