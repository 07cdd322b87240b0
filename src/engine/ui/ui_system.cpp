#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/assets.h"
#include "engine/input/input.h"

namespace eng {

namespace {
// Focus repeat while a direction is held: first after a pause, then steadily (seconds).
constexpr double kNavRepeatDelay = 0.4;
constexpr double kNavRepeatEvery = 0.12;
// A stick counts as pushed beyond this, and as back at rest below the lower value.
constexpr float kStickPush = 0.5f;
constexpr float kStickRest = 0.3f;

bool isWidget(const Object& o) {
    if (const Button* b = o.get<Button>(); b && b->enabled() && b->interactable) return true;
    if (const Slider* s = o.get<Slider>(); s && s->enabled() && s->interactable) return true;
    return false;
}
}  // namespace

UiSystem::UiSystem(World& world, const Assets* assets) : world_(world), assets_(assets) {
    listenerId_ = world.input().addLatchListener([this](Input&) { handleInput(world_); });
}

UiSystem::~UiSystem() {
    // The world's input outlives its services.
    world_.input().removeLatchListener(listenerId_);
}

// --- layout ------------------------------------------------------------------------------

void UiSystem::walk(Object& o, const UiBox& box, float scale, int canvas, const Input& in,
                    std::vector<Node>& out) {
    out.push_back({&o, box.scaled(scale), scale, canvas});
    // A bar's fill follows its value before the fill child is placed.
    if (Slider* s = o.get<Slider>()) s->sync();
    for (Object* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        if (touchHidden(c->get<TouchOnly>(), in)) continue;
        const Rect* r = c->get<Rect>();
        walk(*c, r ? r->place(box) : box, scale, canvas, in, out);
    }
}

std::vector<Canvas*> UiSystem::shownCanvases(World& w) {
    std::vector<Canvas*> live;
    for (Canvas* c : w.live<Canvas>()) live.push_back(c);
    // The same live canvases in the same tree: the same outermost ones in the same order.
    if (live == canvasCache_.live && w.hierarchyVersion() == canvasCache_.version)
        return canvasCache_.shown;
    // The shown canvases: each object's first canvas, if it is on, unless an outer shown canvas
    // holds it (then it is laid out as part of that one). A new canvas or one switched on or off
    // changes the live list; a canvas added to an object comes after its first one.
    std::vector<Canvas*> canvases;
    for (Canvas* c : live) {
        if (!c->isActiveAndEnabled() || c->object().get<Canvas>() != c) continue;
        bool inner = false;
        for (const Object* up = c->object().parent(); up && !inner; up = up->parent()) {
            const Canvas* outer = up->get<Canvas>();
            inner = outer && outer->enabled();
        }
        if (!inner) canvases.push_back(c);
    }
    // In hierarchy order (roots in order, each before its children, children in order), as a
    // walk from the roots would meet them.
    if (canvases.size() > 1) {
        std::vector<std::pair<std::vector<size_t>, Canvas*>> keyed;
        keyed.reserve(canvases.size());
        for (Canvas* c : canvases) {
            std::vector<size_t> path;  // place among its siblings, leaf first
            for (const Object* o = &c->object(); o; o = o->parent()) {
                const auto& sib = o->parent() ? o->parent()->children() : w.roots();
                path.push_back(static_cast<size_t>(std::find(sib.begin(), sib.end(), o) - sib.begin()));
            }
            std::reverse(path.begin(), path.end());
            keyed.emplace_back(std::move(path), c);
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) canvases[i] = keyed[i].second;
    }
    canvasCache_ = {std::move(live), w.hierarchyVersion(), canvases};
    return canvases;
}

std::vector<UiSystem::Node> UiSystem::layout(World& w, float screenW, float screenH) {
    std::vector<Canvas*> canvases = shownCanvases(w);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Node> nodes;
    const Input& in = w.input();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (touchHidden(c->object().get<TouchOnly>(), in)) continue;
        if (c->world) {
            walkWorld(*c, screenW, screenH, static_cast<int>(i), in, nodes);
            continue;
        }
        walk(c->object(), c->rootBox(screenW, screenH), c->scale(screenH), static_cast<int>(i), in,
             nodes);
    }
    return nodes;
}

