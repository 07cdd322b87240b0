#pragma once
// The main menu, the game's start scene (build index 0). When it is created it repairs a damaged
// store (and says so), picks the interface language from the system's on the very first run,
// writes the other first-run defaults and shows the stored settings; its buttons change the
// volumes, the show-timer option, the difficulty and the language, reset the progress while
// keeping the settings, open the three outside pages and start the animated transitions.
//
// Transitions (MenuAnim): 0 to the hub, 1 the menu again (after a reset or a language change),
// 2 quitting. The menu's Animator carries the bools "LoadHub", "Reset" and "QuitGame"; its clips
// call LoadScene and quit at their ends. A menu without them acts at once. Once a transition has
// started the menu takes no other.
//
// Volumes drive the audio buses ("SoundVolume" the effects, "MusicVolume" the music) for the
// whole game. First-run defaults and the difficulty choice are not saved at once: the next
// explicit save commits them (every scene with the hero saves when it loads, and the game saves
// when it quits).
#include <string>

#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Animator;
class Slider;
class TypeRegistry;
}  // namespace eng

namespace game {

class MainMenu : public eng::ComponentOf<MainMenu> {
public:
    static constexpr int kMenuScene = 0;
    static constexpr int kHubScene = 1;

    eng::CRef<eng::Slider> SoundSlider, MusicSlider;
    eng::ObjectRef aftFirstWinText, alwaysText;  // the show-timer option's two labels
    eng::ObjectRef xboxText, ps4Text;            // the gamepad-hint option's two labels
    eng::ObjectRef DifficultyLevelChooseObj;     // the difficulty choice panel
    eng::ObjectRef DifficultyBackButton;         // its way back, hidden while none is chosen
    eng::ObjectRef TextEasy, TextStandart;       // the labels naming the difficulty
    eng::ObjectRef cam, AmbientSound_1;          // music and ambience sources (may be absent)
    eng::ObjectRef repairNotice;                 // shown when the stored values needed repair
    // The outside pages: the maker's page and the full edition in the mobile store, the desktop
    // edition in a desktop store. Only http:// and https:// addresses are opened.
    std::string moreGamesPage, desktopPage, fullVersionPage;

    void start() override;

    // --- buttons -------------------------------------------------------------------------
    void MenuAnim(int numb);
    void ResetSave();
    void ChangeLanguage(int numb);  // 0 the scenes' own text, 1 English, 2 Turkish
    void SwitchShowTimer();
    void SoundValueChange();        // read SoundSlider / MusicSlider
    void MusicValueChange();
    void SoundPlay(eng::SoundRef clip);
    void ChangeDifficultyLevel(int numb);  // 0 easy, 1 standard
    // Closes the difficulty choice (its back button and Escape / pad 1): refused while no
    // difficulty is stored, so the first run cannot leave it without choosing.
    void CloseDifficulty();
    void MORE_GAMES();
    void STEAM_LINK();
    void FULL_VERSION_LINK();

    // --- animation events of the transitions ---------------------------------------------
    void LoadScene(int SceneNumber);
    void quit();

    // Read by tests and tools.
    bool leaving() const { return leaving_; }
    int repairs() const { return repairs_; }

    static void bind(eng::TypeRegistry& r);

private:
    eng::Animator* animator() const;
    void showTimerLabels(int showTimer);
    void difficultyLabels(int difficulty);
    void openPage(const std::string& url, const char* what);
    void applySound(float v);
    void applyMusic(float v);

    bool leaving_ = false;  // a transition has started
    int repairs_ = 0;       // values the store repair changed when the menu was created
};

void bindMenu(eng::TypeRegistry& r);

}  // namespace game
