/*
 * Prepares the settings store and the menu's widgets in start, then lets buttons and sliders write
 * single settings back. The order in start matters: an unusable language is replaced, the store is
 * repaired, first-run defaults are written, and only then are values read for sliders, buses and
 * labels. Leaving goes through MenuAnim, which sets leaving_ and either raises an Animator bool or
 * calls LoadScene or quit directly; both clear leaving_ when they fail. The store, audio service
 * and host are looked up at each use and may be absent.
 */
#include "flow/menu/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/app_host.h"
#include "flow/levels.h"
#include "flow/menu/labels.h"
#include "flow/menu/language.h"
#include "flow/save_keys.h"
#include "flow/scene_loader.h"

namespace game {

namespace {

constexpr const char* kLoadHub = "LoadHub";
constexpr const char* kReset = "Reset";
constexpr const char* kQuitGame = "QuitGame";

// An unset reference is skipped, so a menu without some of these objects still works.
void show(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

// A volume as the sliders and buses take it: 0..1, full for anything that is not a number.
float saneVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }

// The slider's value without telling its handlers (they would store it back at once).
void showOnSlider(eng::Slider* s, float v) {
    if (!s) return;
    // Maps 0..1 onto the slider's own range: 0.3 on a slider from 0 to 10 gives 3.
    s->value = s->minValue + v * (s->maxValue - s->minValue);
    s->sync();
}

// The inverse of showOnSlider: 3 on a slider from 0 to 10 gives 0.3. An empty or reversed range
// uses the raw value, which avoids dividing by zero, and a missing slider counts as full volume.
float sliderVolume(const eng::Slider* s) {
    if (!s) return 1;
    const float span = s->maxValue - s->minValue;
    return saneVolume(span > 0 ? (s->value - s->minValue) / span : s->value);
}

}  // namespace

eng::Animator* MainMenu::animator() const { return object().get<eng::Animator>(); }

void MainMenu::start() {
    world().time().timeScale = 1;
    if (eng::Animator* a = animator()) {
        // Unscaled time keeps the transitions playing whatever the time scale is, so their clips
        // still reach the events that load or quit.
        a->updateMode = eng::UpdateMode::Unscaled;
        a->setEnabled(true);
    }
    eng::SettingsStore* store = world().context<eng::SettingsStore>();
    if (!store) {
        std::fprintf(stderr, "menu: no settings store; the menu shows its own defaults\n");
        return;
    }
    const AppHost* host = world().context<AppHost>();
    const std::string system = host ? host->systemLanguage() : std::string("en");

    // A stored language the game cannot use is chosen again, as on a first run, rather than
    // left to the repair's English.
    std::vector<std::string> notes;
    bool changed = false;
    // An absent language is an ordinary first run: it is left to writeFirstRunDefaults below and
    // not reported as a repair.
    if (store->has(keys::kLang) && storedLanguageOrNone(*store) < 0) {
        changed = true;
        store->setInt(keys::kLang, languageForSystem(system));
        notes.push_back("Save: \"Lang\" held no language of the game; chosen again from the system "
                        "language.");
        // Saved at once, unlike the first-run defaults further down.
        store->save();
    }
    // A damaged or hand-edited store: every value back in its range, each change reported.
    StoreRepair repair = repairStore(*store, LevelTable::of(world()));
    for (std::string& n : repair.lines) notes.push_back(std::move(n));
    changed |= repair.changed;
    // Zero when nothing changed, even if lines such as a kept star of an unknown level were
    // logged.
    repairs_ = changed ? static_cast<int>(notes.size()) : 0;
    for (const std::string& n : notes) std::fprintf(stderr, "menu: %s\n", n.c_str());
    // Told on screen only when something was put right: a kept star of an unknown level is
    // the same on every start and goes to the log alone.
    show(repairNotice, changed);

    // First run: language, volumes, hints and timer option; not saved here.
    const bool noDifficulty = writeFirstRunDefaults(*store, system);

    // The labels take the stored language as they start, right after this.

    const float sound = saneVolume(store->getFloat(keys::kSoundVolume));
    const float music = saneVolume(store->getFloat(keys::kMusicVolume));
    // Setting the sliders does not run their handlers, so the buses need their own calls after
    // this.
    showOnSlider(SoundSlider.get(), sound);
    showOnSlider(MusicSlider.get(), music);
    applySound(sound);
    applyMusic(music);

    // For any value but 1 both labels keep the state the scene gave them.
    if (store->getInt(keys::kGamepadIcons) == 1) {
        show(xboxText, false);
        show(ps4Text, true);
    }
    showTimerLabels(store->getInt(keys::kShowTimer));
    difficultyLabels(store->getInt(keys::kDifficulty));
    // With no difficulty stored the choice panel opens without its way back; ChangeDifficultyLevel
    // shows that button once a choice is made.
    if (noDifficulty) {
        show(DifficultyBackButton, false);
        show(DifficultyLevelChooseObj, true);
    }
}

// Any value but 1 counts as the other state, as in SwitchShowTimer, so one label is on and the
// other off.
void MainMenu::showTimerLabels(int showTimer) {
    show(aftFirstWinText, showTimer == 1);
    show(alwaysText, showTimer != 1);
}

// Any value but 0 reads as standard, so an odd number still shows one label.
void MainMenu::difficultyLabels(int difficulty) {
    show(TextEasy, difficulty == 0);
    show(TextStandart, difficulty != 0);
}

// --- transitions ----------------------------------------------------------------------------

void MainMenu::MenuAnim(int numb) {
    // An unknown number is dropped before leaving_ is set, so a wrongly wired button cannot lock
    // the menu.
    const char* param = numb == 0 ? kLoadHub : numb == 1 ? kReset : numb == 2 ? kQuitGame : nullptr;
    if (!param || leaving_) return;
    // Set before acting, because LoadScene and quit may run directly below and clear it on
    // failure; set afterwards, it would leave the menu locked.
    leaving_ = true;
    if (eng::Animator* a = animator(); a && a->hasParameter(param)) {
        a->setBool(param, true);
        return;
    }
    // A menu without the transitions' animation (bare test menus): act at once.
    if (numb == 0)
        LoadScene(kHubScene);
    else if (numb == 1)
        LoadScene(kMenuScene);
    else
        quit();
}

void MainMenu::LoadScene(int SceneNumber) {
    auto* loader = world().context<SceneLoader>();
    // On success leaving_ stays set, so later presses are ignored. A missing loader and a refused
    // scene both fall through to the recovery below.
    if (loader && loader->changeScene(SceneNumber)) return;
    std::fprintf(stderr, "menu: scene %d cannot be loaded\n", SceneNumber);
    leaving_ = false;
    // Lift the curtain again so the menu stays usable.
    if (eng::Animator* a = animator()) {
        // Both bools are cleared because this method does not know which transition called it;
        // quit clears its own.
        a->setBool(kLoadHub, false);
        a->setBool(kReset, false);
    }
}

void MainMenu::quit() {
    if (auto* host = world().context<AppHost>()) {
        // Once the host is asked, leaving_ stays set and no other transition can start.
        host->quit();
        return;
    }
    std::fprintf(stderr, "menu: nothing to quit to here\n");
    leaving_ = false;
    if (eng::Animator* a = animator()) a->setBool(kQuitGame, false);
}

// --- settings -------------------------------------------------------------------------------

void MainMenu::ResetSave() {
    // Tested before the store is touched: MenuAnim would refuse the reload anyway, but by then the
    // progress would be gone.
    if (leaving_) return;
    if (auto* store = world().context<eng::SettingsStore>()) resetKeepingSettings(*store);
    MenuAnim(1);
}

void MainMenu::ChangeLanguage(int numb) {
    // As in ResetSave, a press during a transition must not store a language whose reload would
    // never come.
    if (numb < 0 || numb >= kLanguages || leaving_) return;
    if (auto* store = world().context<eng::SettingsStore>()) {
        store->setInt(keys::kLang, numb);
        store->save();
    }
    // The labels translate as they start: the reload shows the menu afresh in the new language.
    MenuAnim(1);
}

void MainMenu::SwitchShowTimer() {
    auto* store = world().context<eng::SettingsStore>();
    if (!store) return;
    // 1 becomes 0 and anything else becomes 1, so a stray 7 turns into 1.
    const int next = store->getInt(keys::kShowTimer) == 1 ? 0 : 1;
    store->setInt(keys::kShowTimer, next);
    showTimerLabels(next);
    store->save();
}

// Without an audio service nothing is heard to change, but the slider handler still stores the
// volume.
void MainMenu::applySound(float v) {
    if (auto* audio = world().findService<eng::AudioService>())
        audio->device().setBusVolume(eng::AudioBus::Sound, v);
}

void MainMenu::applyMusic(float v) {
    if (auto* audio = world().findService<eng::AudioService>())
        audio->device().setBusVolume(eng::AudioBus::Music, v);
}

void MainMenu::SoundValueChange() {
    // The normalised volume is stored, not the slider's raw value, so start can map it onto a
    // slider of any range: 5 on 0 to 10 is stored as 0.5.
    const float v = sliderVolume(SoundSlider.get());
    applySound(v);
    if (auto* store = world().context<eng::SettingsStore>()) {
        store->setFloat(keys::kSoundVolume, v);
        store->save();
    }
}

// Works like SoundValueChange, with its own bus and key, so neither slider disturbs the other's
// volume.
void MainMenu::MusicValueChange() {
    const float v = sliderVolume(MusicSlider.get());
    applyMusic(v);
    if (auto* store = world().context<eng::SettingsStore>()) {
        store->setFloat(keys::kMusicVolume, v);
        store->save();
    }
}

// The clip plays through the source on the menu's own object; without one the call does nothing.
void MainMenu::SoundPlay(eng::SoundRef clip) {
    if (auto* src = object().get<eng::AudioSource>()) src->playOneShot(clip);
}

void MainMenu::ChangeDifficultyLevel(int numb) {
    if (numb != 0 && numb != 1) return;
    // Storing the key is also what lets CloseDifficulty shut the panel from now on.
    if (auto* store = world().context<eng::SettingsStore>()) store->setInt(keys::kDifficulty, numb);
    difficultyLabels(numb);
    // Chosen once: from now on the panel has its way back.
    show(DifficultyBackButton, true);
}

void MainMenu::CloseDifficulty() {
    auto* store = world().context<eng::SettingsStore>();
    // The key's presence is tested and not its value, because 0 is a valid choice. Without a store
    // the panel may close, since no choice could be recorded.
    if (store && !store->has(keys::kDifficulty)) return;
    show(DifficultyLevelChooseObj, false);
}

// --- outside pages --------------------------------------------------------------------------

void MainMenu::openPage(const std::string& url, const char* what) {
    // The address comes from a bound field, so its scheme is checked before the host gets it.
    if (!eng::isWebAddress(url)) {
        std::fprintf(stderr, "menu: the %s address \"%s\" is not an http or https page; not opened\n",
                     what, url.c_str());
        return;
    }
    auto* host = world().context<AppHost>();
    // A missing host and a host that refuses end in the same message.
    if (!host || !host->openUrl(url))
        std::fprintf(stderr, "menu: the %s page could not be opened\n", what);
}

void MainMenu::MORE_GAMES() { openPage(moreGamesPage, "maker's"); }
void MainMenu::STEAM_LINK() { openPage(desktopPage, "desktop edition's"); }
void MainMenu::FULL_VERSION_LINK() { openPage(fullVersionPage, "full edition's"); }

// --- binding --------------------------------------------------------------------------------

void MainMenu::bind(eng::TypeRegistry& r) {
    using M = MainMenu;
    // Scene data, clips and buttons reach members by these strings, so a renamed member should
    // keep its string here.
    r.add<M>("MainMenu")
        .field("SoundSlider", &M::SoundSlider)
        .field("MusicSlider", &M::MusicSlider)
        .field("aftFirstWinText", &M::aftFirstWinText)
        .field("alwaysText", &M::alwaysText)
        .field("xboxText", &M::xboxText)
        .field("ps4Text", &M::ps4Text)
        .field("DifficultyLevelChooseObj", &M::DifficultyLevelChooseObj)
        .field("DifficultyBackButton", &M::DifficultyBackButton)
        .field("TextEasy", &M::TextEasy)
        .field("TextStandart", &M::TextStandart)
        .field("cam", &M::cam)
        .field("AmbientSound_1", &M::AmbientSound_1)
        .field("repairNotice", &M::repairNotice)
        .field("moreGamesPage", &M::moreGamesPage)
        .field("desktopPage", &M::desktopPage)
        .field("fullVersionPage", &M::fullVersionPage)
        // Called by the transitions' clips.
        .handler("LoadScene", &M::LoadScene)
        .handler("quit", &M::quit)
        // Called by buttons and sliders.
        .method("MenuAnim", &M::MenuAnim)
        .method("ResetSave", &M::ResetSave)
        .method("ChangeLanguage", &M::ChangeLanguage)
        .method("SwitchShowTimer", &M::SwitchShowTimer)
        .method("SoundValueChange", &M::SoundValueChange)
        .method("MusicValueChange", &M::MusicValueChange)
        .method("SoundPlay", &M::SoundPlay)
        .method("ChangeDifficultyLevel", &M::ChangeDifficultyLevel)
        .method("CloseDifficulty", &M::CloseDifficulty)
        .method("MORE_GAMES", &M::MORE_GAMES)
        .method("STEAM_LINK", &M::STEAM_LINK)
        .method("FULL_VERSION_LINK", &M::FULL_VERSION_LINK);
}

// Registers the menu together with the label and gamepad-hint components, so one call covers all
// four types.
void bindMenu(eng::TypeRegistry& r) {
    MainMenu::bind(r);
    r.add<TranslateText>("TranslateText")
        .field("englishText", &TranslateText::englishText)
        .field("TurkishText", &TranslateText::TurkishText)
        .method("translate", &TranslateText::translate)
        .method("changeLang", &TranslateText::changeLang);
    r.add<LoadControlText>("LoadControlText")
        .field("buttonName", &LoadControlText::buttonName)
        .method("load", &LoadControlText::load);
    r.add<GamepadControlButtons>("GamepadControlButtons")
        .field("PS4_image", &GamepadControlButtons::PS4_image);
}

}  // namespace game
