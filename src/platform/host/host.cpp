#include "platform/host/host.h"

#include <cctype>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/web_address.h"

namespace plat {

const char* suspendReasonName(SuspendReason r) {
    switch (r) {
        case SuspendReason::Background: return "background";
        case SuspendReason::Minimised: return "minimised";
        case SuspendReason::FocusLost: return "focus lost";
        case SuspendReason::Quit: return "quit";
    }
    return "?";
}

Host::~Host() {
    if (ownsInit_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

bool Host::init(std::string* err) {
    // Touches arrive as touches; a synthetic mouse click on top would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        if (err) *err = std::string("SDL events: ") + SDL_GetError();
        return false;
    }
    ownsInit_ = true;
    input_.openFirstController();
    return true;
}

std::filesystem::path Host::userDataDir(std::string* why) const {
    SDL_ClearError();
    char* p = SDL_GetPrefPath("Theomachy", "Theomachy");
    if (!p) {
        if (why) *why = *SDL_GetError() ? SDL_GetError() : "the system names no folder for it";
        return {};
    }
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

std::string Host::languageOf(const SDL_Locale* locales) {
    if (locales)
        for (const SDL_Locale* l = locales; l->language; ++l) {
            std::string code;
            for (const char* c = l->language; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
                code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            if (!code.empty()) return code;
        }
    return "en";
}

std::string Host::language() const {
    SDL_Locale* l = SDL_GetPreferredLocales();
    std::string code = languageOf(l);
    SDL_free(l);
    return code;
}

bool Host::openUrl(const std::string& url, std::string* err) {
    if (!eng::isWebAddress(url)) {
        std::string msg = "refused to open '" + url + "': only http:// and https:// addresses";
        std::fprintf(stderr, "%s\n", msg.c_str());
        if (err) *err = msg;
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        if (err) *err = std::string("cannot open ") + url + ": " + SDL_GetError();
        return false;
    }
    return true;
}

void Host::suspend(SuspendReason r) {
    if (r != SuspendReason::Quit && suspended_) return;
    suspended_ = true;
    if (onSuspend) onSuspend(r);
}

void Host::resume() {
    if (!suspended_ || quit_) return;
    suspended_ = false;
    if (onResume) onResume();
}

void Host::returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Host::quit() {
    if (quit_) return;
    quit_ = true;
    suspend(SuspendReason::Quit);
}

void Host::handle(const SDL_Event& e, eng::InputFrame& frame) {
    input_.handle(e, frame);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            suspend(SuspendReason::Background);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) suspend(SuspendReason::Minimised);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) suspend(SuspendReason::FocusLost);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                resume();
            break;
        default:
            break;
    }
}

namespace {

bool isPress(const SDL_Event& e) {
    return (e.type == SDL_KEYDOWN && !e.key.repeat) || e.type == SDL_CONTROLLERBUTTONDOWN ||
           e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
}

bool holdsPress(const eng::InputFrame& f) {
    for (uint8_t d : f.downs)
        if (d) return true;
    for (uint8_t d : f.padDowns)
        if (d) return true;
    for (const eng::PointerEvent& p : f.pointers)
        if (p.kind == eng::PointerEvent::Kind::Down) return true;
    return false;
}

}  // namespace

void Host::pump(eng::InputFrame& frame) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        // A tick sees one press of a key however many came, and the interface reads keys and
        // touches in its own order, so a second press (key, pad button, touch or click) waits
        // in the queue for the next tick: on a stalled frame "Down Down Return" still moves
        // twice, then confirms, and a click that opens a panel comes before the keys that move
        // in it. While suspended no tick runs, so nothing waits.
        if (!suspended_ && isPress(e) && holdsPress(frame)) break;
        SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        handle(e, frame);
    }
}

}  // namespace plat
