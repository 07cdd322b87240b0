#pragma once
// One sprite drawn through its object's world placement, so facing left mirrors it and a
// parent's turn or scale carries it.
#include "engine/render/view_renderable.h"
#include "engine/scene/component.h"

namespace eng {

struct SpriteInfo;

class SpriteRenderer : public ComponentOf<SpriteRenderer>,
                       public Renderable,
                       public ViewRenderable {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;       // mirrors the art about the pivot, in the object's own frame
    SortLayer layer = SortLayer::Default;
    int order = 0;
    bool visible = true;
    Vec2 size{0, 0};          // game units; zero keeps the sprite's own size
    bool additive = false;

    void draw(RenderQueue& q) const override;
    void drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const override;

    // The quad of a sprite (or, with `info` null, a flat quad of `size` centred on the origin)
    // placed through `p`. `size` zero keeps the sprite's size; the pivot scales with it.
    static DrawQuad placeQuad(const SpriteInfo* info, SpriteRef ref, Vec2 size, bool flipX,
                              const Placement2D& p);

private:
    void emit(RenderQueue& q, const Assets* assets, const Placement2D& p) const;
};

}  // namespace eng
