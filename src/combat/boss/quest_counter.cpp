#include "combat/boss/quest_counter.h"

#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"

namespace game {

bool QuestCounter::met(const eng::Button* star) const {
    return star && star->interactable;
}

bool QuestCounter::add(eng::Button* star, HeroController* hero) {
    if (met(star)) return false;
    ++count;
    if (!star || count < need) return false;
    star->interactable = true;
    // The clip only while the quest line is on screen: a hidden line must not chime.
    const CanvasScript* canvas = hero && hero->canvas ? hero->canvas->get<CanvasScript>() : nullptr;
    if (canvas && canvas->Quest && canvas->Quest->activeInHierarchy())
        hero->SoundPlay(hero->QuestCompleteSound);
    return true;
}

}  // namespace game
