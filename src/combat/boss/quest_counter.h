#pragma once
// A level quest met by doing a thing N times (breaking a boss's balance, parrying missiles,
// killing minions): it counts until the level's quest star becomes interactable, then counts
// no more. Such a quest has no failure.
#include "engine/scene/handle.h"

namespace eng {
class Button;
}

namespace game {

class HeroController;

struct QuestCounter {
    int need = 5;   // times that meet the quest
    int count = 0;  // times counted so far (never past the moment the quest was met)

    // One more time done. While `star` is not yet interactable the count grows; when it reaches
    // `need` the star becomes interactable and, if the overlay shows its quest line, the hero's
    // quest-complete clip plays. True when this call met the quest. A missing star counts on
    // but can never be met.
    bool add(eng::Button* star, HeroController* hero);
    bool met(const eng::Button* star) const;
};

}  // namespace game
