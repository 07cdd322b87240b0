#pragma once
// A running game without a window: the bound component types, the content, and the world of
// the current scene. The game's main drives it with real input and a painter; the playtest
// tool drives the same thing headless.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "engine/input/input.h"
#include "engine/reflect/type.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "flow/app_host.h"
#include "flow/scene_loader.h"
#include "flow/store_notices.h"

namespace app {

struct SessionConfig {
    std::vector<std::filesystem::path> contentRoots;
    uint64_t seed = 1;
    eng::AudioDevice* audio = nullptr;      // null: a silent device is used
    eng::SettingsStore* store = nullptr;    // null: a store in memory only
    game::AppHost* host = nullptr;          // quit, web pages, language; null: none (tools)
};

// The player's store: "settings.txt" in the data folder `dataDir`. Without a data folder (empty)
// the store lives in memory: the game plays on and nothing is written anywhere, least of all
// into the working folder; the caller tells the player (StoreNotices::noDataFolder).
eng::SettingsLoadResult openPlayerStore(const std::filesystem::path& dataDir);

// Also the game code's way to change scenes: each world holds it as its game::SceneLoader.
class Session : public game::SceneLoader {
public:
    explicit Session(const SessionConfig& cfg);
    ~Session() override;

    // Replaces the world with a fresh one holding the scene with that build index.
    void loadScene(int index);
    // Same, by logical name (tools and tests load scenes that are not in the table).
    void loadScene(const std::string& logical);
    // Asks for a scene change between ticks (a transition's event asks in the middle of one).
    void requestScene(int index) { pendingScene_ = index; }
    // game::SceneLoader: requests the scene (between ticks) when its index is in the table.
    bool changeScene(int index) override;
    int sceneIndex() const { return sceneIndex_; }
    // Called as the current scene is left for another one (not on a restart of the same scene),
    // after its world is gone and before the next one loads: the window lets go of what only
    // the old scene drew.
    void onLeaveScene(std::function<void()> hook) { leaveScene_ = std::move(hook); }
    // Called once each scene is built and its settings applied, a restart of the same one too.
    void onSceneBuilt(std::function<void()> hook) { sceneBuilt_ = std::move(hook); }
    // Lets go of the parsed content files (the library parses what a later build needs
    // again), which the world no longer needs once built: the game does this on onSceneBuilt,
    // tools that build scene after scene keep them.
    void releaseParsedContent();

    // One tick of the current world with this input; performs a requested scene change after.
    void tick(const eng::InputFrame& frame);

    // The frame as a player sees it: world, then interface. `alpha` blends the last two ticks.
    void draw(eng::DrawList& out, const eng::TextMetrics& metrics, int w, int h, float alpha = 1);
    // Interface language: 0 the scenes' own (Russian), 1 English, 2 Turkish. Stored as "Lang"
    // (not saved); the labels of this scene and of every later one take it.
    void setLanguage(int lang);

    eng::World& world() { return *world_; }
    eng::ContentLibrary& library() { return *library_; }
    eng::ContentLoader& loader() { return *loader_; }
    const eng::TypeRegistry& types() const { return types_; }
    eng::SettingsStore& store() { return *store_; }
    // What the player is told about the store this run (its failed saves, and what the app
    // found when it opened it); every scene's banner shows it.
    game::StoreNotices& storeNotices() { return *notices_; }
    eng::AudioDevice& audio() { return *audio_; }
    uint64_t seed() const { return seed_; }
    // The seed of the worlds made from now on (a retry that should not replay the last one).
    void reseed(uint64_t seed) { seed_ = seed; }

private:
    void dropWorld();
    void makeWorld();
    void applySceneSettings(const std::string& logical);
    eng::TypeRegistry types_;
    std::unique_ptr<eng::ContentLibrary> library_;
    std::unique_ptr<eng::AudioDevice> ownedAudio_;
    eng::AudioDevice* audio_ = nullptr;
    std::optional<eng::SettingsStore> ownedStore_;
    eng::SettingsStore* store_ = nullptr;
    std::unique_ptr<game::StoreNotices> notices_;
    game::AppHost* host_ = nullptr;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<eng::ContentLoader> loader_;
    std::optional<int> pendingScene_;
    std::function<void()> leaveScene_;
    std::function<void()> sceneBuilt_;
    int sceneIndex_ = -1;
    uint64_t seed_;
};

}  // namespace app
