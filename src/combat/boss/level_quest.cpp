/*
 * Settles the quest star once. Both meet() and fail() go through open(), which reads the button's
 * flag and the level's lost state instead of keeping its own, so separate LevelQuest objects over
 * the same star and level agree.
 */
#include "combat/boss/level_quest.h"

#include "combat/boss/boss_controller.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"

namespace game {

LevelQuest::LevelQuest(const BossController& boss)
    : LevelQuest(boss.QuestCompleteStar.get(), boss.level(), boss.heroController()) {}

bool LevelQuest::met() const { return star_ && star_->interactable; }
bool LevelQuest::failed() const { return level_ && level_->questLost(); }
bool LevelQuest::open() const { return !met() && !failed(); }

bool LevelQuest::meet() {
    if (!open() || !star_) return false;
    star_->interactable = true;
    chime(true);
    return true;
}

bool LevelQuest::fail() {
    if (!open() || !level_) return false;
    chime(false);
    level_->loseQuest();  // lost for good, even in a scene that shows no marker
    return true;
}

bool LevelQuest::watch(HeroActs forbidden) {
    // Evaluation stops at the first false, so the hero's acts are read only while the quest is
    // open, and only the call that loses it returns true.
    return hero_ && open() && hero_->doing(forbidden) && fail();
}

void LevelQuest::chime(bool complete) const {
    if (!hero_) return;
    const CanvasScript* canvas = hero_->canvas ? hero_->canvas->get<CanvasScript>() : nullptr;
    if (!canvas || !canvas->Quest || !canvas->Quest->activeInHierarchy()) return;
    hero_->SoundPlay(complete ? hero_->QuestCompleteSound : hero_->QuestFailedSound);
}

}  // namespace game