// A world canvas: every direct child sits on the screen point of its own world position, seen
// through the camera of the last drawn frame.
void UiSystem::walkWorld(Canvas& c, float screenW, float screenH, int canvas, const Input& in,
                         std::vector<Node>& out) {
    if (camera_.viewHeight <= 0 || c.pixelsPerUnit <= 0) return;
    const float pxPerUnit = screenH / camera_.viewHeight;
    const float scale = pxPerUnit / c.pixelsPerUnit;
    out.push_back({&c.object(), {{0, 0}, {0, 0}}, scale, canvas});
    for (Object* child : c.object().children()) {
        if (!child->activeInHierarchy()) continue;
        if (touchHidden(child->get<TouchOnly>(), in)) continue;
        Vec3 wp = child->position();
        Vec2 screen{(wp.x - camera_.center.x) * pxPerUnit + screenW / 2,
                    screenH / 2 - (wp.y - camera_.center.y) * pxPerUnit};
        Vec2 ref = screen / scale;
        UiBox at{ref, ref};
        const Rect* r = child->get<Rect>();
        walk(*child, r ? r->place(at) : at, scale, canvas, in, out);
    }
}

Vec2 UiSystem::layoutSize(const Input& in) const {
    if (lastW_ > 0 && lastH_ > 0) return {lastW_, lastH_};
    return {in.screenWidth(), in.screenHeight()};
}

// --- drawing -----------------------------------------------------------------------------

namespace {
void emitText(DrawList& out, const Text& t, const std::string& s, const UiBox& px, float scale,
              const TextMetrics& m) {
    if (s.empty()) return;
    Vec2 refBox = px.size() / scale;
    float sizePx = t.fittedSize(m, s, refBox, scale) * scale;
    float maxWidth = t.wrap ? px.size().x : 0;
    Vec2 need = m.measure(s, sizePx, maxWidth, t.bold);
    DrawText d;
    d.text = s;
    d.sizePx = sizePx;
    d.color = t.color;
    d.align = t.align;
    d.maxWidth = maxWidth;
    d.bold = t.bold;
    d.pos.x = t.align == TextAlign::Left    ? px.min.x
              : t.align == TextAlign::Right ? px.max.x
                                            : px.center().x;
    d.pos.y = t.valign == VAlign::Top      ? px.min.y
              : t.valign == VAlign::Bottom ? px.max.y - need.y
                                           : px.min.y + (px.size().y - need.y) * 0.5f;
    if (t.halo.a > 0 && t.haloWidth > 0) {
        // Eight copies round the glyphs under the text itself: a ring of even width.
        constexpr float kDiag = 0.70710678f;
        static const Vec2 kRing[8] = {{1, 0},  {kDiag, kDiag},   {0, 1},  {-kDiag, kDiag},
                                      {-1, 0}, {-kDiag, -kDiag}, {0, -1}, {kDiag, -kDiag}};
        float r = t.haloWidth * scale;
        DrawText h = d;
        h.color = t.halo;
        for (Vec2 dir : kRing) {
            h.pos = d.pos + dir * r;
            out.addText(h);
        }
    }
    out.addText(std::move(d));
}

DrawQuad flatQuad(const UiBox& b, Color c) {
    DrawQuad q;
    q.tint = c;
    q.corners[0] = b.min;
    q.corners[1] = {b.max.x, b.min.y};
    q.corners[2] = b.max;
    q.corners[3] = {b.min.x, b.max.y};
    return q;
}
}  // namespace

