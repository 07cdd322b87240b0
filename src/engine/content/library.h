#pragma once
// Content files by their logical path ("hero/hero" -> <root>/hero/hero.yaml). Each file is
// parsed once per run and kept; worlds build objects from the parsed nodes.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/assets.h"

namespace eng {

class TypeRegistry;

struct ContentFile {
    std::string logical;            // "hero/hero"
    std::filesystem::path path;     // where it was read from
    YAML::Node root;
};

class ContentLibrary {
public:
    // Roots are searched in order for YAML; the first also holds baked assets.
    ContentLibrary(std::vector<std::filesystem::path> roots, const TypeRegistry& types);

    const ContentFile& file(const std::string& logical);  // throws ContentError
    bool exists(const std::string& logical) const;
    // Every YAML file below the roots, as logical paths (for the content check).
    std::vector<std::string> allFiles() const;

    Assets& assets() { return assets_; }
    const Assets& assets() const { return assets_; }
    const TypeRegistry& types() const { return types_; }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // The scene table (content/scenes.yaml): build index -> logical scene path. An index the
    // table leaves empty (`~`) is a scene not built yet: its path is "" and it is not built.
    const std::string& scenePath(int index);
    bool sceneBuilt(int index);
    int sceneCount();

private:
    std::filesystem::path locate(const std::string& logical) const;
    void loadSceneTable();
    std::vector<std::filesystem::path> roots_;
    const TypeRegistry& types_;
    Assets assets_;
    std::map<std::string, ContentFile> files_;
    std::vector<std::string> scenes_;
    bool scenesLoaded_ = false;
};

}  // namespace eng
