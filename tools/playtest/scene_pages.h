#pragma once
// Which atlas pages each scene draws from. A scene's backdrop (its parallax layers) sits on
// big pages of its own, tens of MiB once uploaded; a small sprite that several scenes use must
// not live on one of them, or every scene that shows it pays for the other scene's backdrop.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/assets.h"

namespace app {
class Session;
}

namespace playtest {

struct ScenePages {
    std::string scene;                // logical path
    std::set<uint32_t> backdrop;      // pages of its parallax layers
    std::map<uint32_t, std::set<std::string>> used;  // every page it names, with the sprites
};

// Loads every built scene of the table into the session and lists its pages.
std::vector<ScenePages> scenePages(app::Session& session);

// One finding per scene and page it uses that is another scene's backdrop page but not its own:
// "training/scene: hub/art/hub.png is the backdrop page of hub/scene, yet it draws help_sign
// from it; a sprite several scenes share belongs on a shared page".
std::vector<std::string> borrowedBackdrops(const std::vector<ScenePages>& scenes, const eng::Assets& assets);

}  // namespace playtest
