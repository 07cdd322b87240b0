// The screen overlay: pause, teleport menu, transitions, pop-ups, shop prices, end panels.
#include "flow/canvas_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "flow/app_host.h"
#include "flow/level_script.h"
#include "flow/save_keys.h"
#include "flow/scene_loader.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {

eng::AudioSource* sourceOf(eng::Object* o) { return o ? o->get<eng::AudioSource>() : nullptr; }

// Pitch 0 holds a source still instead of stopping it, and unpausing puts it at exactly 1,
// whatever pitch it had before. With mute false the mute flag isn't touched in either direction.
// An object without an AudioSource is skipped.
void setPitchMute(eng::Object* o, bool paused, bool mute) {
    if (auto* src = sourceOf(o)) {
        src->setPitch(paused ? 0.0f : 1.0f);
        if (mute) src->setMute(paused);
    }
}

void show(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

// A stored volume, as the options show it: 0..1. Absent, of another type or not a number (a
// damaged or hand-edited store) reads as full volume, the main menu's first-run value, rather
// than as silence.
float storedVolume(const eng::SettingsStore* s, const char* key) {
    if (!s) return 1;
    const auto type = s->typeOf(key);
    float v = 1;
    if (type == eng::SettingType::Float)
        v = s->getFloat(key);
    else if (type == eng::SettingType::Int)
        v = static_cast<float>(s->getInt(key));
    // The finite test has to come before the clamp: std::clamp compares with <, and every
    // comparison with NaN is false, so NaN would pass straight through. After it, a stored 1.7
    // gives 1, -0.5 gives 0, and an Int 0 stays a real silence.
    if (!std::isfinite(v)) v = 1;
    return std::clamp(v, 0.0f, 1.0f);
}

// Same rule as storedVolume() for a live slider: null or non-finite reads as 1, the rest is
// clamped, so a slider at 1.4 yields 1.
float sliderVolume(const eng::Slider* s) {
    if (!s || !std::isfinite(s->value)) return 1;
    return std::clamp(s->value, 0.0f, 1.0f);
}

// The transition bools, in the order the overlay's state list tries them.
constexpr const char* kLoadLevel = "LoadLevel";
constexpr const char* kQuitToMenu = "QuitToMenu";
constexpr const char* kQuitGame = "QuitGame";
constexpr const char* kToWeaponShop = "ToWeaponShop";
constexpr const char* kToItemShop = "ToItemShop";
constexpr const char* kToLastPortal = "ToLastPortal";
constexpr const char* kEndCutScene = "EndCutScene";
// Cleared by the first step of STARS_CHECK().
constexpr const char* kEndLevel = "EndLevel";

}  // namespace

eng::Animator* CanvasScript::animator() const { return object().get<eng::Animator>(); }

// False without a hero controller, so a bare canvas never counts as a level. The answer depends on
// inHub and inTutorial, which HubOrLevel::created() writes and which must be in place by the time
// start() runs.
bool CanvasScript::levelScene() const { return HC && !HC->inHub && !HC->inTutorial; }

