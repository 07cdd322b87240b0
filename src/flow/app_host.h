#pragma once
// What game code asks of the system around the game: quitting, opening a web page, the user's
// language. The game's main provides it from the platform layer; tools and tests hang a
// FakeAppHost on their world instead. Reach it with `world().context<game::AppHost>()`.
#include <string>
#include <vector>

#include "engine/core/web_address.h"

namespace game {

class AppHost {
public:
    virtual ~AppHost() = default;
    // Ends the game after the current tick (the settings are committed on the way out).
    virtual void quit() = 0;
    // Opens an http:// or https:// page in the user's browser; any other address is refused
    // (false), as is a page the system cannot open.
    virtual bool openUrl(const std::string& url) = 0;
    // The user's first preferred language as a lower-case code ("ru", "en", "tr").
    virtual std::string systemLanguage() const = 0;
};

// Records what the game asked; opens nothing.
class FakeAppHost : public AppHost {
public:
    void quit() override { ++quits; }
    bool openUrl(const std::string& url) override {
        if (!eng::isWebAddress(url)) {
            refused.push_back(url);
            return false;
        }
        opened.push_back(url);
        return true;
    }
    std::string systemLanguage() const override { return language; }

    int quits = 0;
    std::vector<std::string> opened, refused;
    std::string language = "en";
};

}  // namespace game
