#pragma once
// How game code changes the scene: by build index, as content/scenes.yaml numbers them. The app's
// session implements it (the change happens between ticks); reach it with
// `world().context<game::SceneLoader>()`. Game code never includes the app layer.
namespace game {

class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // Asks for the scene with that build index. False, with nothing changed, when the index is
    // not in the scene table.
    virtual bool changeScene(int index) = 0;
};

}  // namespace game
