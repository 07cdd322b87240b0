#pragma once
// The interface pass of a world: lays out every canvas, draws it into the frame's DrawList, and
// turns pointer, key and pad input into button presses, slider drags and panel focus.
//
//   auto& ui = world.addService<UiSystem>(world, &assets);
//   ...each tick: world.input().latch(frame); world.tick();
//   ...each frame: ui.build(world, drawList, metrics, windowW, windowH);
//
// Input is handled the moment the world latches a tick's input, before any component runs, so
// a press a panel used (confirm, cancel, focus moves) is consumed before gameplay reads it and
// a hold button's handlers run before the hero's update of that tick. Hit tests use the layout
// of the last build (the picture the player touched); pointer coordinates in window pixels are
// mapped onto the size the last build was given. Looks (tints, bar trails) advance in the
// animate phase with unscaled time, so the overlay lives on while the game is paused.
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace eng {

class Assets;

class UiSystem : public Service {
public:
    explicit UiSystem(World& world, const Assets* assets = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Sprite sizes for nine-slices and aspect fits; without them images stretch whole.
    void setAssets(const Assets* a) { assets_ = a; }

    // 0 the Russian the scenes are written in, 1 English, 2 Turkish. Refreshes every Text.

    // Appends every shown canvas to `out`: lower sortOrder first, each in hierarchy order
    // (an object's own image and text, then its children), only active objects.
    void build(World& w, DrawList& out, const TextMetrics& metrics, float screenW, float screenH);

    // Runs by itself on every latch of the world's input; public for tools that drive it.
    void handleInput(World& w);

    void animate(World& w, float dt, float unscaledDt) override;
    void destroying(World& w, Object& o) override;

    // The topmost shown panel and its focused widget (nothing when no panel is open).
    FocusScope* activeScope() const { return scope_.get(); }
    Object* focused() const { return focus_.get(); }
    void setFocus(Object* o) { focus_ = o; }

    // How the focused widget is outlined, in reference px.
    struct FocusStyle {
        Color color = ui_colors::kGold;
        float outset = 6;
        float thickness = 4;
    };
    FocusStyle focusStyle;

    // One laid-out widget object. Boxes are screen px; `scale` is screen px per reference px.
    struct Node {
        Object* obj = nullptr;
        UiBox box;
        float scale = 1;
        int canvas = 0;  // index among the shown canvases, in draw order
    };
    // Every shown widget object for a window size, in draw order. Tools and tests read it.
    std::vector<Node> layout(World& w, float screenW, float screenH);
    // The view that world canvases are placed through (set by build from the draw list).
    void setCamera(const Camera2D& c) { camera_ = c; }

private:
    struct Finger {
        int64_t id = 0;
        CRef<Button> button;
        CRef<Slider> slider;
    };
    enum class Nav { None, Up, Down, Left, Right };

    void walkWorld(Canvas& c, float screenW, float screenH, int canvas, const Input& in,
                   std::vector<Node>& out);
    Camera2D camera_{{0, 0}, 0};  // none until a frame was drawn
    void walk(Object& o, const UiBox& box, float scale, int canvas, const Input& in,
              std::vector<Node>& out);
    int hitTest(const std::vector<Node>& nodes, Vec2 p, const FocusScope* scope) const;
    UiBox hitBox(const Node& n) const;
    const Node* nodeOf(const std::vector<Node>& nodes, const Object* o) const;
    bool inScope(const Object& o, const FocusScope* scope) const;
    FocusScope* topScope(const std::vector<Node>& nodes) const;
    void press(Button& b);
    void releaseFinger(Finger& f, bool click);
    void releaseAll();
    void pointerEvents(World& w, std::vector<Node>& nodes, float sw, float sh);
    void focusInput(World& w, const std::vector<Node>& nodes);
    Nav navThisTick(World& w);
    void moveFocus(const std::vector<Node>& nodes, Nav dir);
    Vec2 layoutSize(const Input& in) const;
    bool shown(const Object& o, const Input& in) const;  // laid out by layout()
    // A touch-only object hidden: the last input was no touch, or a modal panel is open.
    bool touchHidden(const TouchOnly* t, const Input& in) const;
    std::vector<Canvas*> shownCanvases(World& w);          // outermost, in hierarchy order

    World& world_;
    const Assets* assets_;
    int listenerId_ = 0;
    float lastW_ = 0, lastH_ = 0;  // size the last build was given
    bool dirty_ = false;           // a handler ran: the layout may have changed
    std::vector<Finger> fingers_;
    std::vector<CRef<Button>> pressedThisTick_;
    CRef<FocusScope> scope_;
    ObjectRef focus_;
    std::vector<std::pair<CRef<FocusScope>, ObjectRef>> rememberedFocus_;
    Nav navHeld_ = Nav::None;
    double navRepeatAt_ = 0;
    Nav stickPrev_ = Nav::None;
    // The last shownCanvases(): the live canvases and tree it was worked out from.
    struct CanvasCache {
        std::vector<Canvas*> live;
        uint64_t version = ~0ull;
        std::vector<Canvas*> shown;
    } canvasCache_;
};

}  // namespace eng
