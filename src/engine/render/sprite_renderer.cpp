/*
 * Turns a sprite, or a plain rectangle when there is none, into one tinted quad on the render
 * queue. draw() places it where the object stands now, while drawView() uses the placement and
 * catalogue handed in; both end in emit(), which gets the corners from placeQuad().
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/assets.h"
#include "engine/scene/world.h"

namespace eng {

DrawQuad SpriteRenderer::placeQuad(const SpriteInfo* info, SpriteRef ref, Vec2 size, bool flipX,
                                   const Placement2D& p) {
    // Local rectangle in game units, y up, relative to the pivot.
    float left, right, top, bottom;
    if (info && info->w > 0 && info->h > 0) {
        Vec2 own = info->size();
        Vec2 s = (size.x > 0 && size.y > 0) ? size : own;
        float kx = s.x / static_cast<float>(info->w);
        float ky = s.y / static_cast<float>(info->h);
        // pivot.y counts down from the top edge. A 40 by 20 sprite with pivot (10, 5) and size
        // (80, 20) has kx 2 and ky 1, giving left -20, right 60, top 5 and bottom -15.
        left = -info->pivot.x * kx;
        right = (static_cast<float>(info->w) - info->pivot.x) * kx;
        top = info->pivot.y * ky;
        bottom = -(static_cast<float>(info->h) - info->pivot.y) * ky;
    } else {
        left = -size.x * 0.5f;
        right = size.x * 0.5f;
        top = size.y * 0.5f;
        bottom = -size.y * 0.5f;
    }
    // Negating both edges mirrors about the pivot: -20 and 60 become 20 and -60.
    if (flipX) {
        left = -left;
        right = -right;
    }
    DrawQuad d;
    d.sprite = info ? ref : SpriteRef{};
    d.corners[0] = p.apply({left, top});
    d.corners[1] = p.apply({right, top});
    d.corners[2] = p.apply({right, bottom});
    d.corners[3] = p.apply({left, bottom});
    return d;
}

void SpriteRenderer::emit(RenderQueue& q, const Assets* assets, const Placement2D& p) const {
    if (!visible) return;
    const SpriteInfo* info = nullptr;
    if (sprite && assets && sprite.id <= assets->sprites().size()) info = &assets->info(sprite);
    if (!info && !(size.x > 0 && size.y > 0)) return;  // nothing to show
    DrawQuad d = placeQuad(info, sprite, size, flipX, p);
    d.tint = color;
    d.additive = additive;
    q.add(d, {layer, order, object().position().z});
}

void SpriteRenderer::draw(RenderQueue& q) const {
    emit(q, renderAssets(world()), Placement2D::of(object()));
}

void SpriteRenderer::drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const {
    emit(q, view.assets, p);
}

}  // namespace eng
