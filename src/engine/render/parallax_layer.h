#pragma once
// A backdrop that follows the camera by a factor: 0 moves with the camera (the sky stays put on
// screen), 1 is fixed in the world like the ground. The haze of distance is painted into the
// layers' art, so no tint is added here; a clip may key its colour (`color:`), to fade one
// backdrop in over another as a stage turns the sky.
#include "engine/animation/tintable.h"
#include "engine/render/view_renderable.h"
#include "engine/scene/component.h"

namespace eng {

struct SpriteInfo;

class ParallaxLayer : public ComponentOf<ParallaxLayer>,
                      public Renderable,
                      public ViewRenderable,
                      public Tintable {
public:
    SpriteRef sprite;
    float factor = 0.5f;
    SortLayer layer = SortLayer::Far;
    int order = 0;
    Color color = Color::white();
    bool repeatX = false;      // tiles the art left and right to fill the view's width
    // Fills the whole view whatever the camera: the pivot on the camera's centre, scaled so
    // coverExtent() covers the view (cropping the longer side).
    bool screenFixed = false;

    Color tint() const override { return color; }
    void setTint(const Color& c) override { color = c; }

    void draw(RenderQueue& q) const override;  // without a view: one copy at its anchor
    void drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const override;

    // Where the layer's anchor shows for a camera centre: anchor + (camera - anchor) * (1 - factor).
    static Vec2 shiftedAnchor(Vec2 anchor, Vec2 camera, float factor);
    // Scale that makes art of `art` size cover a view of `view` size, keeping its aspect.
    static float coverScale(Vec2 art, Vec2 view);
    // Size in units of the art that is opaque on both sides of the pivot alike: twice the
    // nearer edge in x and in y, less the baker's transparent border.
    static Vec2 coverExtent(const SpriteInfo& info);
    // Tiles (first and last index, relative to the tile at `left`) of width `tileW` starting at
    // `left` that cover [viewLeft, viewRight].
    static void tileRange(float left, float tileW, float viewLeft, float viewRight, int& first,
                          int& last);
    static constexpr int kMaxTiles = 64;
};

}  // namespace eng