void UiSystem::build(World& w, DrawList& out, const TextMetrics& metrics, float screenW,
                     float screenH) {
    lastW_ = screenW;
    lastH_ = screenH;
    camera_ = out.camera;  // world canvases follow the view the world was just drawn with
    std::vector<Node> nodes = layout(w, screenW, screenH);
    const bool showFocus = w.input().lastDevice() != Input::Device::Touch;
    const Object* focus = focus_.get();
    auto outline = [&](const Node& n) {
        const Button* b = n.obj->get<Button>();
        UiBox ring = n.box.expanded(focusStyle.outset * n.scale);
        if (b && b->focusSprite) {
            DrawQuad q = flatQuad(ring, focusStyle.color);
            q.sprite = b->focusSprite;
            out.addScreenQuad(q);
            return;
        }
        float t = focusStyle.thickness * n.scale;
        Color c = focusStyle.color;
        out.addScreenQuad(flatQuad({ring.min, {ring.max.x, ring.min.y + t}}, c));
        out.addScreenQuad(flatQuad({{ring.min.x, ring.max.y - t}, ring.max}, c));
        out.addScreenQuad(
            flatQuad({{ring.min.x, ring.min.y + t}, {ring.min.x + t, ring.max.y - t}}, c));
        out.addScreenQuad(
            flatQuad({{ring.max.x - t, ring.min.y + t}, {ring.max.x, ring.max.y - t}}, c));
    };
    const Node* focusNode = showFocus ? nodeOf(nodes, focus) : nullptr;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const Button* button = n.obj->get<Button>();
        for (auto& comp : n.obj->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                img->emit(out, n.box, n.scale, assets_,
                          button && button->enabled() ? button->tint() : Color::white());
            } else if (auto* txt = dynamic_cast<Text*>(comp.get())) {
                emitText(out, *txt, txt->text, n.box, n.scale, metrics);
            }
        }
        // The focus outline goes over everything else of its canvas.
        bool canvasEnds = i + 1 == nodes.size() || nodes[i + 1].canvas != n.canvas;
        if (canvasEnds && focusNode && focusNode->canvas == n.canvas) outline(*focusNode);
    }
}

// --- pointers ----------------------------------------------------------------------------

const UiSystem::Node* UiSystem::nodeOf(const std::vector<Node>& nodes, const Object* o) const {
    if (!o) return nullptr;
    for (const Node& n : nodes)
        if (n.obj == o) return &n;
    return nullptr;
}

bool UiSystem::inScope(const Object& o, const FocusScope* scope) const {
    if (!scope) return true;
    return &o == &scope->object() || o.isDescendantOf(&scope->object());
}

FocusScope* UiSystem::topScope(const std::vector<Node>& nodes) const {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (FocusScope* s = it->obj->get<FocusScope>(); s && s->enabled()) return s;
    return nullptr;
}

UiBox UiSystem::hitBox(const Node& n) const {
    float minTouch = kMinTouchSize * n.scale;
    if (const Button* b = n.obj->get<Button>())
        return n.box.expanded(b->hitPadding * n.scale).atLeast(minTouch, minTouch);
    return n.box.atLeast(0, minTouch);  // a bar: thin art, a finger-high grip
}

int UiSystem::hitTest(const std::vector<Node>& nodes, Vec2 p, const FocusScope* scope) const {
    const FocusScope* modal = scope && scope->modal ? scope : nullptr;
    // The art itself wins, topmost first; a pointer-blocking backdrop ends the search.
    int floor = -1;
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const Node& n = nodes[static_cast<size_t>(i)];
        if (!inScope(*n.obj, modal)) continue;
        if (!n.box.contains(p)) continue;
        if (isWidget(*n.obj)) return i;
        if (const Image* img = n.obj->get<Image>(); img && img->enabled() && img->blocksPointer) {
            floor = i;
            break;
        }
    }
    // Then the padded touch areas above the backdrop: the nearest centre takes it, so grown
    // areas that overlap split fairly between neighbours.
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int i = static_cast<int>(nodes.size()) - 1; i > floor; --i) {
        const Node& n = nodes[static_cast<size_t>(i)];
        if (!inScope(*n.obj, modal) || !isWidget(*n.obj) || !hitBox(n).contains(p)) continue;
        Vec2 d = p - n.box.center();
        float dd = glm::dot(d, d);
        if (dd < bestD) {
            bestD = dd;
            best = i;
        }
    }
    return best;
}

void UiSystem::press(Button& b) {
    b.press();
    pressedThisTick_.emplace_back(&b);
    dirty_ = true;
}