// The three references are resolved first because everything below, and most other methods, test
// them for null instead of looking them up again. The steps up to the difficulty labels apply to
// every scene; after that the hub fills its price rows and returns, while other scenes rearrange
// the pause panel.
void CanvasScript::start() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
    LS = lvlScript ? lvlScript->get<LevelScript>() : nullptr;
    if (eng::Animator* a = animator()) {
        a->updateMode = eng::UpdateMode::Unscaled;
        a->setEnabled(true);
    }
    eng::SettingsStore* store = world().context<eng::SettingsStore>();

    // Volumes: the sliders show what is stored, then the handlers apply and store it again.
    if (HS && HS->SoundSlider) HS->SoundSlider->value = storedVolume(store, keys::kSoundVolume);
    if (HS && HS->MusicSlider) HS->MusicSlider->value = storedVolume(store, keys::kMusicVolume);
    // Must follow the slider assignments above: each handler reads its slider and writes that
    // value back to the store, so calling it earlier would overwrite the player's stored volume
    // with the slider's placed value.
    SoundValueChange();
    MusicValueChange();

    // The show-timer option. Anything but 1 reads as the default 0; a value the toggle cannot
    // handle (a damaged store) is put back to 0 so the option keeps working. Committed by the
    // next save.
    int showTimer = 0;
    if (store) {
        // The type is tested before the value, so only an Int 1 turns the option on.
        showTimer = store->typeOf(keys::kShowTimer) == eng::SettingType::Int &&
                            store->getInt(keys::kShowTimer) == 1
                        ? 1
                        : 0;
        // Writes only when something differs. A stored Int 7 reads as 0 here, 7 != 0, so 0 is
        // written; a stored Int 1 matches and is left alone; an absent key or another type gets a
        // proper Int.
        if (!store->has(keys::kShowTimer) || store->getInt(keys::kShowTimer) != showTimer ||
            store->typeOf(keys::kShowTimer) != eng::SettingType::Int)
            store->setInt(keys::kShowTimer, showTimer);
    }
    showTimerLabels(showTimer);

    // A difficulty that reads 0 swaps the labels to the easy one; any other value leaves both as
    // the scene placed them.
    if (store && store->getInt(keys::kDifficulty) == 0) {
        show(TextEasy, true);
        show(TextStandart, false);
    }

    if (HC && HC->inHub) {
        // The "too expensive" colour is taken from the first weapon stand's price text as the
        // scene placed it. This has to happen before WEAP_GOLD_UPD() recolours that same text, or
        // the placed colour would be lost. If the stand or its text is missing, the default of
        // WeaponColorRed stays. Both rows use the result.
        if (!WeaponStands.empty() && WeaponStands[0])
            if (auto* st = WeaponStands[0]->get<PricedStand>())
                if (eng::Text* t = st->standPriceText()) WeaponColorRed = t->color;
        WEAP_GOLD_UPD();
        return;
    }
    // The level layout of the pause panel (the training ground has it too): restart and
    // leave-the-level instead of the hub's back-to-menu.
    show(restartButton, true);
    show(quitToMenuButton, false);
    show(exitLevelButton, true);
    // Moves a widget to a height given as "up is positive" and keeps its size. A widget with no
    // explicit size gets (0, 0).
    auto place = [](const eng::ObjectRef& o, float y) {
        if (auto* r = o ? o->get<eng::Rect>() : nullptr) {
            const eng::Vec2 size = r->size.value_or(eng::Vec2(0, 0));
            r->setPosSize(eng::Vec2(0, -y), size);  // widget y grows downward
        }
    };
    // Five buttons spaced 100 apart around the centre: 200 becomes y -200, the top one, and -200
    // becomes y 200, the bottom one.
    place(continueButton, 200);
    place(restartButton, 100);
    place(optionsButton, 0);
    place(exitLevelButton, -100);
    place(QuitGameButton, -200);
    // The counterpart of place(): changes the size and keeps the position, with (0, 0) when none
    // was set.
    auto resize = [](const eng::ObjectRef& o, eng::Vec2 size) {
        if (auto* r = o ? o->get<eng::Rect>() : nullptr)
            r->setPosSize(r->pos.value_or(eng::Vec2(0, 0)), size);
    };
    resize(frameBack, {550, 642});
    resize(frame, {593, 685});
}

// Called by start() and by each switch of the option. The two labels change in every scene, but
// Timer and Quest are touched in levels alone. With option 1 and FirstWin false both are hidden;
// with option 0, or once FirstWin is true, both are shown.
void CanvasScript::showTimerLabels(int showTimer) {
    show(aftFirstWinText, showTimer == 1);
    show(alwaysText, showTimer != 1);
    if (!levelScene()) return;
    // After-first-win: hidden here; the level shows them again while its first star is held.
    const bool on = showTimer != 1 || FirstWin;
    show(Timer, on);
    show(Quest, on);
}

// --- sounds and volumes ---------------------------------------------------------------------

void CanvasScript::SoundPlay(eng::SoundRef clip) {
    if (auto* src = object().get<eng::AudioSource>()) src->playOneShot(clip);
}

void CanvasScript::click() {
    if (HS) SoundPlay(HS->buttonClick);
}

// The slider wins when there is one, otherwise the stored value is used. The cleaned value is
// written back as a Float, so an Int or out-of-range entry is normalised on the first call.
// Without a store the bus volume is still set; it just isn't remembered. Each call saves,
// including the one from start().
void CanvasScript::SoundValueChange() {
    eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const float v = HS && HS->SoundSlider ? sliderVolume(HS->SoundSlider.get())
                                          : storedVolume(store, keys::kSoundVolume);
    // The setting drives the sound bus: every effect source follows it (none is scaled twice).
    if (auto* audio = world().findService<eng::AudioService>())
        audio->device().setBusVolume(eng::AudioBus::Sound, v);
    if (store) {
        store->setFloat(keys::kSoundVolume, v);
        store->save();
    }
}

