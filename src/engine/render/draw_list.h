#pragma once
// What one frame draws, built by the engine and drawn by the platform. World items are in game
// units (y up) and go through the camera; screen items are in pixels (y down) over the world.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"

namespace eng {

// A sprite as a textured quad. The corners are already placed in world space (or screen space
// for overlay items) so mirroring, turning and skew all come for free.
struct DrawQuad {
    SpriteRef sprite;        // {} draws a flat quad in `tint`
    Vec2 corners[4];         // top-left, top-right, bottom-right, bottom-left of the sprite
    Color tint = Color::white();
    // UV sub-rectangle of the sprite, 0..1 (image fill and bars crop with it).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool additive = false;
};

enum class TextAlign { Left, Center, Right };

struct DrawText {
    std::string text;        // UTF-8
    Vec2 pos;                // screen pixels: the anchor point of the first line
    float sizePx = 24;       // font size in pixels
    Color color = Color::white();
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;      // wraps when > 0
    bool bold = false;
};

struct DrawLine {            // outlines for debug views and contact sheets
    Vec2 a, b;
    Color color = Color::white();
    float width = 1;
};

struct Camera2D {
    Vec2 center{0, 0};       // world units
    float viewHeight = 120;  // world units shown top to bottom
};

struct DrawList {
    Color clear{0.08f, 0.07f, 0.17f, 1};
    Camera2D camera;
    std::vector<DrawQuad> world;       // in draw order (already sorted)
    std::vector<DrawLine> worldLines;
    std::vector<DrawQuad> screen;      // in draw order
    std::vector<DrawText> texts;       // drawn after screen quads of the same... in order below
    std::vector<DrawLine> screenLines;
    // Interleaving of screen quads and texts: each entry says which list and index comes next.
    struct ScreenItem { bool text; uint32_t index; };
    std::vector<ScreenItem> screenOrder;

    void clearAll() {
        world.clear(); worldLines.clear(); screen.clear(); texts.clear(); screenLines.clear();
        screenOrder.clear();
    }
    void addScreenQuad(const DrawQuad& q) {
        screenOrder.push_back({false, static_cast<uint32_t>(screen.size())});
        screen.push_back(q);
    }
    void addText(DrawText t) {
        screenOrder.push_back({true, static_cast<uint32_t>(texts.size())});
        texts.push_back(std::move(t));
    }
};

// Measures text as the platform's fonts will draw it (UI layout and the overflow check use it).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width and height in pixels of `text` at `sizePx`, wrapped at maxWidth when > 0.
    virtual Vec2 measure(const std::string& text, float sizePx, float maxWidth, bool bold) const = 0;
};

}  // namespace eng
