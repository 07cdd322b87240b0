#pragma once
// Builds scene objects from content. An object node may name a template and override it; a
// template file may extend another. Layers apply in order (the furthest base first), so an
// override sets only what it changes:
//
//   - name: Boss
//     template: bosses/<pantheon>/<fight>/<boss>
//     position: [120, -200]
//     components:
//       EnemyStats: {maxHealth: 4000}
//
// Object keys: name, tag, layer, active, position, rotation (degrees: z, then x, then y),
// scale, components, children, template; a template file may also say `extends`.
// Object paths in fields: "Child/Part" or "./Child" below the owner, "../Sibling", "." the
// owner itself, "/Root/Child" from the scene's roots, "@logical/path" a template.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/library.h"
#include "engine/scene/world.h"

namespace eng {

class ContentLoader {
public:
    ContentLoader(World& world, ContentLibrary& lib);

    // Builds every root object of a scene file and lets them live (created hooks run here,
    // starts in the next tick). Throws ContentError.
    void loadScene(const std::string& logical);
    // The inactive object a template file builds, made once per world.
    Object& templateObject(const std::string& logical);
    // A live copy of a template.
    Object& spawn(const std::string& logical, const Vec3& pos, const Quat& rot = Quat(1, 0, 0, 0),
                  Object* parent = nullptr);

    ContentLibrary& library() { return lib_; }
    const ContentLibrary& library() const { return lib_; }
    // The scene file's own settings block (`settings:` in the scene), for the app.
    const YAML::Node& sceneSettings() const { return sceneSettings_; }
    // Lets go of that block once it has been applied: a node holds its whole file in memory.
    void forgetSceneSettings() { sceneSettings_.reset(); }
    // Every sprite content named while building this world (scene, templates, clips): the
    // atlas pages the world can draw from.
    const std::set<uint32_t>& spritesNamed() const { return spritesNamed_; }

private:
    friend class BuildContext;
    World& world_;
    ContentLibrary& lib_;
    std::map<std::string, Object*> templates_;
    YAML::Node sceneSettings_;
    std::set<uint32_t> spritesNamed_;
};

}  // namespace eng
