#pragma once
// A component that draws world-space quads implements Renderable. The render pass walks the
// active objects, asks each Renderable for its quads, and sorts them by (layer, order, depth).
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

// Sorting layers, back to front. Content names them; "Enemy" and "EnemyFront" let a boss's
// parts go behind or in front of the hero.
enum class SortLayer : int { Sky, Far, Mid, Near, Background, Default, Enemy, Hero, EnemyFront, Effects, Foreground, Count };

struct SortKey {
    SortLayer layer = SortLayer::Default;
    int order = 0;      // within a layer, higher draws later
    float depth = 0;    // tie-break: larger z draws earlier (further away)
};

class RenderQueue {
public:
    void add(const DrawQuad& q, SortKey k) { items_.push_back({q, k, seq_++}); }
    void line(const DrawLine& l) { lines_.push_back(l); }
    struct Item { DrawQuad quad; SortKey key; uint32_t seq; };
    std::vector<Item>& items() { return items_; }
    std::vector<DrawLine>& lines() { return lines_; }
    void clear() { items_.clear(); lines_.clear(); seq_ = 0; }

private:
    std::vector<Item> items_;
    std::vector<DrawLine> lines_;
    uint32_t seq_ = 0;
};

class Renderable {
public:
    virtual ~Renderable() = default;
    // Adds this component's quads for the current frame. `alpha` (0..1) is how far drawing is
    // between the last two ticks, for interpolation.
    virtual void draw(RenderQueue& q) const = 0;
};

}  // namespace eng
