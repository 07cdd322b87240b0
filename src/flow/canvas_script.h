#pragma once
// The screen overlay of every playable scene.
//
// MINIMAL FORM: only what the hero, the enemies and the mirror-image fight call is here: the
// pop-ups (StaminaLow, HealthDead, ITEM_EMPTY, PARRY_CD), the balance-break template, the pause
// panel's object and flag with Pause() (which respects HeroStats::MessageOpen), the quest line,
// the end and lose panels. The teleport menu, shops, transitions, volume sliders, the star
// award and the rest of the overlay's buttons come with the game-flow work.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class HeroController;
class HeroStats;

class CanvasScript : public eng::ComponentOf<CanvasScript> {
public:
    eng::ObjectRef hero;

    // Pause panel.
    eng::ObjectRef pauseObj;
    bool pause = false;  // the panel is open; cleared by the end of a level

    // Pop-ups: a copy of the template under the anchor's parent at the anchor's x, y.
    eng::ObjectRef staminaLowObj, staminaLowSpawnParent;
    eng::SoundRef staminaLowSound;
    eng::ObjectRef healthDeathObj, healthDeathSpawnParent;
    eng::ObjectRef itemEmptyObj;
    eng::SoundRef itemEmptySound;
    eng::ObjectRef balanceBreakObj;  // spawned by the enemy side, not here

    // Level HUD and panels.
    eng::ObjectRef Timer, Quest;     // bosses play quest sounds only while Quest is shown
    eng::ObjectRef EndLevel, LoseLevel;

    void start() override;

    void StaminaLow();
    void HealthDead();
    void ITEM_EMPTY(int itemNumb);   // slot 1-3; other numbers do nothing
    void PARRY_CD();
    // Opens or closes the pause panel. Refused while a blocking message is open
    // (HeroStats::MessageOpen) or once the level is over.
    void Pause();

    static void bind(eng::TypeRegistry& r);

private:
    // A pop-up: copy of `tmpl` under `anchor`'s parent at anchor's x, y (depth 0); optionally
    // moved under the pause panel's parent afterwards so it draws above the HUD.
    eng::Object* popUp(const eng::ObjectRef& tmpl, eng::Object* anchor, bool underPause);

    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
};

}  // namespace game