// Same path as SoundValueChange(), on the music slider, key and bus.
void CanvasScript::MusicValueChange() {
    eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const float v = HS && HS->MusicSlider ? sliderVolume(HS->MusicSlider.get())
                                          : storedVolume(store, keys::kMusicVolume);
    if (auto* audio = world().findService<eng::AudioService>())
        audio->device().setBusVolume(eng::AudioBus::Music, v);
    if (store) {
        store->setFloat(keys::kMusicVolume, v);
        store->save();
    }
}

// The option lives in the store alone, so without one there is nothing to switch. 1 becomes 0 and
// anything else becomes 1; the labels are redrawn from the new value, not read back.
void CanvasScript::SwitchShowTimer() {
    eng::SettingsStore* store = world().context<eng::SettingsStore>();
    if (!store) return;
    const int next = store->getInt(keys::kShowTimer) == 1 ? 0 : 1;
    store->setInt(keys::kShowTimer, next);
    showTimerLabels(next);
    store->save();
}

// --- pause and teleport menu ----------------------------------------------------------------

void CanvasScript::freeze(bool paused, bool mute) {
    // Precondition: HC is set, which both callers check first. Hero, ambience and camera sources
    // are held, but not the canvas's own source, the one click() plays through. Pause() also mutes
    // the held sources; TELEPORT() passes mute false and only stops their pitch.
    setPitchMute(&HC->object(), paused, mute);
    setPitchMute(HC->AmbientSound_1.get(), paused, mute);
    setPitchMute(HC->cam.get(), paused, mute);
    world().time().timeScale = paused ? 0.0f : 1.0f;
}

void CanvasScript::Pause() {
    // These conditions block closing as well as opening. leaving_ keeps the panel from being
    // toggled while a transition out of the scene is running.
    if (!HC || !HS || HC->Victored || HS->MessageOpen || leaving_) return;
    const bool open = !pause;
    // Opening either panel takes ControlOn away, and both need it to open, so the pause panel and
    // the teleport menu can't be open together. Closing is exempt from the test, since control is
    // off at that moment by design.
    if (open && !HC->ControlOn) return;
    HC->ControlOn = !open;
    show(pauseObj, open);
    click();
    pause = open;
    freeze(open, true);
}

// The same toggle as Pause() for the teleport menu. Because it flips the state, code that only
// wants the menu closed must check `teleport` first, as MenuAnim() does.
void CanvasScript::TELEPORT() {
    if (!HC || leaving_) return;
    if (!teleport && !HC->ControlOn) return;
    const bool open = !teleport;
    HC->ControlOn = !open;
    show(teleportObj, open);
    click();
    teleport = open;
    freeze(open, false);
}

// --- transitions ------------------------------------------------------------------------------

void CanvasScript::MenuAnim(int numb) {
    // Saved before the switch, so the stats are written even if the request is then turned down,
    // as case 5 can do.
    if (HS) HS->saveStats();
    switch (numb) {
        case 0: startTransition(kLoadLevel); break;
        case 1: startTransition(kQuitToMenu); break;
        case 2: startTransition(kQuitGame); break;
        case 6: startTransition(kEndCutScene); break;
        case 3:
        case 4:
        case 5: {
            if (numb == 5) {
                // Checked before the menu is closed: with no portal stored the request ends here
                // and the menu stays open for another choice.
                const eng::SettingsStore* store = world().context<eng::SettingsStore>();
                if (!store || !store->has(keys::kLastPortal)) return;  // no portal entered yet
            }
            if (teleport) TELEPORT();  // close the menu; never open it from here
            // Has to come after the menu closes, because closing it sets ControlOn back to true.
            // Control then stays off during the transition until TeleportStop() returns it.
            if (HC) {
                HC->TELEPORT();
                HC->ControlOn = false;
            }
            startTransition(numb == 3 ? kToWeaponShop : numb == 4 ? kToItemShop : kToLastPortal);
            break;
        }
        default: break;
    }
}