void UiSystem::releaseFinger(Finger& f, bool click) {
    if (Button* b = f.button.get()) {
        f.button.reset();
        b->release(click);
        dirty_ = true;
    }
    f.slider.reset();
}

void UiSystem::releaseAll() {
    std::vector<Finger> fingers;
    fingers.swap(fingers_);
    for (Finger& f : fingers) releaseFinger(f, false);
}

void UiSystem::pointerEvents(World& w, std::vector<Node>& nodes, float sw, float sh) {
    const Input& in = w.input();
    float mx = in.screenWidth() > 0 ? sw / in.screenWidth() : 1;
    float my = in.screenHeight() > 0 ? sh / in.screenHeight() : 1;
    auto sliderAt = [](Slider& s, const Node& n, Vec2 p) {
        float width = n.box.size().x;
        if (width > 0) s.setNormalized((p.x - n.box.min.x) / width);
    };
    for (const PointerEvent& e : in.pointerEvents()) {
        if (dirty_) {  // a handler may have opened or closed something
            nodes = layout(w, sw, sh);
            dirty_ = false;
        }
        FocusScope* scope = topScope(nodes);
        Vec2 p{e.x * mx, e.y * my};
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == e.id; });
        Finger* f = it == fingers_.end() ? nullptr : &*it;
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                if (f) {
                    releaseFinger(*f, false);  // a lost lift: start over
                } else {
                    fingers_.push_back({e.id, {}, {}});
                    f = &fingers_.back();
                }
                int hit = hitTest(nodes, p, scope);
                if (hit < 0) break;
                const Node& n = nodes[static_cast<size_t>(hit)];
                if (Button* b = n.obj->get<Button>(); b && b->enabled() && b->interactable) {
                    f->button = b;
                    press(*b);
                } else if (Slider* s = n.obj->get<Slider>()) {
                    f->slider = s;
                    sliderAt(*s, n, p);
                }
                break;
            }
            case PointerEvent::Kind::Move: {
                if (!f) break;  // a mouse moving with no button down
                if (Slider* s = f->slider.get()) {
                    if (const Node* n = nodeOf(nodes, &s->object())) sliderAt(*s, *n, p);
                    break;
                }
                if (Button* b = f->button.get()) {
                    const Node* n = nodeOf(nodes, &b->object());
                    if (n && hitBox(*n).contains(p)) break;
                    releaseFinger(*f, false);  // slid off
                }
                // A finger gliding onto a hold button takes it (thumbs slide between the move
                // arrows); a plain button wants a fresh press.
                int hit = hitTest(nodes, p, scope);
                if (hit < 0) break;
                Button* hb = nodes[static_cast<size_t>(hit)].obj->get<Button>();
                if (hb && hb->interactable && (!hb->onPress.empty() || !hb->onRelease.empty())) {
                    f->button = hb;
                    press(*hb);
                }
                break;
            }
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel: {
                if (!f) break;
                bool click = false;
                if (Button* b = f->button.get(); b && e.kind == PointerEvent::Kind::Up) {
                    const Node* n = nodeOf(nodes, &b->object());
                    click = n && hitBox(*n).contains(p);
                }
                Finger gone = *f;
                fingers_.erase(it);
                releaseFinger(gone, click);
                break;
            }
        }
    }
}

// --- focus -------------------------------------------------------------------------------

