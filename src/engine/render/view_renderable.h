#pragma once
// Drawing that needs to know the view: parallax needs the camera, particles and sprites take
// the interpolated placement of their object from the render pass instead of reading it live.
#include "engine/render/placement.h"
#include "engine/render/renderable.h"

namespace eng {

class Assets;

struct RenderView {
    Camera2D camera;        // already interpolated
    float viewWidth = 0;    // world units shown left to right (viewHeight times the aspect)
    float alpha = 1;        // 0..1 between the last two ticks
    const Assets* assets = nullptr;
};

// A component implementing this is drawn through drawView() by the render pass; plain
// Renderables are drawn through draw() and their quads are moved onto the interpolated
// placement afterwards.
class ViewRenderable {
public:
    virtual ~ViewRenderable() = default;
    // `placement` is the object's flat world placement, interpolated between the last two ticks.
    virtual void drawView(RenderQueue& q, const RenderView& view,
                          const Placement2D& placement) const = 0;
};

}  // namespace eng
