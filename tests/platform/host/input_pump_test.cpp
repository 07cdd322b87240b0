// SDL events into input frames: keys by scancode, mouse and fingers as pointers, focus loss,
// and a controller plugged in and pulled out mid-game.
#include <gtest/gtest.h>

#include "platform/host/host.h"

namespace plat {
namespace {

using eng::Key;
using eng::PointerEvent;

// Feeds hand-made SDL events to an InputPump, or those of a virtual controller through a Host, and
// checks the InputFrame they leave behind. The builders fill zeroed events that go straight to
// handle(), so those tests need no window or SDL event queue. A frame gathers what successive
// calls add: held keys and pad state follow the latest event, while press counts and pointers pile
// up. No test here clears the frame between calls, so its counts cover the whole test.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
SDL_Event window(Uint8 what, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}
// Motion and button events keep their coordinates in different members of the SDL_Event union, so
// the type decides which one is filled. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that
// SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

TEST(InputPumpTest, ScancodesMapToGameKeys) {
    // SDL numbers the digits 1 to 9 and then 0, on the keypad too, so 0 is checked apart from 1
    // and 9: one offset counted from 0 would be wrong. Caps Lock is the case of a key with no
    // mapping.
    struct { SDL_Scancode sc; Key k; } cases[] = {
        {SDL_SCANCODE_A, Key::A},          {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},       {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},       {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},      {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_RCTRL, Key::RightCtrl}, {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_CAPSLOCK, Key::None},
        {SDL_SCANCODE_RALT, Key::RightAlt}, {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_1, Key::Keypad1}, {SDL_SCANCODE_KP_9, Key::Keypad9},
    };
    for (auto& c : cases) EXPECT_EQ(keyFromScancode(c.sc), c.k) << SDL_GetScancodeName(c.sc);
    EXPECT_EQ(padButtonIndex(SDL_CONTROLLER_BUTTON_A), 0);
    // SDL's own value for the right shoulder is 10, so the pad index is a separate numbering.
    EXPECT_EQ(padButtonIndex(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 5);
}

TEST(InputPumpTest, KeysPressOnceIgnoringRepeatsAndFocusLossReleasesEverything) {
    InputPump pump;
    eng::InputFrame f;
    pump.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D), f);
    pump.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, true), f);
    pump.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), f);
    pump.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE), f);
    EXPECT_TRUE(f.held[static_cast<size_t>(Key::D)]);
    EXPECT_EQ(f.downs[static_cast<size_t>(Key::D)], 1);
    EXPECT_FALSE(f.held[static_cast<size_t>(Key::Space)]);
    EXPECT_EQ(f.downs[static_cast<size_t>(Key::Space)], 1);  // a tap inside one tick still counts

    // No key-up for D is sent, so the pump itself has to release it; otherwise the key would stay
    // held.
    pump.handle(window(SDL_WINDOWEVENT_FOCUS_LOST), f);
    EXPECT_TRUE(f.focusLost);
    EXPECT_FALSE(f.held[static_cast<size_t>(Key::D)]);
}

TEST(InputPumpTest, MouseActsAsFingerMinusOneAndFingersComeInWindowPixels) {
    InputPump pump;
    eng::InputFrame f;
    // SDL gives finger positions as fractions of the window, so the size has to be known first:
    // 0.5 of 800 is x 400 and 0.25 of 600 is y 150.
    pump.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), f);
    EXPECT_EQ(f.screenW, 800);
    pump.handle(mouse(SDL_MOUSEMOTION, 5, 5), f);  // hovering is not a finger
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 20), f);
    pump.handle(mouse(SDL_MOUSEMOTION, 12, 22), f);
    pump.handle(mouse(SDL_MOUSEBUTTONUP, 14, 24), f);
    pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), f);  // echo of a touch
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    pump.handle(finger, f);

    ASSERT_EQ(f.pointers.size(), 4u);
    EXPECT_EQ(f.pointers[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(f.pointers[0].id, -1);
    EXPECT_EQ(f.pointers[0].x, 10);
    EXPECT_EQ(f.pointers[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(f.pointers[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(f.pointers[2].y, 24);
    EXPECT_EQ(f.pointers[3].id, 7);
    EXPECT_EQ(f.pointers[3].x, 400);
    EXPECT_EQ(f.pointers[3].y, 150);
}

// A virtual controller through SDL's own joystick layer: plugged in, a button held, pulled out.
TEST(InputPumpTest, ControllerPluggedInMidGameAndPulledOutReleasesItsButtons) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The inner scope destroys the host before the SDL subsystem is shut down.
        Host host;
        ASSERT_TRUE(host.init(nullptr));
        eng::InputFrame f;
        host.pump(f);
        EXPECT_FALSE(f.padConnected);

        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The test's own handle, needed to set the virtual button and axis.
        SDL_Joystick* joy = SDL_JoystickOpen(index);
        ASSERT_NE(joy, nullptr);
        host.pump(f);
        EXPECT_TRUE(f.padConnected);
        EXPECT_TRUE(host.input().padOpen());

        SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 1);
        SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -32767);
        host.pump(f);
        EXPECT_TRUE(f.padHeld[1]);
        EXPECT_EQ(f.padDowns[1], 1);
        EXPECT_NEAR(f.padAxes[static_cast<size_t>(eng::PadAxis::LeftX)], -1, 1e-3f);

        SDL_JoystickClose(joy);
        SDL_JoystickDetachVirtual(index);
        // The button was not let go nor the axis centred, so the pump has to clear both when the
        // controller goes.
        host.pump(f);
        EXPECT_FALSE(f.padConnected);
        EXPECT_FALSE(f.padHeld[1]);
        EXPECT_EQ(f.padAxes[static_cast<size_t>(eng::PadAxis::LeftX)], 0);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace plat
