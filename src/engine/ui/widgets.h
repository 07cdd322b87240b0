#pragma once
// The interface widgets: components on the objects below a Canvas. Every widget object carries
// a Rect that places it in its parent's box; the UiSystem lays them out, draws them into the
// frame's DrawList and feeds them pointer, key and pad input. Coordinates are reference pixels
// (see ui_types.h).
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Assets;
class TypeRegistry;

// Binds every widget type below for content.
void bindUi(TypeRegistry& r);

// The palette the widgets start from.
namespace ui_colors {
constexpr Color kInk{0x15 / 255.0f, 0x12 / 255.0f, 0x2b / 255.0f, 1};
constexpr Color kGold{0xf0 / 255.0f, 0xbd / 255.0f, 0x58 / 255.0f, 1};
constexpr Color kBone{0xf3 / 255.0f, 0xe6 / 255.0f, 0xcf / 255.0f, 1};
}  // namespace ui_colors

// Text may not be smaller than 1/45 of the screen's height: 24 reference pixels.
constexpr float kMinTextSize = 1080.0f / 45.0f;
// A touch area is at least a tenth of the screen's height in both directions: 108 reference px.
constexpr float kMinTouchSize = 1080.0f / 10.0f;

// Root of a screen overlay. Its box is the whole window, `referenceHeight` reference pixels
// tall, so everything scales with the window's height and the width follows the aspect.
class Canvas : public ComponentOf<Canvas> {
public:
    float referenceHeight = 1080;
    int sortOrder = 0;  // higher draws later (on top) and gets pointers first
    // A world canvas hangs its widgets in the scene (floating damage numbers, enemy bars): each
    // direct child is centred on the screen point of its own world position, and `pixelsPerUnit`
    // reference pixels make one world unit, so its widgets grow and shrink with the view.
    bool world = false;
    float pixelsPerUnit = 10;

    float scale(float screenH) const { return referenceHeight > 0 ? screenH / referenceHeight : 1; }
    // The canvas box in reference pixels for a window of screenW x screenH.
    UiBox rootBox(float screenW, float screenH) const;
};

// Where a widget sits in its parent's box. The anchors pick a sub-box of the parent (0..1 of
// its size, [0, 0] at its top-left); the offsets then move that sub-box's corners, in reference
// pixels. Content may instead give `pos` and `size`: `size` is added to the anchor span (so with
// both anchors at one point it is the plain size) and the `pivot` point of the widget sits `pos`
// away from the pivot point of the anchor box. With `size` set, it wins over the offsets.
class Rect : public ComponentOf<Rect> {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offsetMin{0, 0}, offsetMax{0, 0};
    std::optional<Vec2> pos, size;

    UiBox place(const UiBox& parent) const;
    void setAnchors(Vec2 mn, Vec2 mx) {
        anchorMin = mn;
        anchorMax = mx;
    }
    void setOffsets(Vec2 mn, Vec2 mx);
    void setPosSize(Vec2 p, Vec2 s);
};

// A line or block of text filling its object's box.
class Text : public ComponentOf<Text> {
public:
    // UTF-8. A scene is written in Russian; a label in another language has its words replaced
    // by the game (its TranslateText) before it is drawn.
    std::string text;
    float size = 36;               // reference px (never drawn below kMinTextSize)
    float minSize = kMinTextSize;  // the floor `fit` shrinks down to
    Color color = ui_colors::kBone;
    TextAlign align = TextAlign::Center;
    VAlign valign = VAlign::Middle;
    bool bold = false;
    bool wrap = false;  // wraps at the box's width
    bool fit = false;   // shrinks (down to minSize) until it fits the box
    // A ring of this colour drawn round the glyphs, haloWidth reference px wide, so a label
    // laid over the scenery (a boss's name over the floor band) reads on a light band and a
    // dark one alike. Off while its alpha is zero.
    Color halo{0, 0, 0, 0};
    float haloWidth = 3;

    void setText(std::string s) { text = std::move(s); }

    // Font size in reference px this text takes in a box of `box` reference px: `size`, or
    // with `fit` the largest size down to the floor at which it fits. `scale` is screen px per
    // reference px (the metrics measure screen pixels).
    float fittedSize(const TextMetrics& m, const std::string& s, Vec2 box, float scale) const;
    bool fitsBox(const TextMetrics& m, const std::string& s, Vec2 box, float scale) const;
    // Whether `s`, set in this text's style, fits its box for a window of screenW x screenH.
    // The box is found through the object's parents up to the canvas, so this works on
    // inactive objects and templates too (a tool can try every language a label may take).
    bool fitsWindow(const TextMetrics& m, const std::string& s, float screenW, float screenH) const;
    // True when `s` overflows the box at 16:9 or at 4:3 (the narrowest layout the game
    // supports).
    bool overflows(const TextMetrics& m, const std::string& s) const;
    bool overflows(const TextMetrics& m) const { return overflows(m, text); }

private:
    // Fitting measures several sizes: remember the last answer.
    mutable std::string cacheText_;
    mutable Vec2 cacheBox_{-1, -1};
    mutable float cacheScale_ = 0, cacheSize_ = 0, cacheResult_ = 0;
};

