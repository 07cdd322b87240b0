#pragma once
// The level's quest star as a fight decides it. The quest is open while the star is not yet
// interactable and the level's quest-failed marker is not shown; meeting or failing it is
// final. The clips play only while the overlay shows the quest line: a hidden line never
// chimes.
//
// A quest that an action of the hero fails watches his acts each frame (HeroController::
// doing) and is met at the boss's death if it is still open; the quest line says what it
// watches:
//   "Win without jumping"                         HeroAct::Jump
//   "Win without using an item"                   HeroAct::Item
//   "Win without rolling; parry only with the shield, rod or fists"   HeroAct::Roll, and a
//                                                 parry with a blade (the fight reads it)
//   "Win without a light or roll attack"          HeroAct::LightAttack | HeroAct::RollAttack
//   "Win without ground or roll attacks"          HeroAct::GroundAttack | HeroAct::RollAttack
// One that the fight's own event fails calls fail() there (a balance break, the first hit, a
// trap that fires, a partner who falls first).
#include "hero/hero_actions.h"

namespace eng {
class Button;
}

namespace game {

class BossController;
class HeroController;
class LevelScript;

class LevelQuest {
public:
    // A missing level cannot fail the quest; a level without its marker still keeps the quest
    // lost once failed; a missing star can never be met; a missing hero plays nothing.
    LevelQuest(eng::Button* star, LevelScript* level, HeroController* hero)
        : star_(star), level_(level), hero_(hero) {}
    // The boss's own star, level and hero.
    explicit LevelQuest(const BossController& boss);

    bool open() const;
    bool met() const;
    bool failed() const;
    // True when this call met, or failed, the quest.
    bool meet();
    bool fail();
    // Fails the quest, while open, when the hero is doing one of `forbidden`: a boss calls it
    // each frame while the quest can still be lost (for most, while it lives).
    bool watch(HeroActs forbidden);

private:
    void chime(bool complete) const;

    eng::Button* star_;
    LevelScript* level_;
    HeroController* hero_;
};

}  // namespace game