UiSystem::Nav UiSystem::navThisTick(World& w) {
    Input& in = w.input();
    auto keyNav = [&](bool down) {
        auto test = [&](Key k, int pad) {
            return down ? in.keyDown(k) || in.padButtonDown(pad) : in.key(k) || in.padButton(pad);
        };
        if (test(Key::Up, kPadDpadUp)) return Nav::Up;
        if (test(Key::Down, kPadDpadDown)) return Nav::Down;
        if (test(Key::Left, kPadDpadLeft)) return Nav::Left;
        if (test(Key::Right, kPadDpadRight)) return Nav::Right;
        return Nav::None;
    };
    float sx = in.padAxis(PadAxis::LeftX), sy = in.padAxis(PadAxis::LeftY);  // y: + is down
    Nav stick = Nav::None;
    float limit = stickPrev_ == Nav::None ? kStickPush : kStickRest;
    if (std::fabs(sx) > limit || std::fabs(sy) > limit) {
        if (std::fabs(sx) > std::fabs(sy))
            stick = sx > 0 ? Nav::Right : Nav::Left;
        else
            stick = sy > 0 ? Nav::Down : Nav::Up;
    }
    bool stickEdge = stick != Nav::None && stick != stickPrev_;
    stickPrev_ = stick;

    double now = w.time().unscaledTime;
    Nav edge = keyNav(true);
    if (edge == Nav::None && stickEdge) edge = stick;
    if (edge != Nav::None) {
        navHeld_ = edge;
        navRepeatAt_ = now + kNavRepeatDelay;
        return edge;
    }
    Nav held = keyNav(false);
    if (held == Nav::None) held = stick;
    if (held == Nav::None || held != navHeld_) {
        navHeld_ = held;
        navRepeatAt_ = now + kNavRepeatDelay;
        return Nav::None;
    }
    if (now + 1e-9 >= navRepeatAt_) {
        navRepeatAt_ = now + kNavRepeatEvery;
        return held;
    }
    return Nav::None;
}

void UiSystem::moveFocus(const std::vector<Node>& nodes, Nav dir) {
    const Node* cur = nodeOf(nodes, focus_.get());
    if (!cur) return;
    Vec2 d = dir == Nav::Up     ? Vec2(0, -1)
             : dir == Nav::Down ? Vec2(0, 1)
             : dir == Nav::Left ? Vec2(-1, 0)
                                : Vec2(1, 0);
    // Nearest along the direction, with sideways distance counting double: a column of
    // buttons steps straight down before it jumps across.
    const Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Node& n : nodes) {
        if (&n == cur || !isWidget(*n.obj) || !inScope(*n.obj, scope_.get())) continue;
        Vec2 delta = n.box.center() - cur->box.center();
        float along = glm::dot(delta, d);
        if (along <= 1) continue;
        float side = glm::length(delta - d * along);
        float score = along + 2 * side;
        if (score < bestScore) {
            bestScore = score;
            best = &n;
        }
    }
    if (best) focus_ = best->obj;
}

void UiSystem::focusInput(World& w, const std::vector<Node>& nodes) {
    Input& in = w.input();
    FocusScope* scope = topScope(nodes);
    if (scope != scope_.get()) {
        // Remember where the old panel stood, so closing a sub-panel returns there.
        if (scope_) {
            std::erase_if(rememberedFocus_,
                          [&](auto& m) { return !m.first || m.first.get() == scope_.get(); });
            rememberedFocus_.emplace_back(scope_, focus_);
        }
        scope_ = scope;
        focus_.reset();
        for (auto& [s, f] : rememberedFocus_)
            if (s.get() == scope) focus_ = f;
        if (!focus_ && scope) focus_ = scope->firstSelected;
    }
    if (!scope) {
        focus_.reset();
        navHeld_ = Nav::None;
        return;
    }
    // The focus must sit on a shown, interactable widget of the panel.
    const Node* cur = nodeOf(nodes, focus_.get());
    if (!cur || !isWidget(*cur->obj) || !inScope(*cur->obj, scope)) {
        focus_.reset();
        for (const Node& n : nodes)
            if (isWidget(*n.obj) && inScope(*n.obj, scope)) {
                focus_ = n.obj;
                break;
            }
    }

    Nav nav = navThisTick(w);
    if (nav != Nav::None) {
        Slider* s = focus_ ? focus_->get<Slider>() : nullptr;
        if (s && (nav == Nav::Left || nav == Nav::Right)) {
            s->setNormalized(s->normalized() + (nav == Nav::Right ? s->step : -s->step));
            dirty_ = true;
        } else {
            moveFocus(nodes, nav);
        }
        for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) in.consumeKey(k);
        for (int b : {kPadDpadUp, kPadDpadDown, kPadDpadLeft, kPadDpadRight}) in.consumePad(b);
    }
    if (in.keyDown(Key::Return) || in.padButtonDown(kPadConfirm)) {
        // Taken even with nothing focused: an open panel's confirm never reaches the hero.
        in.consumeKey(Key::Return);
        in.consumePad(kPadConfirm);
        if (Button* b = focus_ ? focus_->get<Button>() : nullptr) {
            pressedThisTick_.emplace_back(b);
            b->click();
            dirty_ = true;
        }
    }
    if ((in.keyDown(Key::Escape) || in.padButtonDown(kPadCancel)) && !scope->onCancel.empty()) {
        in.consumeKey(Key::Escape);
        in.consumePad(kPadCancel);
        invokeAll(scope->onCancel);
        dirty_ = true;
    }
}

