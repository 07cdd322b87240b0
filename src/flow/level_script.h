#pragma once
// The boss level's own state, in the minimal form the fights need today: the level's key prefix,
// the countdown switch, the time-is-up and quest-lost markers and the four star flags a boss
// sets when it falls. The countdown itself, the quest texts and the end panel's star icons come
// with the full level flow; fields that are only carried for now say so.
#include <string>

#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class LevelScript : public eng::ComponentOf<LevelScript> {
public:
    eng::ObjectRef hero;
    // Prefix of the level's saved star keys: levelName + "star_1" .. "star_4".
    std::string levelName;
    // The countdown runs; the boss sets it when its intro ends and clears it when it falls.
    bool timerOn = false;
    // Time limit, whole minutes and seconds (carried; the countdown comes with the level flow).
    float minutes = 0, seconds = 0;
    // Marker objects: active means the time ran out / the level's quest is lost.
    eng::ObjectRef timerFailed;
    eng::ObjectRef questFailed;
    // Set by the boss at its death: won, within the time limit, unhurt, quest met.
    bool star_1 = false, star_2 = false, star_3 = false, star_4 = false;

    bool timeFailed() const { return timerFailed && timerFailed->activeSelf(); }
    bool questLost() const { return questFailed && questFailed->activeSelf(); }
    // Stops the countdown (the boss fell, or the fight is otherwise over).
    void stopTimer() { timerOn = false; }
    // The level star key of star `n` (1..4).
    std::string starKey(int n) const { return levelName + "star_" + std::to_string(n); }
};

void bindLevelScript(eng::TypeRegistry& r);

}  // namespace game
