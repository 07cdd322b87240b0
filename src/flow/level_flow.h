#pragma once
// The level's side of a scene around the fight: the per-scene setup (hub, training ground or
// boss level; where a restart leads; the scene's reverb), the training ground's exit back to
// the hub, and the walker of the end cut-scene.
#include <optional>

#include "engine/audio/audio_types.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;

// One per playable scene.
class HubOrLevel : public eng::ComponentOf<HubOrLevel> {
public:
    static constexpr int kHubScene = 1;

    eng::ObjectRef hero;
    bool itsHub = false, itsTutorial = false;
    int sceneNumber = 0;  // this scene's own build index: a restart reloads it
    eng::ObjectRef GoldBar, StarsBar, teleportBar;  // hub-only HUD

    // Tells the hero where it stands and points the overlay's load at this scene.
    void created() override;
    // Sets the scene's reverb by its number and hides the hub-only HUD elsewhere.
    void start() override;

    // The reverb a scene number asks for; nullopt leaves the scene's own.
    static std::optional<eng::ReverbPreset> reverbFor(int sceneNumber);
};

// Trigger at the end of the training ground: the first touch by the hero saves and leads back
// to the hub.
class TutorialEnd : public eng::ComponentOf<TutorialEnd> {
public:
    void onTriggerEnter(eng::Collider& other) override;
    bool used() const { return o; }

private:
    bool o = false;  // fired already: a second touch starts no second transition
};

// The figure walking home in the end cut-scene.
class EndCutSceneScript : public eng::ComponentOf<EndCutSceneScript> {
public:
    eng::ObjectRef ambientSound_1, music;  // audio sources
    float speed = 0;                       // units per second along the figure's right axis

    void start() override;
    void fixedUpdate() override;

    // Animation events: stops the walk; plays a clip once on the ambient source; the road's end,
    // back to the main menu.
    void WALK_OFF() { walk = false; }
    void SoundPlay(eng::SoundRef clip);
    void TO_MENU();
    bool walking() const { return walk; }

private:
    bool walk = true;
};

void bindLevelFlow(eng::TypeRegistry& r);

}  // namespace game