// --- the tick ----------------------------------------------------------------------------

void UiSystem::handleInput(World& w) {
    for (auto& b : pressedThisTick_)
        if (b) b->newTick();
    pressedThisTick_.clear();
    Input& in = w.input();
    Vec2 size = layoutSize(in);
    // With no pointer down or arriving and no panel live, nothing here can meet a widget: the
    // focus only lets go, and the bars' fills are set again as they animate. Most ticks of
    // play are like that, so the interface is not laid out for them.
    const bool idle = in.pointerEvents().empty() && fingers_.empty() && w.live<FocusScope>().empty();
    std::vector<Node> nodes = idle ? std::vector<Node>{} : layout(w, size.x, size.y);
    dirty_ = false;

    if (in.focusLost()) {
        releaseAll();
        navHeld_ = Nav::None;
        stickPrev_ = Nav::None;
    }
    // A held button that went away (hidden, switched off, made inert) lets go, without a click.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Button* b = fingers_[i].button.get();
        if (!b) continue;
        if (!b->interactable || !b->enabled() || !nodeOf(nodes, &b->object()))
            releaseFinger(fingers_[i], false);
    }
    if (dirty_) {
        nodes = layout(w, size.x, size.y);
        dirty_ = false;
    }
    pointerEvents(w, nodes, size.x, size.y);
    if (dirty_) {
        nodes = layout(w, size.x, size.y);
        dirty_ = false;
    }
    focusInput(w, nodes);
}

bool UiSystem::touchHidden(const TouchOnly* t, const Input& in) const {
    // A modal panel keeps every pointer from what lies beneath it: the touch controls there
    // would steer nothing, and would only lie over the panel's own buttons and words.
    const FocusScope* s = scope_.get();
    return t && (!t->shows(in) || (s && s->modal && s->isActiveAndEnabled()));
}

bool UiSystem::shown(const Object& o, const Input& in) const {
    // As layout() would meet it: active, under the outermost enabled canvas of its line, with
    // no touch-only object between them (that canvas's own included) hidden.
    if (!o.activeInHierarchy()) return false;
    const Object* root = nullptr;
    for (const Object* up = &o; up; up = up->parent())
        if (const Canvas* c = up->get<Canvas>(); c && c->enabled()) root = up;
    if (!root) return false;
    for (const Object* up = &o;; up = up->parent()) {
        if (touchHidden(up->get<TouchOnly>(), in)) return false;
        if (up == root) break;
    }
    const Canvas& c = *root->get<Canvas>();
    return !c.world || (camera_.viewHeight > 0 && c.pixelsPerUnit > 0);
}

void UiSystem::animate(World& w, float /*dt*/, float unscaledDt) {
    // Only the looks of shown widgets advance; the widgets are few, so this asks each of them
    // rather than laying out every canvas again.
    const Input& in = w.input();
    const bool showFocus = in.lastDevice() != Input::Device::Touch;
    for (Button* b : w.live<Button>())
        if (b->object().get<Button>() == b && shown(b->object(), in))
            b->animate(unscaledDt, showFocus && focus_ == &b->object());
    for (Slider* s : w.live<Slider>())
        if (s->object().get<Slider>() == s && shown(s->object(), in)) s->animate(unscaledDt);
}

void UiSystem::destroying(World&, Object& o) {
    // A hold must end even when its button is destroyed under the finger.
    for (Finger& f : fingers_)
        if (Button* b = f.button.get(); b && &b->object() == &o) releaseFinger(f, false);
}

}  // namespace eng
