/*
 * Applies SDL events to the caller's input frame, turning SDL's key, button and axis codes into
 * engine indices before it records a press, a release, a value or a pointer event. What has to
 * outlast a single frame stays in the pump: the one open controller with its instance id, and
 * whether the left mouse button is down. Button and axis events are matched against that id, so a
 * second controller cannot disturb the first. Finger positions are scaled by the frame's screen
 * size, which the window's size event updates, so events need to be applied in the order they
 * arrive.
 */
#include "platform/host/input_pump.h"

#include <algorithm>

namespace plat {

using eng::Key;

// The ranges are mapped by offset, so Key must list A to Z, Num1 to Num9, Keypad1 to Keypad9 and
// F1 to F12 without gaps and in SDL's order. For example, SDL_SCANCODE_3 lies 2 past
// SDL_SCANCODE_1 and becomes Num1 + 2. Reordering those enumerators would silently remap keys.
Key keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL numbers both zeros after their nines, so they fall outside the 1 to 9 ranges above
        // and need cases of their own.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

int padButtonIndex(SDL_GameControllerButton b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return eng::kPadDpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return eng::kPadDpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return eng::kPadDpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return eng::kPadDpadRight;
        default: return -1;
    }
}

namespace {
// Returns a plain int rather than a PadAxis so that -1 can mean an axis the frame has no slot for;
// handle() tests for it before indexing padAxes.
int axisIndex(SDL_GameControllerAxis a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return static_cast<int>(eng::PadAxis::LeftX);
        case SDL_CONTROLLER_AXIS_LEFTY: return static_cast<int>(eng::PadAxis::LeftY);
        case SDL_CONTROLLER_AXIS_RIGHTX: return static_cast<int>(eng::PadAxis::RightX);
        case SDL_CONTROLLER_AXIS_RIGHTY: return static_cast<int>(eng::PadAxis::RightY);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return static_cast<int>(eng::PadAxis::TriggerLeft);
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return static_cast<int>(eng::PadAxis::TriggerRight);
        default: return -1;
    }
}

void releaseAll(eng::InputFrame& f) {
    f.held.fill(false);
    f.padHeld.fill(false);
}
}  // namespace

// The pump owns the open controller, which is why it cannot be copied: two copies would close the
// same handle.
InputPump::~InputPump() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void InputPump::openFirstController() {
    if (pad_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // SDL_GameControllerOpen takes a device index, which shifts as devices come and go, while
    // later events carry the instance id, so the id is looked up and kept. A controller that fails
    // to open is passed over and the next one tried.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((pad_ = SDL_GameControllerOpen(i))) {
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
            return;
        }
    }
}

void InputPump::dropPad(eng::InputFrame& f) {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    // SDL instance ids are never negative, so with -1 here no button or axis event from a real
    // device matches until another controller is opened.
    padId_ = -1;
    f.padHeld.fill(false);  // a pulled controller lets go of everything it held
    f.padAxes.fill(0);
    f.padConnected = false;
}

bool InputPump::handle(const SDL_Event& e, eng::InputFrame& f) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = keyFromScancode(e.key.keysym.scancode);
            // A key without a mapping still counts as an input event, so the result is true
            // although the frame is untouched.
            if (k == Key::None) return true;
            if (e.type == SDL_KEYUP) f.release(k);
            else if (!e.key.repeat) f.press(k);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, whereas in the removal event below it is an instance
            // id. While a controller is open, further ones are left unopened.
            if (!pad_) {
                if ((pad_ = SDL_GameControllerOpen(e.cdevice.which))) {
                    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                }
            }
            f.padConnected = pad_ != nullptr;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == padId_) {
                dropPad(f);
                openFirstController();  // another one still plugged in takes over
                // dropPad() has just cleared this flag and openFirstController() does not touch
                // the frame, so it is set again from the outcome.
                f.padConnected = pad_ != nullptr;
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.which != padId_) return true;
            int b = padButtonIndex(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (b < 0) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) f.padPress(b);
            else f.padRelease(b);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != padId_) return true;
            int a = axisIndex(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (a < 0) return true;
            // SDL's range is lopsided, -32768 to 32767: the lowest value divides to about
            // -1.00003, and the clamp brings it back to -1.
            float v = static_cast<float>(e.caxis.value) / 32767.0f;
            f.padAxes[static_cast<size_t>(a)] = std::clamp(v, -1.0f, 1.0f);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            using K = eng::PointerEvent::Kind;
            // On a window 800 wide, a finger at x 0.25 lands at pixel 200. Mouse positions already
            // come in window coordinates and are not scaled.
            K kind = e.type == SDL_FINGERDOWN ? K::Down : e.type == SDL_FINGERUP ? K::Up : K::Move;
            // Finger positions come normalised to the window.
            f.pointers.push_back({kind, static_cast<int64_t>(e.tfinger.fingerId),
                                  e.tfinger.x * f.screenW, e.tfinger.y * f.screenH});
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes up mouse events from touches. Those are dropped because the finger
            // events have already reported the same touch, and one tap would otherwise press
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            f.pointers.push_back({mouseDown_ ? eng::PointerEvent::Kind::Down : eng::PointerEvent::Kind::Up,
                                  -1, static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            return true;
        case SDL_MOUSEMOTION:
            // A mouse acts as a finger: it moves only while pressed.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            f.pointers.push_back({eng::PointerEvent::Kind::Move, -1, static_cast<float>(e.motion.x),
                                  static_cast<float>(e.motion.y)});
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    f.screenW = static_cast<float>(e.window.data1);
                    f.screenH = static_cast<float>(e.window.data2);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Once focus is gone the key releases may go to another window, so everything
                    // held is let go here; otherwise a key could stay down on return.
                    f.focusLost = true;
                    releaseAll(f);
                    // Minimising can bring both of these events. Clearing mouseDown_ makes the
                    // second one add no further Cancel, and stops later motion from counting as a
                    // drag.
                    if (mouseDown_) {
                        f.pointers.push_back({eng::PointerEvent::Kind::Cancel, -1, 0, 0});
                        mouseDown_ = false;
                    }
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace plat
