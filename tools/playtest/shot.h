#pragma once
#include <filesystem>
#include <string>

namespace playtest {

struct ShotOptions {
    std::string scene;       // a scene's logical name or build index
    float at = 1.0f;         // seconds of play before the picture
    int width = 1280, height = 720;
    int lang = 0;
    bool touch = false;      // as if the last input was a finger: touch buttons show
    // A data folder to open the store from as the game does (its notices show); empty: a store
    // in memory. A damaged store there is moved aside, as the game would.
    std::filesystem::path storeDir;
    std::filesystem::path out;
};

// Plays a scene headless for `at` seconds with no input and saves one frame. Returns an error
// message, empty on success.
std::string takeShot(const std::filesystem::path& content, const ShotOptions& o);

}  // namespace playtest
