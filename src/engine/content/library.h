#pragma once
// Content files by their logical path ("hero/hero" -> <root>/hero/hero.yaml). Each file is
// parsed when first asked for and kept until releaseFiles(); worlds build objects from the
// parsed nodes.
#include <yaml-cpp/yaml.h>

#include <cstdint>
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
    // Lets go of every parsed file (references from file() dangle after this); the next file()
    // parses it again. A parsed file takes some twenty times its text in memory, and what a
    // world keeps from content once built holds no node of it, so the game calls this once a
    // scene is built.
    void releaseFiles() { files_.clear(); }
    size_t parsedFileCount() const { return files_.size(); }
    bool exists(const std::string& logical) const;
    // Every YAML file below the roots, as logical paths (for the content check).
    std::vector<std::string> allFiles() const;

    Assets& assets() { return assets_; }
    const Assets& assets() const { return assets_; }
    const TypeRegistry& types() const { return types_; }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // A number of this library's own, never another's in the same run (not even one made where
    // a destroyed library stood), for caches of what is read from it.
    uint64_t serial() const { return serial_; }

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
    uint64_t serial_;
};

}  // namespace eng