void CanvasScript::startTransition(const char* param) {
    // string_view makes the comparisons below go by content; comparing the raw pointers would
    // depend on where the caller's string is stored.
    const std::string_view p = param;
    // Only transitions that leave the scene set the flag. The shop and portal teleports end in the
    // same scene, so Pause() and TELEPORT() must keep working after them. LoadScene() and quit()
    // reset it when they fail.
    if (p == kLoadLevel || p == kQuitToMenu || p == kQuitGame || p == kEndCutScene)
        leaving_ = true;
    // The parameter itself is tested, not just the Animator, so a canvas whose Animator lacks this
    // bool also takes the direct path below instead of waiting for events.
    if (eng::Animator* a = animator(); a && a->hasParameter(param)) {
        a->setBool(param, true);
        return;
    }
    // A canvas without the transitions' animation (bare test canvases): act at once.
    if (p == kLoadLevel) {
        LoadingLevel();
    } else if (p == kQuitToMenu) {
        LoadScene(kMenuScene);
    } else if (p == kQuitGame) {
        quit();
    } else if (p == kToWeaponShop || p == kToItemShop || p == kToLastPortal) {
        // The direct path moves the hero first and hands control back last, through
        // TeleportStop(), since MenuAnim() has switched control off.
        if (p == kToWeaponShop) ToWeapShop();
        else if (p == kToItemShop) ToItemShop();
        else ToLastPortalShop();
        TeleportStop();
    } else {
        // The end cut-scene has no direct action to fall back on. The flag is taken back so that
        // the pause panel and teleport menu aren't locked for good.
        std::fprintf(stderr, "overlay: no animation for '%s' on this canvas\n", param);
        leaving_ = false;
    }
}

// Does nothing when the Animator or the parameter is missing, so handlers can call it on a bare
// canvas too.
void CanvasScript::clearBool(const char* param) {
    if (eng::Animator* a = animator(); a && a->hasParameter(param)) a->setBool(param, false);
}

// On success it returns at once and leaves leaving_ set, so no panel can open while the scene
// changes. The rest of the method undoes the transition after a failure.
void CanvasScript::LoadScene(int SceneNumber) {
    SceneLoader* loader = world().context<SceneLoader>();
    if (loader && loader->changeScene(SceneNumber)) return;
    // Nothing to load: the curtain lifts again and the player stays where he was, instead of
    // sitting behind a transition that never ends.
    std::fprintf(stderr, "overlay: scene %d cannot be loaded (%s); staying in this scene\n",
                 SceneNumber, loader ? "not in the scene table" : "no scene loader");
    for (const char* p : {kLoadLevel, kQuitToMenu, kEndCutScene}) clearBool(p);
    leaving_ = false;
    // Control is given back only if nothing else is holding it. After a failed restart from the
    // pause panel, `pause` is still true, so control stays off and closing the panel restores it.
    // Once the level is won it isn't returned at all.
    if (HC && !HC->Victored && !pause && !teleport) {
        HC->ControlOn = true;
        // TutorialEnd, for one, puts the hero into his teleport state along with the load request;
        // if he is in it when the load fails, he has to be brought out again.
        if (HC->teleport) HC->TELEPORT_OFF();
    }
}

// Loads whatever loadingLevel holds at this moment: in a level the scene's own number from
// HubOrLevel::created(), unless SetLoadingLevel() or TutorialEnd has replaced it.
void CanvasScript::LoadingLevel() { LoadScene(loadingLevel); }

void CanvasScript::quit() {
    if (AppHost* host = world().context<AppHost>()) {
        host->quit();
        return;
    }
    // Same recovery as in LoadScene(): without clearing the bool and the flag the overlay would
    // stay in a quit that never happens.
    std::fprintf(stderr, "overlay: no host to quit through\n");
    clearBool(kQuitGame);
    leaving_ = false;
}

// With keepY the hero keeps his height and lands at depth 0: from (10, 2, 0) to a target of (40,
// 7, 3) he ends at (40, 2, 0). Without it he takes the target as it is.
void CanvasScript::teleportHeroTo(const eng::Vec3& target, bool keepY) {
    if (!HC) return;
    eng::Object& h = HC->object();
    const eng::Vec3 now = h.position();
    const eng::Vec3 p = keepY ? eng::Vec3(target.x, now.y, 0) : target;
    h.setPosition(p);
    // The body is moved along with the object so that physics continues from the new place and not
    // from the old one.
    if (eng::Rigidbody2D* rb = HC->body()) rb->teleport({p.x, p.y});
    // Read after the move, so the camera gets the hero's new centre. Both the follow object and
    // the camera parent are placed there directly, which avoids a long pan across the scene; the
    // parent keeps its own z, as that is the camera's distance.
    const eng::Vec3 c = HC->CenterHero ? HC->CenterHero->position() : p;
    if (HC->camFollowObject) HC->camFollowObject->setPosition(c);
    if (HC->camParent)
        HC->camParent->setPosition(eng::Vec3(c.x, c.y, HC->camParent->position().z));
}

