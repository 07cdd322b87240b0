/*
 * Counts repeats and, at `need`, hands the star to a LevelQuest built without a level, which
 * therefore can never read as failed.
 */
#include "combat/boss/quest_counter.h"

#include "combat/boss/level_quest.h"
#include "engine/ui/widgets.h"

namespace game {

bool QuestCounter::met(const eng::Button* star) const {
    return star && star->interactable;
}

bool QuestCounter::add(eng::Button* star, HeroController* hero) {
    if (met(star)) return false;
    ++count;
    if (!star || count < need) return false;
    return LevelQuest(star, nullptr, hero).meet();
}

}  // namespace game
