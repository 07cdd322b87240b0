#include "engine/render/parallax_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace eng {

Vec2 ParallaxLayer::shiftedAnchor(Vec2 anchor, Vec2 camera, float factor) {
    return anchor + (camera - anchor) * (1.0f - factor);
}

float ParallaxLayer::coverScale(Vec2 art, Vec2 view) {
    if (art.x <= 0 || art.y <= 0) return 1;
    return std::max(view.x / art.x, view.y / art.y);
}

Vec2 ParallaxLayer::coverExtent(const SpriteInfo& info) {
    // The baker's transparent border and the half pixel that filtering blends with it.
    const float inset = static_cast<float>(SpriteInfo::kPadding) + 0.5f;
    float hx = std::min(info.pivot.x, static_cast<float>(info.w) - info.pivot.x) - inset;
    float hy = std::min(info.pivot.y, static_cast<float>(info.h) - info.pivot.y) - inset;
    return Vec2(std::max(hx, 0.0f), std::max(hy, 0.0f)) * (2.0f * info.unitsPerPx);
}

void ParallaxLayer::tileRange(float left, float tileW, float viewLeft, float viewRight, int& first,
                              int& last) {
    if (!(tileW > 0)) {
        first = last = 0;
        return;
    }
    first = static_cast<int>(std::floor((viewLeft - left) / tileW));
    last = static_cast<int>(std::floor((viewRight - left) / tileW));
    if (last - first + 1 > kMaxTiles) last = first + kMaxTiles - 1;  // absurd zoom-out: cap it
}

void ParallaxLayer::draw(RenderQueue& q) const {
    World& w = world();
    RenderView v;
    v.assets = renderAssets(w);
    v.camera.center = Vec2(object().position());  // no camera known: no shift
    drawView(q, v, Placement2D::of(object()));
}

void ParallaxLayer::drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const {
    if (!sprite || !view.assets || sprite.id > view.assets->sprites().size()) return;
    const SpriteInfo& info = view.assets->info(sprite);
    if (info.w <= 0 || info.h <= 0) return;
    SortKey key{layer, order, object().position().z};
    auto push = [&](const Placement2D& at) {
        DrawQuad d = SpriteRenderer::placeQuad(&info, sprite, {0, 0}, false, at);
        d.tint = color;
        q.add(d, key);
    };

    if (screenFixed) {
        // The pivot of a screen-fixed layer is the centre of its picture and sits on the
        // camera. Glows may spill past the picture on one side, so the pixel box need not be
        // symmetric: cover with the extent certain on both sides of the pivot.
        Vec2 viewSize(view.viewWidth, view.camera.viewHeight);
        float s = coverScale(coverExtent(info), viewSize);
        Placement2D at{view.camera.center, {s, 0}, {0, s}};
        push(at);
        return;
    }

    Placement2D at = p;
    at.origin = shiftedAnchor(p.origin, view.camera.center, factor);
    if (!repeatX) {
        push(at);
        return;
    }
    // Tiles step along the layer's own x axis (its scale and mirroring included), by the
    // picture's width without the baker's transparent border, so neighbours meet seamlessly.
    const float tileW =
        std::max(0.0f, static_cast<float>(info.w - 2 * SpriteInfo::kPadding)) * info.unitsPerPx;
    float stepLen = glm::length(at.axisX) * tileW;
    if (!(stepLen > 0)) return;
    Vec2 step = at.axisX * tileW;
    float leftEdge = std::min(at.apply({-info.pivot.x * info.unitsPerPx, 0}).x,
                              at.apply({(static_cast<float>(info.w) - info.pivot.x) * info.unitsPerPx, 0}).x);
    float half = view.viewWidth * 0.5f;
    int first = 0, last = 0;
    tileRange(leftEdge, std::fabs(step.x), view.camera.center.x - half, view.camera.center.x + half,
              first, last);
    Vec2 dir = step.x >= 0 ? step : -step;  // walk left to right on screen
    for (int k = first; k <= last; ++k) {
        Placement2D t = at;
        t.origin = at.origin + dir * static_cast<float>(k);
        push(t);
    }
}

}  // namespace eng
