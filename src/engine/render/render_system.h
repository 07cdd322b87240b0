#pragma once
// Builds a frame's DrawList from a world: finds the camera, gathers every live Renderable (from
// the world's index of live components, in creation order), sorts the quads and draws each
// object between its last two tick placements.
//
//   auto& rs = world.addService<RenderSystem>();   // add it after the animation service
//   ... world.tick() ...
//   rs.build(world, list, w, h, alpha);            // then the interface adds its screen items
#include <functional>
#include <vector>

#include "engine/render/placement.h"
#include "engine/render/view_renderable.h"
#include "engine/scene/world.h"

namespace eng {

class Assets;

// Debug outlines of live colliders, in world units. The physics layer implements it.
class ColliderOutlineSource {
public:
    virtual ~ColliderOutlineSource() = default;
    virtual void colliderOutlines(World& w, std::vector<DrawLine>& out) const = 0;
};

class RenderSystem : public Service {
public:
    RenderSystem() = default;
    // The sprite catalogue to draw from; without one the world's Assets context is used, else
    // the content loader's.
    explicit RenderSystem(const Assets* assets) : assets_(assets) {}

    // Clears `out` and fills its camera, clear colour, world quads (sorted) and world lines.
    // Screen items are the interface's to add afterwards. `alpha` 0 shows the previous tick,
    // 1 the latest.
    void build(World& w, DrawList& out, int screenW, int screenH, float alpha);

    // An object that moved further than this in one tick (a teleport, a respawn) is not blended.
    float snapDistance = 30;

    // Debug view of colliders: drawn when on and a source is set.
    bool showColliders = false;
    const ColliderOutlineSource* colliderSource = nullptr;
    std::function<void(World&, std::vector<DrawLine>&)> colliderOutlines;  // used when set

    // Particles advance here; placements are recorded for interpolation.
    void animate(World& w, float dt, float unscaledDt) override;

    // The sort the pass applies: (layer, order, larger depth first, then submission).
    static bool drawsBefore(const RenderQueue::Item& a, const RenderQueue::Item& b);

private:
    struct Record {
        uint32_t gen = 0;
        uint64_t tick = 0;         // tick it was last recorded in
        uint64_t pass = 0;         // animate() call it was last recorded in
        uint64_t version = 0;      // the object's placementVersion when `cur` was taken
        Placement2D prev, cur;     // placement at the end of the tick before and of that tick
        bool valid = false;
    };
    Record* record(const Object& o);
    void recordPlacement(const Object& o, uint64_t tick);
    // The object's flat placement as it stands; reuses the recorded one when nothing moved.
    Placement2D placementNow(const Object& o) const;
    // Placement to draw `o` at for `alpha`; false when it should be drawn as it stands.
    bool blended(const Object& o, float alpha, Placement2D& out);

    const Assets* assets_ = nullptr;
    std::vector<Record> records_;  // by object slot index
    uint64_t lastTick_ = 0;
    uint64_t pass_ = 0;
    bool anyTick_ = false;
    RenderQueue queue_;
    std::vector<uint32_t> order_;
    std::vector<DrawLine> debugLines_;
};

}  // namespace eng
