/*
 * Works out where widgets sit, what size text takes and how sliders and buttons change over time,
 * and registers the widget fields for content. Layout starts from the canvas box in reference
 * pixels and hands each Rect the box of its parent, down to the widget; text fitting then scales
 * that box to screen pixels to compare it with the font metrics. Sliders and buttons keep their
 * state between ticks and advance it in animate, while their changes reach the game through call
 * lists run by invokeAll.
 */
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/reflect/type.h"
#include "engine/ui/ui_system.h"

namespace eng {

// --- Canvas and Rect ---------------------------------------------------------------------

UiBox Canvas::rootBox(float screenW, float screenH) const {
    float s = scale(screenH);
    // A 2560 x 1440 window at referenceHeight 1080 has scale 1.333 and a 1920 x 1080 box. A
    // zero-height window has scale 0, so the width is then taken undivided.
    return {{0, 0}, {s > 0 ? screenW / s : screenW, referenceHeight}};
}

UiBox Rect::place(const UiBox& parent) const {
    Vec2 psize = parent.size();
    Vec2 a0 = parent.min + anchorMin * psize;
    Vec2 a1 = parent.min + anchorMax * psize;
    if (size) {
        Vec2 span = a1 - a0;
        Vec2 sz = span + *size;
        // With both anchors at 0.5 in a 1920 x 1080 parent, pivot 0.5, pos [100, 0] and size [200,
        // 50], the span is 0, the pivot point is (1060, 540) and the box runs from (960, 515) to
        // (1160, 565). With anchors 0 to 1 a size of -40 insets the box by 20 on either side.
        Vec2 pivotAt = a0 + pivot * span + pos.value_or(Vec2(0, 0));
        Vec2 mn = pivotAt - pivot * sz;
        return {mn, mn + sz};
    }
    // `pos` plays no part without `size`.
    return {a0 + offsetMin, a1 + offsetMax};
}

void Rect::setOffsets(Vec2 mn, Vec2 mx) {
    offsetMin = mn;
    offsetMax = mx;
    // place() prefers `size` over the offsets, so a leftover size would make the new offsets
    // useless.
    pos.reset();
    size.reset();
}

void Rect::setPosSize(Vec2 p, Vec2 s) {
    pos = p;
    size = s;
}

bool layoutBoxOf(const Object& o, float screenW, float screenH, UiBox& out) {
    std::vector<const Object*> chain;
    const Canvas* canvas = nullptr;
    for (const Object* x = &o; x; x = x->parent()) {
        // Stops at the nearest canvas without adding it to the chain, so a Rect on the canvas
        // object itself does not count.
        if ((canvas = x->get<Canvas>())) break;
        chain.push_back(x);
    }
    UiBox box;
    if (canvas) {
        box = canvas->rootBox(screenW, screenH);
    } else {
        Canvas fallback;
        box = fallback.rootBox(screenW, screenH);
    }
    // The chain was gathered from the widget upwards, so it is walked backwards to place parents
    // before children. An object without a Rect passes its parent's box on unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const Rect* r = (*it)->get<Rect>()) box = r->place(box);
    out = box;
    return canvas != nullptr;
}

// --- Text --------------------------------------------------------------------------------

namespace {
bool fitsAt(const TextMetrics& m, const std::string& s, float sizeRef, Vec2 box, float scale,
            bool wrap, bool bold) {
    // Empty text fits even a box of no size.
    if (s.empty()) return true;
    Vec2 need = m.measure(s, sizeRef * scale, wrap ? box.x * scale : 0, bold);
    const float slack = 0.5f;  // px: rounding in the font's advances
    return need.x <= box.x * scale + slack && need.y <= box.y * scale + slack;
}
}  // namespace

float Text::fittedSize(const TextMetrics& m, const std::string& s, Vec2 box, float scale) const {
    float base = std::max(size, kMinTextSize);
    if (!fit) return base;
    // The floor never exceeds the base: size 30 with minSize 40 gives 30, while size 36 with
    // minSize 10 gives kMinTextSize, 24.
    float floor = std::min(base, std::max(minSize, kMinTextSize));
    if (s == cacheText_ && box == cacheBox_ && scale == cacheScale_ && base == cacheSize_)
        return cacheResult_;
    float result;
    if (fitsAt(m, s, base, box, scale, wrap, bold)) {
        result = base;
    } else if (!fitsAt(m, s, floor, box, scale, wrap, bold)) {
        result = floor;
    } else {
        // Fitting is monotonic in the size: bisect to a quarter pixel.
        float lo = floor, hi = base;
        // `lo` is always a size that fits and `hi` one that does not, so returning `lo` keeps the
        // text inside. From 24 to 36 this takes six steps.
        while (hi - lo > 0.25f) {
            float mid = (lo + hi) * 0.5f;
            (fitsAt(m, s, mid, box, scale, wrap, bold) ? lo : hi) = mid;
        }
        result = lo;
    }
    cacheText_ = s;
    cacheBox_ = box;
    cacheScale_ = scale;
    cacheSize_ = base;
    cacheResult_ = result;
    return result;
}

bool Text::fitsBox(const TextMetrics& m, const std::string& s, Vec2 box, float scale) const {
    // Measured again at the chosen size, because fittedSize returns the floor even when the text
    // overflows there.
    return fitsAt(m, s, fittedSize(m, s, box, scale), box, scale, wrap, bold);
}

bool Text::fitsWindow(const TextMetrics& m, const std::string& s, float screenW,
                      float screenH) const {
    UiBox box;
    layoutBoxOf(object(), screenW, screenH, box);
    const Canvas* canvas = object().getInParent<Canvas>();
    // Without a canvas, layoutBoxOf uses a root 1080 tall, so the scale has to assume the same
    // height.
    const float scale = canvas ? canvas->scale(screenH) : screenH / 1080.0f;
    return fitsBox(m, s, box.size(), scale);
}

bool Text::overflows(const TextMetrics& m, const std::string& s) const {
    return !fitsWindow(m, s, 1920, 1080) || !fitsWindow(m, s, 1440, 1080);
}

// --- Slider ------------------------------------------------------------------------------

float Slider::normalized() const {
    float range = maxValue - minValue;
    // An empty or reversed range reads as 0 instead of dividing by zero; written this way the test
    // catches NaN too.
    if (!(range > 0)) return 0;
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::setNormalized(float t, bool notify) {
    float v = minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue);
    // Dragging on without a change in value does not run onChanged again.
    if (v == value) return;
    // Stored before the calls run, so handlers read the new value. The bar's anchors follow only
    // at the next sync().
    value = v;
    if (notify) invokeAll(onChanged);
}

void Slider::sync() {
    float t = normalized();
    if (Object* f = fill.get())
        if (Rect* r = f->get<Rect>()) r->anchorMax.x = t;
    // Before the first animate() the trail sits at the fill. Later the larger of the two is used,
    // so a rise that animate() has not yet seen cannot leave the trail shorter than the fill.
    if (Object* tr = trail.get())
        if (Rect* r = tr->get<Rect>()) r->anchorMax.x = trail_ < 0 ? t : std::max(trail_, t);
}

void Slider::animate(float unscaledDt) {
    float t = normalized();
    // A first sight or a rise snaps the trail to the value. With the default settings a drop from
    // 1 to 0.4 holds the trail at 1 for about 0.5 s, then moves it at 0.6 per second, catching up
    // in one more second. A further drop on the way restarts the wait.
    if (trail_ < 0 || t >= trail_) {
        trail_ = t;
        trailWait_ = 0;
    } else if (t < lastSeen_) {
        trailWait_ = trailDelay;  // a fresh drop: the trail holds a moment before following
    } else if (trailWait_ > 0) {
        trailWait_ -= unscaledDt;
    } else {
        trail_ = moveTowards(trail_, t, trailSpeed * unscaledDt);
    }
    lastSeen_ = t;
    sync();
}

// --- Button ------------------------------------------------------------------------------

void Button::press() {
    pressedThisTick_ = true;
    // Only the first holder starts the hold; the count is raised before the calls, so handlers
    // already see the button as held.
    if (holders_++ == 0) invokeAll(onPress);
}

void Button::release(bool click) {
    // A release without a matching press is ignored, which keeps the count from going negative.
    if (holders_ == 0) return;
    // With two fingers down, the first lift runs nothing and its `click` is dropped; the last one
    // to let go decides.
    if (--holders_ > 0) return;
    invokeAll(onRelease);
    if (click) invokeAll(onClick);
}

void Button::click() {
    // Somebody already holds the button: only onClick runs, so the onPress and onRelease of that
    // hold stay paired.
    if (holders_ > 0) {
        invokeAll(onClick);
        return;
    }
    press();
    release(true);
}

void Button::animate(float unscaledDt, bool focused) {
    // Disabled wins over pressed, and pressed over focused.
    Color target = !interactable  ? disabledColor
                   : holders_ > 0 ? pressedColor
                   : focused      ? focusedColor
                                  : normalColor;
    // The first run takes the colour at once, so a new button does not fade in from white. A zero
    // fadeTime must not reach the division below.
    if (!tintSet_ || fadeTime <= 0) {
        tint_ = target;
        tintSet_ = true;
        return;
    }
    // Each tick covers a share of the remaining distance: 0.016 s with fadeTime 0.08 moves a fifth
    // of the way. The cap stops a long tick from overshooting.
    tint_ = lerp(tint_, target, std::min(1.0f, unscaledDt / fadeTime));
}

// --- binding -----------------------------------------------------------------------------

void bindUi(TypeRegistry& r) {
    r.add<Canvas>("Canvas")
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("world", &Canvas::world)
        .field("pixelsPerUnit", &Canvas::pixelsPerUnit);
    // A null `pos` or `size` in content clears the optional; without a size, the offsets place the
    // widget.
    r.add<Rect>("Rect")
        .field("anchorMin", &Rect::anchorMin)
        .field("anchorMax", &Rect::anchorMax)
        .field("pivot", &Rect::pivot)
        .field("offsetMin", &Rect::offsetMin)
        .field("offsetMax", &Rect::offsetMax)
        .field("pos", &Rect::pos)
        .field("size", &Rect::size);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("size", &Text::size)
        .field("minSize", &Text::minSize)
        .field("color", &Text::color)
        .field("align", &Text::align)
        .field("valign", &Text::valign)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap)
        .field("fit", &Text::fit)
        .field("halo", &Text::halo)
        .field("haloWidth", &Text::haloWidth);
    r.add<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("nineSlice", &Image::nineSlice)
        .field("sliceScale", &Image::sliceScale)
        .field("blocksPointer", &Image::blocksPointer);
    // Content writes `min` and `max` for minValue and maxValue. The trail's running state is not
    // bound.
    r.add<Slider>("Slider")
        .field("value", &Slider::value)
        .field("min", &Slider::minValue)
        .field("max", &Slider::maxValue)
        .field("fill", &Slider::fill)
        .field("trail", &Slider::trail)
        .field("interactable", &Slider::interactable)
        .field("step", &Slider::step)
        .field("trailDelay", &Slider::trailDelay)
        .field("trailSpeed", &Slider::trailSpeed)
        .field("onChanged", &Slider::onChanged);
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("focusedColor", &Button::focusedColor)
        .field("fadeTime", &Button::fadeTime)
        .field("hitPadding", &Button::hitPadding)
        .field("focusSprite", &Button::focusSprite)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease);
    // The handler names are what the `call` key of a UiCall is matched against, so renaming one
    // breaks content that uses it.
    r.add<FocusScope>("FocusScope")
        .field("firstSelected", &FocusScope::firstSelected)
        .field("onCancel", &FocusScope::onCancel)
        .field("modal", &FocusScope::modal)
        .handler("OPEN", &FocusScope::OPEN)
        .handler("CLOSE", &FocusScope::CLOSE)
        .handler("TOGGLE", &FocusScope::TOGGLE);
    r.add<TouchOnly>("TouchOnly");
}

}  // namespace eng
