#pragma once
// The table of the game's levels (content `flow/levels`): scene index, key prefix, the stars a
// portal asks for, the time limit of the time star and the quest, each written once so that the
// hub's portal and the level itself show the same thing.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_types.h"

namespace YAML {
class Node;
}
namespace eng {
class SettingsStore;
class World;
}  // namespace eng

namespace game {

struct LevelInfo {
    int scene = -1;           // build index in the scene table
    std::string levelName;    // prefix of its level star keys
    int number = 0;           // boss level number 1..20 (boss_<n>_level); 0 for the training
    int starsToOpen = 0;      // stars a portal asks for
    bool allWins = false;     // the portal opens once every other numbered level has been won
    int minutes = 0, seconds = 0;  // time limit of the time star; 0:00 for a level without one
    eng::Translations place;  // where the fight happens (portal title)
    eng::Translations quest;  // the quest star's description; empty for the training
    int line = 0;             // where the entry stands in the table's file (1-based)
    bool hasTimeLimit() const { return minutes > 0 || seconds > 0; }
};

// Whether the build has a scene for a build index (a `~` in the scene table: not yet).
using SceneBuilt = std::function<bool(int scene)>;

class LevelTable {
public:
    // Reads the `levels:` list. Throws std::runtime_error naming `source` and the entry on a
    // missing or doubled scene or levelName, a bad number or a quest missing a language.
    static LevelTable parse(const YAML::Node& root, const std::string& source);
    // The table of the content the world was loaded from, read once per content library; null
    // when the world has no content loader or the content has no `flow/levels`.
    static const LevelTable* of(eng::World& world);

    const std::vector<LevelInfo>& all() const { return levels_; }
    const LevelInfo* byName(std::string_view levelName) const;
    const LevelInfo* byScene(int scene) const;
    // The numbered boss levels (number 1..), in number order.
    std::vector<const LevelInfo*> numbered() const;
    // Every star the game can give: four per level that has a quest.
    int maxStars() const;

    // The built scenes of the world's content library; every scene where the world has no
    // content loader (a world built by hand has nothing to check against).
    static SceneBuilt builtScenes(eng::World& world);

    // A portal's gate, as the table stands: a level not built yet stays sealed; the last level
    // asks for the first star of every other numbered level, built or not, each held with the
    // value 1 (so while one is still to come it cannot open); any other asks for starsToOpen
    // of the hero's total `stars`.
    bool isOpen(const LevelInfo& level, int stars, const eng::SettingsStore& store,
                const SceneBuilt& built) const;

private:
    std::vector<LevelInfo> levels_;
};

}  // namespace game