// Ends the hero's teleport state, moves him, then clears the bool and saves. With no shop position
// set he stays where he is, but the bool is still cleared, so the request ends either way. Control
// comes back separately, in TeleportStop().
void CanvasScript::ToWeapShop() {
    if (HC) HC->TELEPORT_OFF();
    if (weaponShopPos) teleportHeroTo(weaponShopPos->position(), true);
    clearBool(kToWeaponShop);
    if (HS) HS->saveStats();
}

void CanvasScript::ToItemShop() {
    if (HC) HC->TELEPORT_OFF();
    if (itemShopPos) teleportHeroTo(itemShopPos->position(), true);
    clearBool(kToItemShop);
    if (HS) HS->saveStats();
}

// Finds the portal whose level name equals the stored one and puts the hero at its full position,
// height included. If several portals share the name, the last in the list wins. An empty name
// matches nothing, and without a match the hero isn't moved, though the transition is still
// finished.
void CanvasScript::ToLastPortalShop() {
    if (HC) HC->TELEPORT_OFF();
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const std::string last = store ? store->getString(keys::kLastPortal) : std::string();
    eng::Object* found = nullptr;
    for (const eng::ObjectRef& p : portals)
        if (p)
            if (auto* np = p->get<NamedPortal>(); np && !last.empty() && np->portalLevelName() == last)
                found = p.get();
    if (found) teleportHeroTo(found->position(), false);
    clearBool(kToLastPortal);
    if (HS) HS->saveStats();
}

void CanvasScript::TeleportStop() {
    if (HC) HC->ControlOn = true;
}

// --- end of a level -----------------------------------------------------------------------------

void CanvasScript::revealStar(int k) {
    // Any k other than 1 to 3 falls through to star 4, here and in the button choice below, so
    // callers must stay within 1 to 4.
    const int reward = k == 1 ? goldStar_1 : k == 2 ? goldStar_2 : k == 3 ? goldStar_3 : goldStar_4;
    if (LS && HS) LS->awardStar(k, reward, *HS);
    const eng::CRef<eng::Button>* button = nullptr;
    if (LS)
        button = k == 1   ? &LS->Star_1_Button
                 : k == 2 ? &LS->Star_2_Button
                 : k == 3 ? &LS->Star_3_Button
                          : &LS->Star_4_Button;
    if (button && *button) (*button)->interactable = true;
    if (HC) SoundPlay(HC->QuestCompleteSound);
}

// Each call reveals at most one star and passes over unearned ones. With stars 1 and 3 earned:
// call 1 reveals star 1 (step 1), call 2 passes star 2 and reveals star 3 (step 3), call 3 passes
// star 4, enables the buttons and ends at step 5. Further calls change nothing and only save.
void CanvasScript::STARS_CHECK() {
    const bool s1 = LS && LS->star_1;
    // Without a win nothing else is shown: a lost level has no award.
    const bool s2 = s1 && LS->star_2, s3 = s1 && LS->star_3, s4 = s1 && LS->star_4;
    bool shown = false;
    if (currentStarCheck == 0) {
        if (s1) revealStar(1);
        // Cleared on the first step whether or not the level was won.
        clearBool(kEndLevel);
        currentStarCheck = 1;
    } else {
        if (currentStarCheck == 1) {
            if (s2) {
                revealStar(2);
                shown = true;
            }
            currentStarCheck = 2;
        }
        // `shown` stops the chain after a reveal; the checks run in sequence so that an unearned
        // star falls through to the next one within the same call.
        if (!shown && currentStarCheck == 2) {
            if (s3) {
                revealStar(3);
                shown = true;
            }
            currentStarCheck = 3;
        }
        if (!shown && currentStarCheck == 3) {
            if (s4) {
                revealStar(4);
                shown = true;
            }
            currentStarCheck = 4;
        }
        if (!shown && currentStarCheck == 4) {
            for (auto* b : {&EndLevelButton_1, &EndLevelButton_2, &EndLevelButton_3,
                            &EndLevelButton_4})
                if (*b) (*b)->interactable = true;
            currentStarCheck = 5;
            // The panel opened with nothing to focus; now its chosen button takes the keys.
            if (auto* ui = world().findService<eng::UiSystem>())
                if (eng::FocusScope* scope = ui->activeScope();
                    scope && scope->firstSelected && EndLevel &&
                    scope->object().isDescendantOf(EndLevel.get()))
                    ui->setFocus(scope->firstSelected.get());
        }
    }
    // Runs on every step, so a star paid in this call is committed before the next one is
    // revealed.
    if (auto* store = world().context<eng::SettingsStore>()) store->save();
}

