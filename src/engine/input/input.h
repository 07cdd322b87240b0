#pragma once
// Input as the game reads it: one latched snapshot per tick. The platform collects events
// between ticks into an InputFrame; World::tick latches it, so a press shorter than a tick still
// counts, once.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class Key : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Return, Escape, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
    Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Stored key bindings hold these numbers: new keys go at the end, before Count.
    RightAlt,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Count
};
const char* keyName(Key k);          // "A", "7", "Space", "LeftShift", "Keypad7"...
Key keyFromName(std::string_view n);  // Key::None when unknown

constexpr int kGamepadButtons = 16;  // the game uses 0-5
// Pad buttons the interface reads (the platform numbers pad buttons this way).
constexpr int kPadConfirm = 0;   // bottom face button
constexpr int kPadCancel = 1;    // right face button
constexpr int kPadDpadUp = 11, kPadDpadDown = 12, kPadDpadLeft = 13, kPadDpadRight = 14;
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// A finger or the mouse (which acts as a finger) on the screen, in window pixels (y down).
struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up, Cancel } kind = Kind::Down;
    static constexpr int64_t kMouse = -1;
    int64_t id = 0;  // finger id; the mouse is kMouse
    float x = 0, y = 0;
};

// What happened between two ticks.
struct InputFrame {
    std::array<bool, static_cast<size_t>(Key::Count)> held{};      // state at the end
    std::array<uint8_t, static_cast<size_t>(Key::Count)> downs{};  // presses seen
    std::array<bool, kGamepadButtons> padHeld{};
    std::array<uint8_t, kGamepadButtons> padDowns{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> padAxes{};
    bool padConnected = false;
    bool focusLost = false;  // everything held is released
    std::vector<PointerEvent> pointers;  // in the order they happened
    float screenW = 1280, screenH = 720;  // window size in pixels

    void press(Key k);
    void release(Key k);
    void padPress(int b);
    void padRelease(int b);
    void clearEdges();  // after latching: keep what is held, forget presses and pointer events
};

// A named axis: keys for -1/+1 and optionally a pad axis (values in -1..1).
struct AxisBinding {
    std::string name;
    std::vector<Key> negative, positive;
    int padAxis = -1;      // PadAxis index, or -1
    bool invertPad = false;
    int padAxis2 = -1;     // a second pad axis added on (both triggers feed one axis)
    bool invertPad2 = false;
    float deadZone = 0.2f;
};

class Input {
public:
    Input();
    void latch(const InputFrame& f);
    bool key(Key k) const;       // held this tick (or pressed and let go within it)
    bool keyDown(Key k) const;   // went down in this tick
    bool keyUp(Key k) const;     // went up in this tick
    bool padButton(int b) const;
    bool padButtonDown(int b) const;
    bool padConnected() const { return cur_.padConnected; }
    float padAxis(PadAxis a) const { return cur_.padAxes[static_cast<size_t>(a)]; }
    // Named axis in -1..1; 0 for an unknown name.
    float axis(std::string_view name) const;
    void bindAxis(AxisBinding b);
    bool anyKeyDown() const;
    const std::vector<PointerEvent>& pointerEvents() const { return cur_.pointers; }
    float screenWidth() const { return cur_.screenW; }
    float screenHeight() const { return cur_.screenH; }
    bool focusLost() const { return cur_.focusLost; }
    // An open panel that acted on a press takes it, so the hero does not also see it.
    void consumeKey(Key k);
    void consumePad(int b);
    // Which device spoke last: the interface shows touch buttons while it was a touch.
    enum class Device : uint8_t { Keyboard, Gamepad, Touch };
    Device lastDevice() const { return lastDevice_; }

    // Called at the end of every latch, before the tick that reads the snapshot runs: the
    // interface takes the presses its panels use here, so gameplay code never sees them.
    // Listeners run in the order they were added; the id removes one again.
    using LatchListener = std::function<void(Input&)>;
    int addLatchListener(LatchListener fn);
    void removeLatchListener(int id);

private:
    InputFrame cur_;
    std::array<bool, static_cast<size_t>(Key::Count)> prevHeld_{};
    std::array<bool, kGamepadButtons> prevPad_{};
    std::vector<AxisBinding> axes_;
    Device lastDevice_ = Device::Keyboard;
    std::vector<std::pair<int, LatchListener>> latchListeners_;
    int nextListenerId_ = 1;
};

}  // namespace eng
