#pragma once
// The screen overlay of every playable scene (hub, training ground, boss levels): the pause
// panel with its volume sliders and show-timer option, the hub's teleport menu, the pop-ups
// other components raise, the shops' price texts, the quest line and countdown switches, and
// the end and lose panels with the star-by-star reveal. Everything that moves runs on the
// canvas's own Animator in unscaled time, so panels and transitions play while the game's time
// scale is 0; the transitions' animation events do the actual scene change.
//
// Transitions (MenuAnim): 0 load `loadingLevel`, 1 back to the main menu, 2 quit, 3 / 4 / 5
// teleport to the weapon shop / item shop / last portal entered, 6 the end cut-scene. Each saves
// the hero first. The Animator carries the bools "LoadLevel", "QuitToMenu", "QuitGame",
// "ToWeaponShop", "ToItemShop", "ToLastPortal", "EndCutScene" and "EndLevel"; a canvas without
// one (a bare test canvas) acts on the request at once.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Animator;
class Button;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;
class LevelScript;

// A hub stand whose price the overlay writes and colours (the weapon and item stands).
class PricedStand {
public:
    virtual ~PricedStand() = default;
    virtual int standPrice() const = 0;
    virtual eng::Text* standPriceText() const = 0;
};

// A hub portal, found by the level it leads to (the teleport to the last portal entered).
class NamedPortal {
public:
    virtual ~NamedPortal() = default;
    virtual const std::string& portalLevelName() const = 0;
};

class CanvasScript : public eng::ComponentOf<CanvasScript> {
public:
    // Build index of the main menu, where "QuitToMenu" leads.
    static constexpr int kMenuScene = 0;
    // Gold for each newly earned star, by star (win, time, unhurt, quest).
    static constexpr int kDefaultStarGold[4] = {75, 100, 150, 125};

    eng::ObjectRef hero;

    // --- pause panel ----------------------------------------------------------------------
    eng::ObjectRef pauseObj;
    bool pause = false;  // the panel is open; cleared by the end of a level
    eng::ObjectRef continueButton, restartButton, optionsButton, quitToMenuButton,
        exitLevelButton, QuitGameButton;
    eng::ObjectRef frameBack, frame;            // the panel's frames, resized for levels
    eng::ObjectRef aftFirstWinText, alwaysText; // the show-timer option's two labels
    eng::ObjectRef TextEasy, TextStandart;      // the difficulty's two labels

    // --- teleport menu (hub) --------------------------------------------------------------
    eng::ObjectRef teleportObj;
    bool teleport = false;  // the menu is open
    eng::ObjectRef weaponShopPos, itemShopPos;
    std::vector<eng::ObjectRef> portals;  // objects with a NamedPortal component

    // --- shops (hub) ----------------------------------------------------------------------
    std::vector<eng::ObjectRef> WeaponStands, ItemStands;  // PricedStand; elements 0-4 shown
    eng::Color WeaponColor = eng::Color::white();          // price affordable

    // --- pop-ups: a copy of the template under the anchor's parent at anchor's x, y ----------
    eng::ObjectRef staminaLowObj, staminaLowSpawnParent;
    eng::SoundRef staminaLowSound;
    eng::ObjectRef healthDeathObj, healthDeathSpawnParent;
    eng::ObjectRef itemEmptyObj;  // also the skill cool-down pop-up
    eng::SoundRef itemEmptySound;
    eng::ObjectRef notGoldObj;    // also the not-enough-stars pop-up
    eng::ObjectRef balanceBreakObj;  // spawned by the enemy side, not here

    // --- level HUD and panels -------------------------------------------------------------
    eng::ObjectRef Timer, Quest;  // bosses play quest sounds only while Quest is shown
    bool FirstWin = false;
    int loadingLevel = 0;         // the scene the load transition opens
    eng::ObjectRef EndLevel, LoseLevel;
    eng::ObjectRef lvlScript;     // carries the LevelScript
    int goldStar_1 = kDefaultStarGold[0], goldStar_2 = kDefaultStarGold[1],
        goldStar_3 = kDefaultStarGold[2], goldStar_4 = kDefaultStarGold[3];
    eng::CRef<eng::Button> EndLevelButton_1, EndLevelButton_2, EndLevelButton_3,
        EndLevelButton_4;

    void start() override;

    // --- on-screen buttons ----------------------------------------------------------------
    // Opens or closes the pause panel. Opening needs the hero's control; both ways are refused
    // while a blocking message is open (HeroStats::MessageOpen) or once the level is over.
    void Pause();
    void TELEPORT();
    void SwitchShowTimer();
    // The volume sliders' handlers: read HeroStats::SoundSlider / MusicSlider.
    void SoundValueChange();
    void MusicValueChange();
    void MenuAnim(int numb);
    void SetLoadingLevel(int ll) { loadingLevel = ll; }

    // --- animation events of the transitions ------------------------------------------------
    void LoadScene(int SceneNumber);
    void LoadingLevel();
    void quit();
    void ToWeapShop();
    void ToItemShop();
    void ToLastPortalShop();
    void TeleportStop();
    // One step of the end panel's reveal: lights the next earned star (paying it when it was
    // not held before), and once all four are through makes the panel's buttons usable.
    void STARS_CHECK();

    // --- called by other components ---------------------------------------------------------
    void StaminaLow();
    void HealthDead();
    void ITEM_EMPTY(int itemNumb);  // slot 1-3; other numbers do nothing
    void PARRY_CD();
    void NOT_GOLD();
    void NOT_STAR();
    void WEAP_GOLD_UPD();
    void SoundPlay(eng::SoundRef clip);

    // Read by tests and tools.
    int starStep() const { return currentStarCheck; }
    eng::Animator* animator() const;

    static void bind(eng::TypeRegistry& r);

private:
    // A pop-up: copy of `tmpl` under `anchor`'s parent at anchor's x, y (depth 0); optionally
    // moved under the pause panel's parent afterwards so it draws above the HUD.
    eng::Object* popUp(const eng::ObjectRef& tmpl, eng::Object* anchor, bool underPause);
    // Sets a transition bool; without an Animator the transition's events run at once.
    void startTransition(const char* param);
    void click();
    void freeze(bool paused, bool mute);
    void showTimerLabels(int showTimer);
    bool levelScene() const;
    void teleportHeroTo(const eng::Vec3& target, bool keepY);
    void clearBool(const char* param);
    // Lights star k (1-4) and has the level pay it once.
    void revealStar(int k);

    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
    eng::CRef<LevelScript> LS;
    eng::Color WeaponColorRed = {0.85f, 0.2f, 0.25f, 1};
    int currentStarCheck = 0;
    bool leaving_ = false;  // a transition out of the scene has begun
};

}  // namespace game