// --- pop-ups and prices -------------------------------------------------------------------------

eng::Object* CanvasScript::popUp(const eng::ObjectRef& tmpl, eng::Object* anchor, bool underPause) {
    // Without a template or an anchor no copy is made and null is returned. The callers below
    // ignore the result and play their sound regardless.
    if (!tmpl || !anchor) return nullptr;
    eng::Object& copy = world().instantiate(*tmpl, tmpl->position(), eng::Quat(1, 0, 0, 0),
                                            anchor->parent());
    const eng::Vec3 a = anchor->position();
    copy.setPosition(eng::Vec3(a.x, a.y, 0));
    if (underPause && pauseObj && pauseObj->parent()) copy.setParent(pauseObj->parent(), true);
    return &copy;
}

void CanvasScript::StaminaLow() {
    popUp(staminaLowObj, staminaLowSpawnParent.get(), false);
    if (HC) HC->SoundPlay(staminaLowSound);
}

void CanvasScript::HealthDead() {
    popUp(healthDeathObj, healthDeathSpawnParent.get(), false);
    if (HC) HC->SoundPlay(HC->BalanceBreakSound);
}

// The range check comes first, so a wrong slot gives neither pop-up nor sound. Slot 2, for
// example, places the copy at item_2_CanvasIcon.
void CanvasScript::ITEM_EMPTY(int itemNumb) {
    if (itemNumb < 1 || itemNumb > 3 || !HS) return;
    const eng::ObjectRef& icon = itemNumb == 1   ? HS->item_1_CanvasIcon
                                 : itemNumb == 2 ? HS->item_2_CanvasIcon
                                                 : HS->item_3_CanvasIcon;
    popUp(itemEmptyObj, icon.get(), true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

void CanvasScript::PARRY_CD() {
    eng::Object* icon = HS && HS->WeaponSkill_CDIcon ? &HS->WeaponSkill_CDIcon->object() : nullptr;
    popUp(itemEmptyObj, icon, true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

void CanvasScript::NOT_GOLD() {
    eng::Object* anchor = HS && HS->goldText ? &HS->goldText->object() : nullptr;
    popUp(notGoldObj, anchor, true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

void CanvasScript::NOT_STAR() {
    eng::Object* anchor = HS && HS->starsText ? &HS->starsText->object() : nullptr;
    popUp(notGoldObj, anchor, true);
    if (HC) HC->SoundPlay(itemEmptySound);
}

// Rewrites the prices of both rows and colours them by the current gold. With 100 gold, a first
// price of 100 counts as affordable and 101 does not. An empty row, or one whose first stand is
// missing, has nothing to compare and gets the red colour. Without HS, gold counts as 0.
void CanvasScript::WEAP_GOLD_UPD() {
    const int gold = HS ? HS->gold : 0;
    // One comparison colours a whole row: the row's first price decides.
    auto row = [&](const std::vector<eng::ObjectRef>& stands) {
        const PricedStand* first = !stands.empty() && stands[0] ? stands[0]->get<PricedStand>()
                                                                : nullptr;
        const bool affordable = first && gold >= first->standPrice();
        for (size_t i = 0; i < stands.size() && i < 5; ++i) {
            const PricedStand* st = stands[i] ? stands[i]->get<PricedStand>() : nullptr;
            eng::Text* t = st ? st->standPriceText() : nullptr;
            // A stand without a price text is skipped; the others in the row are still updated.
            if (!t) continue;
            t->setText(std::to_string(st->standPrice()));
            t->color = affordable ? WeaponColor : WeaponColorRed;
        }
    };
    row(WeaponStands);
    row(ItemStands);
}

// --- binding ------------------------------------------------------------------------------------

void CanvasScript::bind(eng::TypeRegistry& r) {
    using C = CanvasScript;
    // The strings are what lookups by name go through, and they are independent of the C++ names:
    // a member can be renamed as long as its string stays. WeaponColorRed isn't registered, since
    // start() reads it from a stand.
    r.add<C>("CanvasScript")
        .field("hero", &C::hero)
        .field("pauseObj", &C::pauseObj)
        .field("pause", &C::pause)
        .field("continueButton", &C::continueButton)
        .field("restartButton", &C::restartButton)
        .field("optionsButton", &C::optionsButton)
        .field("quitToMenuButton", &C::quitToMenuButton)
        .field("exitLevelButton", &C::exitLevelButton)
        .field("QuitGameButton", &C::QuitGameButton)
        .field("frameBack", &C::frameBack)
        .field("frame", &C::frame)
        .field("aftFirstWinText", &C::aftFirstWinText)
        .field("alwaysText", &C::alwaysText)
        .field("TextEasy", &C::TextEasy)
        .field("TextStandart", &C::TextStandart)
        .field("teleportObj", &C::teleportObj)
        .field("teleport", &C::teleport)
        .field("weaponShopPos", &C::weaponShopPos)
        .field("itemShopPos", &C::itemShopPos)
        .field("portals", &C::portals)
        .field("WeaponStands", &C::WeaponStands)
        .field("ItemStands", &C::ItemStands)
        .field("WeaponColor", &C::WeaponColor)
        .field("staminaLowObj", &C::staminaLowObj)
        .field("staminaLowSpawnParent", &C::staminaLowSpawnParent)
        .field("staminaLowSound", &C::staminaLowSound)
        .field("healthDeathObj", &C::healthDeathObj)
        .field("healthDeathSpawnParent", &C::healthDeathSpawnParent)
        .field("itemEmptyObj", &C::itemEmptyObj)
        .field("itemEmptySound", &C::itemEmptySound)
        .field("notGoldObj", &C::notGoldObj)
        .field("balanceBreakObj", &C::balanceBreakObj)
        .field("Timer", &C::Timer)
        .field("Quest", &C::Quest)
        .field("FirstWin", &C::FirstWin)
        .field("loadingLevel", &C::loadingLevel)
        .field("EndLevel", &C::EndLevel)
        .field("LoseLevel", &C::LoseLevel)
        .field("lvlScript", &C::lvlScript)
        .field("goldStar_1", &C::goldStar_1)
        .field("goldStar_2", &C::goldStar_2)
        .field("goldStar_3", &C::goldStar_3)
        .field("goldStar_4", &C::goldStar_4)
        .field("EndLevelButton_1", &C::EndLevelButton_1)
        .field("EndLevelButton_2", &C::EndLevelButton_2)
        .field("EndLevelButton_3", &C::EndLevelButton_3)
        .field("EndLevelButton_4", &C::EndLevelButton_4)
        // Buttons and other components call these; the transitions' clips call the handlers.
        .method("Pause", &C::Pause)
        .method("TELEPORT", &C::TELEPORT)
        .method("SwitchShowTimer", &C::SwitchShowTimer)
        .method("SoundValueChange", &C::SoundValueChange)
        .method("MusicValueChange", &C::MusicValueChange)
        .method("MenuAnim", &C::MenuAnim)
        .method("SetLoadingLevel", &C::SetLoadingLevel)
        .handler("LoadScene", &C::LoadScene)
        .handler("LoadingLevel", &C::LoadingLevel)
        .handler("quit", &C::quit)
        .handler("ToWeapShop", &C::ToWeapShop)
        .handler("ToItemShop", &C::ToItemShop)
        .handler("ToLastPortalShop", &C::ToLastPortalShop)
        .handler("TeleportStop", &C::TeleportStop)
        .handler("STARS_CHECK", &C::STARS_CHECK)
        .method("StaminaLow", &C::StaminaLow)
        .method("HealthDead", &C::HealthDead)
        .method("ITEM_EMPTY", &C::ITEM_EMPTY)
        .method("PARRY_CD", &C::PARRY_CD)
        .method("NOT_GOLD", &C::NOT_GOLD)
        .method("NOT_STAR", &C::NOT_STAR)
        .method("WEAP_GOLD_UPD", &C::WEAP_GOLD_UPD)
        .handler("SoundPlay", &C::SoundPlay);
}

}  // namespace game
