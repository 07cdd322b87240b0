/*
 * Turns the world's drawing components into a sorted draw list, smoothing motion between ticks.
 * animate() steps the particles and records the last two placements of what draws; build() then
 * blends these by alpha, collects quads in a queue and sorts them. Records are indexed by object
 * id, with generation, tick and version checks deciding whether one still applies. Before the
 * first animate() everything is drawn where it stands.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace eng {

bool RenderSystem::drawsBefore(const RenderQueue::Item& a, const RenderQueue::Item& b) {
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    // Greater depth draws first, so nearer items land on top.
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    // std::sort is not stable; without this last tie-break, items with equal keys could swap
    // places.
    return a.seq < b.seq;
}

RenderSystem::Record* RenderSystem::record(const Object& o) {
    uint32_t i = o.id().index;
    // Growing the vector can move the records, so a returned pointer is good only until the next
    // call.
    if (i >= records_.size()) records_.resize(i + 1);
    return &records_[i];
}

Placement2D RenderSystem::placementNow(const Object& o) const {
    uint32_t i = o.id().index;
    if (i < records_.size()) {
        const Record& r = records_[i];
        // The generation rejects a record left by another object at this index, and the version
        // rejects one taken before the object moved.
        if (r.valid && r.gen == o.id().gen && r.version == o.placementVersion()) return r.cur;
    }
    return Placement2D::of(o);
}

void RenderSystem::recordPlacement(const Object& o, uint64_t tick) {
    Record& r = *record(o);
    bool same = r.valid && r.gen == o.id().gen;
    // A second pass over the record would find its tick already set to the current one, take the
    // motion as broken and lose the previous placement.
    if (same && r.pass == pass_) return;  // an object with a sprite and a camera, say
    Placement2D now = same && r.version == o.placementVersion() ? r.cur : Placement2D::of(o);
    // An object recorded at ticks 7 and 9 but not at 8 starts afresh with prev equal to cur, so it
    // does not slide in from its old place.
    bool continues = same && anyTick_ && r.tick == lastTick_;
    r.prev = continues ? r.cur : now;
    r.cur = now;
    r.gen = o.id().gen;
    r.tick = tick;
    r.pass = pass_;
    r.version = o.placementVersion();
    r.valid = true;
}

void RenderSystem::animate(World& w, float dt, float unscaledDt) {
    uint64_t tick = w.time().tickCount;
    ++pass_;
    // Particles in creation order: they draw on the world's effects random.
    for (ParticleSystem* ps : w.live<ParticleSystem>())
        if (ps->isActiveAndEnabled()) ps->advance(ps->unscaled ? unscaledDt : dt);
    // Everything that draws, and the camera, keeps its last two placements for blending.
    const auto drawn = w.live<Renderable>();
    for (auto it = drawn.begin(); it != drawn.end(); ++it)
        if (it.component().isActiveAndEnabled()) recordPlacement(it.component().object(), tick);
    for (Camera* c : w.live<Camera>())
        if (c->isActiveAndEnabled()) recordPlacement(c->object(), tick);
    // Set only after the loops, because recordPlacement() compares against the tick before this
    // one.
    lastTick_ = tick;
    anyTick_ = true;
}

bool RenderSystem::blended(const Object& o, float alpha, Placement2D& out) {
    if (!anyTick_ || alpha >= 1) return false;
    uint32_t i = o.id().index;
    if (i >= records_.size()) return false;
    const Record& r = records_[i];
    if (!r.valid || r.gen != o.id().gen || r.tick != lastTick_) return false;
    // Blend from the previous tick to where the object stands now (which is the last tick's
    // placement unless someone moved it since).
    Placement2D now = placementNow(o);
    // A jump longer than snapDistance is shown at its new place at once, not smeared across the
    // gap.
    if (glm::length(now.origin - r.prev.origin) > snapDistance) return false;
    if (now.mirrored() != r.prev.mirrored()) return false;  // turned around: no half-turned frame
    // Going from x 10 to 14 with alpha 0.25 shows the object at 11.
    out = Placement2D::lerp(r.prev, now, std::max(alpha, 0.0f));
    return true;
}

void RenderSystem::build(World& w, DrawList& out, int screenW, int screenH, float alpha) {
    out.clearAll();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    RenderView view;
    view.alpha = alpha;
    view.assets = assets_ ? assets_ : renderAssets(w);

    // The first active camera in creation order (an object's first camera, if that one is on).
    Camera* cam = nullptr;
    for (Camera* c : w.live<Camera>())
        if (c->isActiveAndEnabled() && c->object().get<Camera>() == c) {
            cam = c;
            break;
        }
    if (cam) {
        Placement2D p;
        if (!blended(cam->object(), alpha, p)) p = placementNow(cam->object());
        view.camera.center = p.origin;
        view.camera.viewHeight = cam->viewHeight > 0 ? cam->viewHeight : 120;
        out.clear = cam->clearColor;
    }
    float aspect = screenH > 0 ? static_cast<float>(screenW) / static_cast<float>(screenH) : 16.0f / 9.0f;
    // A 1920 by 1080 screen with a view height of 120 sees about 213 units across.
    view.viewWidth = view.camera.viewHeight * aspect;
    out.camera = view.camera;

    queue_.clear();
    // What draws, in creation order: the two kinds' lists merged, a component that is both
    // drawn through drawView().
    const auto views = w.live<ViewRenderable>();
    const auto plains = w.live<Renderable>();
    const Object* cur = nullptr;
    bool haveBlend = false;
    Placement2D blend, live;
    size_t vi = 0, pi = 0;
    while (vi < views.size() || pi < plains.size()) {
        const ViewRenderable* vr = nullptr;
        const Renderable* r = nullptr;
        Component* comp;
        // On a tie the view entry wins, and the matching plain entry is then skipped; otherwise a
        // component in both lists would draw twice. This relies on both lists being in the same
        // order.
        if (pi == plains.size() ||
            (vi < views.size() && !plains.entry(pi).before(views.entry(vi).serial, views.entry(vi).slot))) {
            vr = views[vi];
            comp = views.entry(vi).comp;
            if (pi < plains.size() && plains.entry(pi).comp == comp) ++pi;
            ++vi;
        } else {
            r = plains[pi];
            comp = plains.entry(pi).comp;
            ++pi;
        }
        if (!comp->isActiveAndEnabled()) continue;
        const Object& o = comp->object();
        // Neighbouring components of one object share the placements worked out for the first.
        if (&o != cur) {
            cur = &o;
            live = placementNow(o);
            haveBlend = blended(o, alpha, blend);
        }
        if (vr) {
            vr->drawView(queue_, view, haveBlend ? blend : live);
            continue;
        }
        // Marks where this component's items begin, so the correction below leaves earlier ones
        // alone.
        size_t from = queue_.items().size();
        r->draw(queue_);
        if (!haveBlend) continue;
        // Move what it drew from the live placement onto the blended one.
        Placement2D inv;
        // A placement squashed flat cannot be undone, so its quads stay as drawn.
        if (!live.inverse(inv)) continue;
        // Undoes the live placement, then applies the blended one: with live at x 14 and blend at
        // 11, a corner drawn at 15 moves to 12.
        Placement2D fix = blend.compose(inv);
        auto& items = queue_.items();
        for (size_t k = from; k < items.size(); ++k)
            for (auto& corner : items[k].quad.corners) corner = fix.apply(corner);
    }

    auto& items = queue_.items();
    order_.resize(items.size());
    // Sorting indices leaves the queue's items in place, and each quad is copied once, in final
    // order.
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return drawsBefore(items[a], items[b]); });
    out.world.reserve(items.size());
    for (uint32_t i : order_) out.world.push_back(items[i].quad);
    out.worldLines.insert(out.worldLines.end(), queue_.lines().begin(), queue_.lines().end());

    if (showColliders) {
        debugLines_.clear();
        // The callback takes precedence; colliderSource is asked only when no callback is set.
        if (colliderOutlines) colliderOutlines(w, debugLines_);
        else if (colliderSource) colliderSource->colliderOutlines(w, debugLines_);
        out.worldLines.insert(out.worldLines.end(), debugLines_.begin(), debugLines_.end());
    }
}

}  // namespace eng
