/*
 * Turns the events gathered in an InputFrame into a snapshot that stays readable until the next
 * latch. press and release fill the frame, Input::latch copies it and runs the listeners, and the
 * key, pad and axis queries then read that copy. clearEdges has to follow the latch, or the same
 * presses would count again in the next one. Listeners may consume presses, which edits the copy
 * and leaves the frame as it was.
 */
#include "engine/input/input.h"

#include <cmath>

namespace eng {

namespace {
// Indexed by the Key value, so the order must match the enum. A name left out at the end would be
// a null pointer, which keyFromName would then compare against.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Space", "Return", "Escape", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "LeftAlt", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6",
    "F7", "F8", "F9", "F10", "F11", "F12", "RightAlt", "Keypad0", "Keypad1", "Keypad2",
    "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
size_t idx(Key k) { return static_cast<size_t>(k); }
}  // namespace

const char* keyName(Key k) { return idx(k) < kNames.size() ? kNames[idx(k)] : "None"; }

Key keyFromName(std::string_view n) {
    // Starts at 1 because None is also the answer for an unknown name. The match is
    // case-sensitive.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (n == kNames[i]) return static_cast<Key>(i);
    return Key::None;
}

void InputFrame::press(Key k) {
    // Counts a change from up to down only, so repeated press events for a key already held add
    // nothing.
    if (!held[idx(k)]) downs[idx(k)]++;
    held[idx(k)] = true;
}
void InputFrame::release(Key k) { held[idx(k)] = false; }
void InputFrame::padPress(int b) {
    if (b < 0 || b >= kGamepadButtons) return;
    if (!padHeld[static_cast<size_t>(b)]) padDowns[static_cast<size_t>(b)]++;
    padHeld[static_cast<size_t>(b)] = true;
}
void InputFrame::padRelease(int b) {
    if (b >= 0 && b < kGamepadButtons) padHeld[static_cast<size_t>(b)] = false;
}
void InputFrame::clearEdges() {
    downs.fill(0);
    padDowns.fill(0);
    focusLost = false;
    pointers.clear();
}

Input::Input() {
    // The hero's default axes; the app may bind more.
    bindAxis({"Horizontal", {Key::A, Key::Left}, {Key::D, Key::Right}, 0, false, -1, false, 0.2f});
    // The pad axis is inverted to agree with the keys: a raw -0.8 reads as 0.8, the sign W and Up
    // give.
    bindAxis({"Vertical", {Key::S, Key::Down}, {Key::W, Key::Up}, 1, true, -1, false, 0.2f});
    // No keys are bound here, so without a pad this axis reads 0.
    bindAxis({"HorizontalG", {}, {}, 0, false, -1, false, 0.3f});
    bindAxis({"VerticalG", {}, {}, 1, true, -1, false, 0.3f});
    // Both triggers of the pad feed one axis.
    bindAxis({"Item_3", {}, {}, 4, false, 5, false, 0.3f});
}

void Input::latch(const InputFrame& f) {
    // Saved before cur_ is replaced, since keyUp needs to know what was held in the snapshot
    // before this one.
    for (size_t i = 0; i < prevHeld_.size(); ++i) prevHeld_[i] = cur_.held[i];
    for (size_t i = 0; i < prevPad_.size(); ++i) prevPad_[i] = cur_.padHeld[i];
    cur_ = f;
    // Clearing held while prevHeld_ keeps its values makes keyUp report a release for each key
    // that was down.
    if (f.focusLost) {
        cur_.held.fill(false);
        cur_.padHeld.fill(false);
    }
    // The later checks win: a pointer press overrides a pad press, which overrides a key press in
    // the same frame. With no press at all, the last device stands.
    for (auto d : cur_.downs)
        if (d) lastDevice_ = Device::Keyboard;
    for (auto d : cur_.padDowns)
        if (d) lastDevice_ = Device::Gamepad;
    // A mouse click is a desk, not a phone: it must not bring up the touch buttons.
    for (auto& p : cur_.pointers)
        if (p.kind == PointerEvent::Kind::Down)
            lastDevice_ = p.id == PointerEvent::kMouse ? Device::Keyboard : Device::Touch;
    if (!cur_.padConnected) {
        cur_.padHeld.fill(false);
        cur_.padAxes.fill(0);
    }
    // A copy: a listener may add or remove listeners.
    auto listeners = latchListeners_;
    // Because of the copy, a listener removed by an earlier one still runs in this latch, and one
    // added now waits for the next.
    for (auto& [id, fn] : listeners) fn(*this);
}

int Input::addLatchListener(LatchListener fn) {
    int id = nextListenerId_++;
    latchListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Input::removeLatchListener(int id) {
    std::erase_if(latchListeners_, [id](const auto& l) { return l.first == id; });
}

bool Input::key(Key k) const { return cur_.held[idx(k)] || cur_.downs[idx(k)] > 0; }
bool Input::keyDown(Key k) const { return cur_.downs[idx(k)] > 0; }
bool Input::keyUp(Key k) const {
    // A tap that starts and ends between two latches was never in prevHeld_, so its downs count
    // stands in. keyDown and keyUp are then both true in one tick.
    return (prevHeld_[idx(k)] || cur_.downs[idx(k)] > 0) && !cur_.held[idx(k)];
}
bool Input::padButton(int b) const {
    if (b < 0 || b >= kGamepadButtons) return false;
    auto i = static_cast<size_t>(b);
    return cur_.padHeld[i] || cur_.padDowns[i] > 0;
}
bool Input::padButtonDown(int b) const {
    return b >= 0 && b < kGamepadButtons && cur_.padDowns[static_cast<size_t>(b)] > 0;
}
bool Input::anyKeyDown() const {
    for (auto d : cur_.downs)
        if (d) return true;
    for (auto d : cur_.padDowns)
        if (d) return true;
    return false;
}

void Input::consumeKey(Key k) {
    cur_.downs[idx(k)] = 0;
    cur_.held[idx(k)] = false;
    // Cleared too, or keyUp would report a release for the press just taken. This lasts for the
    // current snapshot: the next latch brings back whatever its frame holds.
    prevHeld_[idx(k)] = false;
}

void Input::consumePad(int b) {
    if (b < 0 || b >= kGamepadButtons) return;
    cur_.padDowns[static_cast<size_t>(b)] = 0;
    cur_.padHeld[static_cast<size_t>(b)] = false;
    prevPad_[static_cast<size_t>(b)] = false;
}

void Input::bindAxis(AxisBinding b) {
    for (auto& a : axes_)
        if (a.name == b.name) {
            // Binding a known name replaces the whole binding, keys and pad axes alike, so names
            // in axes_ stay unique.
            a = std::move(b);
            return;
        }
    axes_.push_back(std::move(b));
}

float Input::axis(std::string_view name) const {
    for (const auto& a : axes_) {
        if (a.name != name) continue;
        float v = 0;
        for (Key k : a.negative)
            if (key(k)) v -= 1;
        for (Key k : a.positive)
            if (key(k)) v += 1;
        auto pad = [&](int ax, bool inv) {
            if (ax < 0 || !cur_.padConnected) return 0.0f;
            float p = cur_.padAxes[static_cast<size_t>(ax)];
            // Values past the dead zone are not rescaled: with a zone of 0.2, 0.19 gives 0 and
            // 0.25 stays 0.25.
            if (std::fabs(p) < a.deadZone) return 0.0f;
            return inv ? -p : p;
        };
        v += pad(a.padAxis, a.invertPad) + pad(a.padAxis2, a.invertPad2);
        // Sums can pass the range: A and Left together give -2, clamped to -1, while A and D
        // cancel to 0.
        return v < -1 ? -1 : (v > 1 ? 1 : v);
    }
    return 0;
}

}  // namespace eng
