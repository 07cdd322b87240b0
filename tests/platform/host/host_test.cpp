// What the host allows and reports: web addresses only, the user's language, and the suspend
// callback on backgrounding, minimising, focus loss and quitting, and presses spread over ticks.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/web_address.h"
#include "platform/host/host.h"

namespace plat {
namespace {

TEST(HostTest, OpensOnlyWebAddresses) {
    struct { const char* url; bool ok; } cases[] = {
        {"https://example.org/theomachy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"/usr/bin/xterm", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
    };
    for (auto& c : cases) EXPECT_EQ(eng::isWebAddress(c.url), c.ok) << c.url;
    Host host;
    std::string err;
    EXPECT_FALSE(host.openUrl("file:///etc/passwd", &err));
    EXPECT_NE(err.find("refused"), std::string::npos);
}

TEST(HostTest, LanguageIsTheFirstPreferredLocalesCode) {
    SDL_Locale ru[] = {{"ru", "RU"}, {"en", "US"}, {nullptr, nullptr}};
    SDL_Locale upper[] = {{"DE", nullptr}, {nullptr, nullptr}};
    SDL_Locale none[] = {{nullptr, nullptr}};
    EXPECT_EQ(Host::languageOf(ru), "ru");
    EXPECT_EQ(Host::languageOf(upper), "de");
    EXPECT_EQ(Host::languageOf(none), "en");
    EXPECT_EQ(Host::languageOf(nullptr), "en");
    EXPECT_FALSE(Host().language().empty());
}

// A data folder that cannot be made (the data home is a plain file) gives no folder and says
// why, rather than a relative path that would put the save in the working folder.
TEST(HostTest, NoDataFolderWhenItCannotBeMade) {
    char pattern[] = "/tmp/theo-host-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path file = dir / "plain-file";
    std::ofstream(file) << "x";
    const char* was = std::getenv("XDG_DATA_HOME");
    const std::string saved = was ? was : "";
    ::setenv("XDG_DATA_HOME", file.c_str(), 1);
    std::string why;
    const std::filesystem::path got = Host().userDataDir(&why);
    ::setenv("XDG_DATA_HOME", (dir / "home").c_str(), 1);
    std::string none;
    const std::filesystem::path made = Host().userDataDir(&none);
    if (was) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(got.empty()) << got;
    EXPECT_NE(why.find(file.string()), std::string::npos) << why;
    EXPECT_TRUE(made.is_absolute()) << made;
    EXPECT_TRUE(std::filesystem::is_directory(made));
    std::filesystem::remove_all(dir);
}

TEST(HostTest, SuspendsOnceWhenLeavingAndOnQuitThenResumes) {
    Host host;
    std::vector<SuspendReason> got;
    int resumed = 0;
    host.onSuspend = [&](SuspendReason r) { got.push_back(r); };
    host.onResume = [&] { ++resumed; };
    eng::InputFrame f;
    auto ev = [&](Uint32 type, Uint8 win = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = win;
        host.handle(e, f);
    };
    ev(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    ev(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // already suspended: not again
    ev(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    ev(SDL_APP_WILLENTERBACKGROUND);
    ev(SDL_APP_DIDENTERFOREGROUND);
    ev(SDL_QUIT);
    ev(SDL_QUIT);
    std::vector<SuspendReason> want = {SuspendReason::FocusLost, SuspendReason::Background,
                                       SuspendReason::Quit};
    EXPECT_EQ(got, want);
    EXPECT_EQ(resumed, 2);
    EXPECT_TRUE(host.quitRequested());
    EXPECT_TRUE(f.focusLost);
}

// Presses that come faster than the ticks (a stalled frame) each reach a tick of their own, in
// the order they came; a release, a repeat and what is not a key pass with the press before.
TEST(HostTest, EachPressWaitsForATickOfItsOwn) {
    using eng::Key;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Host host;
    auto push = [](Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    };
    push(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    push(SDL_KEYDOWN, SDL_SCANCODE_DOWN, true);
    push(SDL_KEYUP, SDL_SCANCODE_DOWN);
    push(SDL_KEYDOWN, SDL_SCANCODE_DOWN);
    push(SDL_KEYUP, SDL_SCANCODE_DOWN);
    push(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    push(SDL_KEYDOWN, SDL_SCANCODE_D);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    push(SDL_KEYDOWN, SDL_SCANCODE_A);
    auto downs = [](const eng::InputFrame& f, Key k) { return f.downs[static_cast<size_t>(k)]; };
    eng::InputFrame f;
    // Per tick: presses of Down, Return, D, clicks, A.
    struct { int down, ret, d, clicks, a; } want[] = {
        {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0},
        {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
    for (size_t tick = 0; tick < std::size(want); ++tick) {
        host.pump(f);
        const int clicks = static_cast<int>(std::count_if(f.pointers.begin(), f.pointers.end(), [](auto& p) {
            return p.kind == eng::PointerEvent::Kind::Down;
        }));
        EXPECT_EQ(downs(f, Key::Down), want[tick].down) << "tick " << tick;
        EXPECT_EQ(downs(f, Key::Return), want[tick].ret) << "tick " << tick;
        EXPECT_EQ(downs(f, Key::D), want[tick].d) << "tick " << tick;
        EXPECT_EQ(clicks, want[tick].clicks) << "tick " << tick;
        EXPECT_EQ(downs(f, Key::A), want[tick].a) << "tick " << tick;
        f.clearEdges();
    }
    EXPECT_TRUE(f.held[static_cast<size_t>(Key::Return)]);
    EXPECT_FALSE(f.held[static_cast<size_t>(Key::Down)]);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace plat
