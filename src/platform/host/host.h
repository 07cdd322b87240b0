#pragma once
// What the game asks of the system, and the event loop that feeds input. The app gives a
// suspend callback: it runs when the game goes to the background, is minimised, loses focus
// or quits, so the app can pause and commit its settings store.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/input.h"
#include "platform/host/input_pump.h"

namespace plat {

enum class SuspendReason { Background, Minimised, FocusLost, Quit };
const char* suspendReasonName(SuspendReason r);

class Host {
public:
    Host() = default;
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Starts SDL's events and game controllers (video is the window's). False with `err`.
    bool init(std::string* err);

    // Per-user folder for settings and saves, created if missing. Empty when there is none (no
    // home, or the folder cannot be made), and then `why` says what went wrong.
    std::filesystem::path userDataDir(std::string* why = nullptr) const;
    // The user's first preferred language as a lower-case code ("ru", "en"); "en" if unknown.
    std::string language() const;
    // Opens a web page in the user's browser. Only http:// and https:// addresses are opened;
    // anything else is refused and `err` says why.
    bool openUrl(const std::string& url, std::string* err);

    // Hands the memory the process has freed back to the system where the C library keeps it
    // (freed blocks between live ones stay counted against the process otherwise): after a
    // scene change has let a world and its parsed content go.
    static void returnFreedMemory();

    // Ends the game loop: the suspend callback runs (once) with Quit.
    void quit();
    bool quitRequested() const { return quit_; }

    std::function<void(SuspendReason)> onSuspend;
    std::function<void()> onResume;

    // Takes the waiting events into `frame` (input) or the callbacks (the app's life); a second
    // press (key, pad button, touch or click) waits in the queue for the next tick's frame.
    void pump(eng::InputFrame& frame);
    void handle(const SDL_Event& e, eng::InputFrame& frame);

    // Shared pieces, exposed for the tests.
    static std::string languageOf(const SDL_Locale* locales);  // list ends with a null language

    InputPump& input() { return input_; }

private:
    void suspend(SuspendReason r);
    void resume();
    InputPump input_;
    bool quit_ = false;
    bool suspended_ = false;
    bool ownsInit_ = false;
};

}  // namespace plat
