// What the host allows and reports: web addresses only, the user's language, and the suspend
// callback on backgrounding, minimising, focus loss and quitting.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace plat