// A sprite (or a flat box in `color` when there is none) stretched over the object's box.
class Image : public ComponentOf<Image> {
public:
    SpriteRef sprite;
    Color color = Color::white();
    float fillAmount = 1;  // 0..1 shown
    FillMethod fillMethod =
        FillMethod::Horizontal;   // Horizontal: left to right; Vertical:
                                  // bottom to top; Radial360: clockwise from the top
    bool preserveAspect = false;  // fit the sprite's proportions inside the box
    Border nineSlice;             // caps in sprite px that keep their size
    float sliceScale = 1;         // reference px per sprite px for the caps
    bool blocksPointer = false;   // a panel backdrop: pointers stop here

    // Emits the quads for a box in screen px. `scale` is screen px per reference px; `tint`
    // multiplies `color` (buttons tint their image).
    void emit(DrawList& out, const UiBox& px, float scale, const Assets* assets, Color tint) const;
};

// A bar (health, settings volume): `fill` is a child whose Rect's anchorMax.x follows the
// value; an optional `trail` child lags behind a drop (recent damage) and catches up after
// `trailDelay` seconds. Interactable sliders take drags and, when focused, Left/Right.
class Slider : public ComponentOf<Slider> {
public:
    float value = 1, minValue = 0, maxValue = 1;
    ObjectRef fill, trail;
    bool interactable = false;
    float step = 0.1f;        // of the range, per key press
    float trailDelay = 0.5f;  // s before the trail starts to follow a drop
    float trailSpeed = 0.6f;  // of the range per s
    std::vector<UiCall> onChanged;

    float normalized() const;
    void setNormalized(float t, bool notify = true);
    float trailValue() const { return trail_; }
    // Writes the fill and trail anchors from the value.
    void sync();
    void animate(float unscaledDt);

private:
    float trail_ = -1;  // normalized; <0 until first seen
    float trailWait_ = 0;
    float lastSeen_ = 0;
};

// A pressable widget. `onClick` runs when a press is let go over it (or confirmed by key or
// pad); `onPress`/`onRelease` bracket a hold (the hero's on-screen move and attack buttons),
// which ends on lift, slide-off, focus loss, or when the button goes away. The touch area is
// the box grown by `hitPadding` and then to at least kMinTouchSize.
class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.75f, 0.7f, 0.62f, 1};
    Color disabledColor{0.45f, 0.45f, 0.5f, 0.6f};
    Color focusedColor{1, 0.95f, 0.82f, 1};
    float fadeTime = 0.08f;  // s for the tint to change
    float hitPadding = 0;    // reference px around the art
    SpriteRef focusSprite;   // outline art when focused (a ring for round buttons);
                             // none draws a gold frame
    std::vector<UiCall> onClick, onPress, onRelease;

    // Held now, or pressed at any moment during this tick's input.
    bool isHeld() const { return holders_ > 0 || pressedThisTick_; }
    int holders() const { return holders_; }
    Color tint() const { return tint_; }

    // Used by the UiSystem: one more finger (or the confirm key) holds it / one lets go.
    void press();
    void release(bool click);
    // A whole press at once: onPress, onRelease, onClick.
    void click();
    void newTick() { pressedThisTick_ = false; }
    void animate(float unscaledDt, bool focused);

private:
    int holders_ = 0;
    bool pressedThisTick_ = false;
    Color tint_ = Color::white();
    bool tintSet_ = false;
};

// Marks an open panel: while it is the topmost one shown, arrows / the pad's d-pad or stick
// move focus between its interactable buttons and sliders, Return / pad 0 confirms and
// Escape / pad 1 calls `onCancel`. A modal panel also keeps pointers from the widgets beneath.
class FocusScope : public ComponentOf<FocusScope> {
public:
    ObjectRef firstSelected;  // focused when the panel opens; else its first button
    std::vector<UiCall> onCancel;
    bool modal = true;

    void OPEN() { object().setActive(true); }
    void CLOSE() { object().setActive(false); }
    void TOGGLE() { object().setActive(!object().activeSelf()); }
};

// Shows its object (and what is below it) only while the last input came from a touch.
class TouchOnly : public ComponentOf<TouchOnly> {
public:
    bool shows(const Input& in) const {
        return !enabled() || in.lastDevice() == Input::Device::Touch;
    }
};

// The box of a widget object in reference px for a window of screenW x screenH, found through
// its parents up to the canvas (false when it has none; the box is then laid out in a 1080 px
// tall root). Works on inactive objects and templates.
bool layoutBoxOf(const Object& o, float screenW, float screenH, UiBox& out);

}  // namespace eng
