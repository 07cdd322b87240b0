/*
 * Holds the game's running state: the type registry, content library, audio, settings store and
 * the current world with its loader. Loading a scene replaces the world and loader, while the
 * other parts live on and are handed to the next world as services or contexts. Each tick latches
 * input, steps the world, and only then carries out a pending scene change. Drawing reads the
 * current world, so a scene must be loaded before tick() or draw().
 */
#include "app/session.h"

#include "app/bindings.h"
#include "engine/content/content_error.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "flow/menu/language.h"
#include "flow/save_keys.h"

namespace app {

// Without a data folder the settings live in memory only, so the caller gets a usable store either
// way.
eng::SettingsLoadResult openPlayerStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {eng::SettingsStore::inMemory(), {}, false, {}};
    return eng::SettingsStore::open(dataDir / "settings.txt");
}

Session::Session(const SessionConfig& cfg) : host_(cfg.host), seed_(cfg.seed) {
    bindAll(types_);
    library_ = std::make_unique<eng::ContentLibrary>(cfg.contentRoots, types_);
    if (cfg.audio) {
        audio_ = cfg.audio;
    } else {
        ownedAudio_ = std::make_unique<eng::NullAudioDevice>();
        audio_ = ownedAudio_.get();
    }
    if (cfg.store) {
        store_ = cfg.store;
    } else {
        ownedStore_.emplace(eng::SettingsStore::inMemory());
        store_ = &*ownedStore_;
    }
    notices_ = std::make_unique<game::StoreNotices>(*store_);
}

// The world goes first, while the audio, library and store its services and contexts point to
// still exist.
Session::~Session() { dropWorld(); }

// The loader refers to its world: it goes first.
void Session::dropWorld() {
    loader_.reset();
    world_.reset();
}

void Session::makeWorld() {
    dropWorld();
    // The seed stays the same for each new world until it is reseeded.
    world_ = std::make_unique<eng::World>(eng::WorldConfig{seed_, &types_});
    world_->addService<eng::PhysicsWorld>();
    world_->addService<eng::AudioService>(*audio_, library_->assets());
    world_->addService<eng::AnimationSystem>();
    world_->addService<eng::RenderSystem>();
    world_->addService<eng::UiSystem>(*world_, &library_->assets());
    world_->setContext(store_);
    world_->setContext(notices_.get());
    world_->setContext(this);
    // The session is registered a second time under its interface, so code can ask for a scene
    // loader without knowing Session.
    world_->setContext<game::SceneLoader>(this);
    if (host_) world_->setContext<game::AppHost>(host_);
    loader_ = std::make_unique<eng::ContentLoader>(*world_, *library_);
}

void Session::loadScene(int index) {
    // Checked before anything is torn down, so a bad index leaves the current scene running.
    if (!library_->sceneBuilt(index))
        throw eng::ContentError("scenes.yaml", 0, "scene " + std::to_string(index) + " is not built");
    const std::string logical = library_->scenePath(index);
    // Restarting the same scene skips this, as does leaving one loaded by name, whose index is -1.
    if (leaveScene_ && sceneIndex_ >= 0 && index != sceneIndex_) {
        dropWorld();  // the old scene's world, then what only it needed
        leaveScene_();
    }
    loadScene(logical);
    // Set last because the overload by name resets it to -1; if loading throws, it stays -1.
    sceneIndex_ = index;
}

void Session::loadScene(const std::string& logical) {
    makeWorld();
    sceneIndex_ = -1;
    loader_->loadScene(logical);
    applySceneSettings(logical);
    // Runs after the settings are applied, since the callback may release the parsed content they
    // are read from.
    if (sceneBuilt_) sceneBuilt_();
}

void Session::releaseParsedContent() {
    // A YAML node shares ownership of its document's memory, so the loader lets go of its settings
    // as well as the library of its files.
    if (loader_) loader_->forgetSceneSettings();
    library_->releaseFiles();
}

// A scene's `settings:` block: its reverb and its music. Names are checked like any content.
void Session::applySceneSettings(const std::string& logical) {
    const YAML::Node& st = loader_->sceneSettings();
    auto fail = [&](const YAML::Node& n, const std::string& what) {
        throw eng::ContentError(library_->file(logical).path.string(),
                                n.Mark().is_null() ? 0 : n.Mark().line + 1, what);
    };
    auto& audio = world_->service<eng::AudioService>();
    // The device outlives the world, so the last scene's reverb is cleared even when this scene
    // has no settings.
    audio.device().setReverb(eng::ReverbPreset::None);
    if (!st || st.IsNull()) return;
    if (!st.IsMap()) fail(st, "settings is a map");
    for (auto it = st.begin(); it != st.end(); ++it) {
        const std::string key = it->first.Scalar();
        const YAML::Node v = it->second;  // by value: the iterator hands out a temporary
        if (key == "reverb") {
            auto preset = eng::reverbPresetFromName(v.Scalar());
            if (!preset) fail(v, "unknown reverb preset '" + v.Scalar() + "'");
            audio.device().setReverb(*preset);
        } else if (key == "music") {
            eng::SoundRef track = library_->assets().sound(v.Scalar());
            if (!track) fail(v, "unknown music '" + v.Scalar() + "'");
            audio.playMusic(track);
        } else {
            fail(it->first, "unknown scene setting '" + key + "'");
        }
    }
}

bool Session::changeScene(int index) {
    // False means nothing was requested; true means the change was requested, not that the new
    // scene is loaded.
    if (!library_->sceneBuilt(index)) return false;
    requestScene(index);
    return true;
}

void Session::setLanguage(int lang) {
    if (lang < 0 || lang >= game::kLanguages) return;
    // Kept as the player's choice (committed by the next save): every label of this scene, the
    // next scene and the main menu take it.
    store_->setInt(game::keys::kLang, lang);
    if (world_) game::retranslate(*world_);
}

void Session::draw(eng::DrawList& out, const eng::TextMetrics& metrics, int w, int h, float alpha) {
    // The blend factor goes to the world's drawing only; the interface is built without it.
    world_->service<eng::RenderSystem>().build(*world_, out, w, h, alpha);
    world_->service<eng::UiSystem>().build(*world_, out, metrics, static_cast<float>(w),
                                           static_cast<float>(h));
}

void Session::tick(const eng::InputFrame& frame) {
    world_->input().latch(frame);
    world_->tick();
    // Loading waits until the world's tick has returned, because it destroys that world and the
    // components that may have asked for the change. The request is cleared first, so a load that
    // throws is not repeated on the next tick.
    if (pendingScene_) {
        int next = *pendingScene_;
        pendingScene_.reset();
        loadScene(next);
    }
}

}  // namespace app
