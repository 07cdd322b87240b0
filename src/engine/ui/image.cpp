// Turning an Image into screen quads: aspect fit, nine-slice, and the three fills.
#include <algorithm>
#include <cmath>

#include "engine/content/assets.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// A screen rectangle and the part of the sprite (0..1) it shows; UVs vary linearly over it,
// so cropping one keeps the art in place.
struct Piece {
    UiBox box;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

void cropRight(Piece& p, float x) {
    if (p.box.max.x <= x) return;
    float w = p.box.max.x - p.box.min.x;
    float keep = std::max(0.0f, x - p.box.min.x);
    p.u1 = p.u0 + (p.u1 - p.u0) * (w > 0 ? keep / w : 0);
    p.box.max.x = std::max(p.box.min.x, x);
}

void cropTop(Piece& p, float y) {
    if (p.box.min.y >= y) return;
    float h = p.box.max.y - p.box.min.y;
    float cut = std::min(h, y - p.box.min.y);
    p.v0 = p.v0 + (p.v1 - p.v0) * (h > 0 ? cut / h : 0);
    p.box.min.y = std::min(p.box.max.y, y);
}

DrawQuad quadOf(const Piece& p, SpriteRef sprite, Color tint) {
    DrawQuad q;
    q.sprite = sprite;
    q.tint = tint;
    q.corners[0] = p.box.min;
    q.corners[1] = {p.box.max.x, p.box.min.y};
    q.corners[2] = p.box.max;
    q.corners[3] = {p.box.min.x, p.box.max.y};
    q.u0 = p.u0;
    q.v0 = p.v0;
    q.u1 = p.u1;
    q.v1 = p.v1;
    return q;
}

// Radial fill, clockwise from twelve o'clock, as a fan of wedges. Breaks at the box's corners
// keep every wedge's outer edge straight, so the fan covers exactly the filled part. Each wedge
// maps the sprite part under its bounding box: exact for flat overlays (cooldowns), close for
// round art.
void emitRadial(DrawList& out, const UiBox& box, float fill, SpriteRef sprite, Color tint) {
    const float full = 2 * kPi;
    const float end = fill * full;
    Vec2 c = box.center();
    Vec2 half = box.size() * 0.5f;
    if (!(half.x > 0 && half.y > 0)) return;
    auto edge = [&](float a) {
        Vec2 d{std::sin(a), -std::cos(a)};  // screen y is down: -cos points up at a = 0
        float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<float> cuts{0, end};
    float cornerA = std::atan2(half.x, half.y);  // angle of the top-right corner from the top
    for (float a : {cornerA, kPi - cornerA, kPi + cornerA, full - cornerA})
        if (a < end) cuts.push_back(a);
    const float maxWedge = kPi / 12;  // 15 degrees
    for (float a = maxWedge; a < end; a += maxWedge) cuts.push_back(a);
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a0 = cuts[i], a1 = cuts[i + 1];
        if (a1 - a0 < 1e-5f) continue;
        Vec2 p0 = edge(a0), p1 = edge(a1), pm = (p0 + p1) * 0.5f;
        DrawQuad q;
        q.sprite = sprite;
        q.tint = tint;
        q.corners[0] = c;
        q.corners[1] = p0;
        q.corners[2] = pm;
        q.corners[3] = p1;
        Vec2 lo = glm::min(glm::min(c, p0), p1), hi = glm::max(glm::max(c, p0), p1);
        Vec2 sz = box.size();
        q.u0 = (lo.x - box.min.x) / sz.x;
        q.v0 = (lo.y - box.min.y) / sz.y;
        q.u1 = (hi.x - box.min.x) / sz.x;
        q.v1 = (hi.y - box.min.y) / sz.y;
        out.addScreenQuad(q);
    }
}

}  // namespace

void Image::emit(DrawList& out, const UiBox& px, float scale, const Assets* assets,
                 Color tint) const {
    float fillT = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillT <= 0) return;
    Color c = color * tint;
    const SpriteInfo* info = nullptr;
    if (sprite && assets && sprite.id <= assets->sprites().size()) info = &assets->info(sprite);
    float sw = info ? static_cast<float>(info->w) : 0, sh = info ? static_cast<float>(info->h) : 0;

    UiBox box = px;
    if (preserveAspect && sw > 0 && sh > 0) {
        Vec2 size = box.size();
        float aspect = sw / sh;
        Vec2 fitted = size.x > size.y * aspect ? Vec2(size.y * aspect, size.y)
                                               : Vec2(size.x, size.x / aspect);
        Vec2 mn = box.center() - fitted * 0.5f;
        box = {mn, mn + fitted};
    }
    if (fillMethod == FillMethod::Radial360 && fillT < 1) {
        emitRadial(out, box, fillT, sprite, c);
        return;
    }

    std::vector<Piece> pieces;
    if (nineSlice.any() && sw > 0 && sh > 0) {
        // Caps keep their size (scaled with the screen) and shrink together only when the box
        // is smaller than the two of them.
        float k = sliceScale * scale;
        float l = nineSlice.left * k, r = nineSlice.right * k;
        float t = nineSlice.top * k, b = nineSlice.bottom * k;
        Vec2 size = box.size();
        if (l + r > size.x && l + r > 0) {
            float f = size.x / (l + r);
            l *= f;
            r *= f;
        }
        if (t + b > size.y && t + b > 0) {
            float f = size.y / (t + b);
            t *= f;
            b *= f;
        }
        float xs[4] = {box.min.x, box.min.x + l, box.max.x - r, box.max.x};
        float ys[4] = {box.min.y, box.min.y + t, box.max.y - b, box.max.y};
        float us[4] = {0, nineSlice.left / sw, 1 - nineSlice.right / sw, 1};
        float vs[4] = {0, nineSlice.top / sh, 1 - nineSlice.bottom / sh, 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
                pieces.push_back(
                    {{{xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}}, us[x], vs[y], us[x + 1], vs[y + 1]});
            }
    } else {
        pieces.push_back({box, 0, 0, 1, 1});
    }

    if (fillT < 1) {
        if (fillMethod == FillMethod::Horizontal) {
            float x = box.min.x + fillT * box.size().x;
            for (Piece& p : pieces) cropRight(p, x);
        } else if (fillMethod == FillMethod::Vertical) {
            float y = box.max.y - fillT * box.size().y;
            for (Piece& p : pieces) cropTop(p, y);
        }
    }
    for (const Piece& p : pieces)
        if (p.box.max.x > p.box.min.x && p.box.max.y > p.box.min.y)
            out.addScreenQuad(quadOf(p, sprite, c));
}

}  // namespace eng
