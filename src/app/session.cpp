#include "app/session.h"

#include <unistd.h>

#include "app/bindings.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_device.h"

namespace app {

Session::Session(const SessionConfig& cfg) : seed_(cfg.seed) {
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
        // A store that lives only in memory: its folder does not exist, so nothing is written.
        auto r = eng::SettingsStore::open(std::filesystem::path("/nonexistent-theomachy-store") /
                                          std::to_string(::getpid()) / "settings.txt");
        ownedStore_.emplace(std::move(r.store));
        store_ = &*ownedStore_;
    }
}

Session::~Session() {
    loader_.reset();
    world_.reset();
}

void Session::makeWorld() {
    loader_.reset();
    world_.reset();
    world_ = std::make_unique<eng::World>(eng::WorldConfig{seed_, &types_});
    world_->addService<eng::AudioService>(*audio_, library_->assets());
    world_->addService<eng::AnimationSystem>();
    world_->setContext(store_);
    world_->setContext(this);
    loader_ = std::make_unique<eng::ContentLoader>(*world_, *library_);
}

void Session::loadScene(int index) {
    const std::string logical = library_->scenePath(index);
    loadScene(logical);
    sceneIndex_ = index;
}

void Session::loadScene(const std::string& logical) {
    makeWorld();
    sceneIndex_ = -1;
    loader_->loadScene(logical);
}

void Session::tick(const eng::InputFrame& frame) {
    world_->input().latch(frame);
    world_->tick();
    if (pendingScene_) {
        int next = *pendingScene_;
        pendingScene_.reset();
        loadScene(next);
    }
}

}  // namespace app
