/*
 * Marks what kind of scene is running, ends the tutorial and drives the closing cut-scene.
 * HubOrLevel writes the scene's kind into the hero controller in created(), ahead of the overlay's
 * start(), which depends on it, and gives a level's overlay its own number as the default load
 * target. TutorialEnd changes that target to the hub and asks the overlay for the load transition.
 * EndCutSceneScript works without the overlay: it sets time and volumes itself and goes to the
 * menu through the scene loader.
 */
#include "flow/level_flow.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "flow/canvas_script.h"
#include "flow/save_keys.h"
#include "flow/scene_loader.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {

// Null at any missing link: no controller, no canvas, or no CanvasScript on it.
CanvasScript* canvasOf(HeroController* hc) {
    return hc && hc->canvas ? hc->canvas->get<CanvasScript>() : nullptr;
}

eng::AudioSource* sourceOf(const eng::ObjectRef& o) {
    return o ? o->get<eng::AudioSource>() : nullptr;
}

}  // namespace

// --- HubOrLevel ----------------------------------------------------------------------------

void HubOrLevel::created() {
    HeroController* hc = hero ? hero->get<HeroController>() : nullptr;
    if (!hc) return;
    // The hub sets no default load target, so loadingLevel keeps its value until something picks a
    // level.
    if (itsHub) {
        hc->inHub = true;
    } else if (CanvasScript* c = canvasOf(hc)) {
        c->loadingLevel = sceneNumber;  // a load with no other target restarts this scene
    }
    if (itsTutorial) hc->inTutorial = true;
}

std::optional<eng::ReverbPreset> HubOrLevel::reverbFor(int n) {
    // Scenes not listed return nullopt, and start() then leaves the device's reverb as it is.
    switch (n) {
    case 3: case 9: case 13: return eng::ReverbPreset::StoneCorridor;
    case 4: case 7: case 16: case 17: return eng::ReverbPreset::Forest;
    case 10: return eng::ReverbPreset::ConcertHall;
    default: return std::nullopt;
    }
}

void HubOrLevel::start() {
    if (auto preset = reverbFor(sceneNumber))
        if (auto* audio = world().findService<eng::AudioService>()) audio->device().setReverb(*preset);
    // The gold, stars and teleport bars belong to the hub; the training ground hides them too,
    // since only itsHub is tested.
    if (!itsHub)
        for (const eng::ObjectRef* bar : {&GoldBar, &StarsBar, &teleportBar})
            if (*bar) (*bar)->setActive(false);
}

// --- TutorialEnd ---------------------------------------------------------------------------

void TutorialEnd::onTriggerEnter(eng::Collider& other) {
    if (o || !other.object().compareTag("Hero")) return;
    eng::Object& heroObj = other.object();
    // The hero's hurtbox or sensors may touch first: the controller sits on the hero's root.
    eng::Object* root = &heroObj;
    while (root->parent() && !root->get<HeroController>()) root = root->parent();
    HeroController* hc = root->get<HeroController>();
    if (!hc) return;
    // Latched only once a controller is found, so a touch that leads to none doesn't use up the
    // trigger, while the hero's further colliders can't start a second transition.
    o = true;
    if (CanvasScript* c = canvasOf(hc)) {
        // The target must be set before MenuAnim(0): a canvas without the animation loads at once,
        // inside that call.
        c->loadingLevel = HubOrLevel::kHubScene;
        c->MenuAnim(0);
    }
    hc->TELEPORT();
    if (auto* hs = root->get<HeroStats>()) hs->saveStats();
}

// --- EndCutSceneScript ---------------------------------------------------------------------

void EndCutSceneScript::start() {
    // The time scale may still be 0 from a paused scene, which would hold the walk and the clips.
    world().time().timeScale = 1;
    // The stored volumes drive the two buses, as in every scene with the hero: the ambience plays
    // on the sound bus and the music on the music bus, each at its own placed volume.
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    if (auto* audio = world().findService<eng::AudioService>(); audio && store)
        applyStoredVolumes(audio->device(), *store);
}

void EndCutSceneScript::fixedUpdate() {
    if (!walk) return;
    // Moves along the object's own right, so its rotation sets the direction. At speed 2 and a
    // fixed step of 0.02 s that is 0.04 units per step.
    object().setPosition(object().position() +
                         object().right() * (speed * world().time().fixedDeltaTime));
}

void EndCutSceneScript::SoundPlay(eng::SoundRef clip) {
    if (auto* a = sourceOf(ambientSound_1)) a->playOneShot(clip);
}

void EndCutSceneScript::TO_MENU() {
    if (SceneLoader* loader = world().context<SceneLoader>()) loader->changeScene(CanvasScript::kMenuScene);
}

// --- binding -------------------------------------------------------------------------------

void bindLevelFlow(eng::TypeRegistry& r) {
    r.add<HubOrLevel>("HubOrLevel")
        .field("hero", &HubOrLevel::hero)
        .field("itsHub", &HubOrLevel::itsHub)
        .field("itsTutorial", &HubOrLevel::itsTutorial)
        .field("sceneNumber", &HubOrLevel::sceneNumber)
        .field("GoldBar", &HubOrLevel::GoldBar)
        .field("StarsBar", &HubOrLevel::StarsBar)
        .field("teleportBar", &HubOrLevel::teleportBar);
    r.add<TutorialEnd>("TutorialEnd");
    r.add<EndCutSceneScript>("EndCutSceneScript")
        .field("ambientSound_1", &EndCutSceneScript::ambientSound_1)
        .field("music", &EndCutSceneScript::music)
        .field("speed", &EndCutSceneScript::speed)
        .handler("WALK_OFF", &EndCutSceneScript::WALK_OFF)
        .handler("SoundPlay", &EndCutSceneScript::SoundPlay)
        .handler("TO_MENU", &EndCutSceneScript::TO_MENU);
}

}  // namespace game
