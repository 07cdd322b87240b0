#pragma once
// Turns SDL events into an eng::InputFrame: keys by scancode (so the layout does not move WASD),
// the first game controller (buttons A, B, X, Y, LB, RB as 0..5, then Back, Start, the stick
// clicks and the d-pad), its axes in -1..1 (triggers 0..1), touch fingers and the left mouse
// button (as finger -1) in window pixels, window size and focus.
#include <SDL.h>

#include "engine/input/input.h"

namespace plat {

eng::Key keyFromScancode(SDL_Scancode sc);
// Pad button index for an SDL controller button; -1 for buttons the game does not use.
int padButtonIndex(SDL_GameControllerButton b);

class InputPump {
public:
    InputPump() = default;
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    // Opens a controller already plugged in (SDL's game controller subsystem must be up).
    void openFirstController();
    // Applies one event to `frame`; true when the event was an input event.
    bool handle(const SDL_Event& e, eng::InputFrame& frame);
    bool padOpen() const { return pad_ != nullptr; }

private:
    void dropPad(eng::InputFrame& frame);
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    bool mouseDown_ = false;
};

}  // namespace plat
