/*
 * Finds YAML files by logical name below a list of roots, parses each on first use and keeps the
 * result. file() checks the name, asks locate for the path and caches the tree, while the scene
 * table is itself read through file("scenes"). The table is copied into plain strings, so it
 * outlives releaseFiles(), whereas references to a ContentFile do not.
 */
#include "engine/content/library.h"

#include <algorithm>
#include <atomic>

#include "engine/content/content_error.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
// Incremented before use, so the first library gets 1. Being atomic, it gives distinct numbers to
// libraries made on different threads.
std::atomic<uint64_t> librariesMade{0};
}

ContentLibrary::ContentLibrary(std::vector<fs::path> roots, const TypeRegistry& types)
    : roots_(std::move(roots)), types_(types), serial_(++librariesMade) {
    for (const auto& r : roots_)
        if (fs::exists(r)) assets_.scan(r);
}

static bool validLogical(const std::string& s) {
    // Content names stay inside the content roots: no absolute paths, no "..".
    if (s.empty() || s[0] == '/' || s.find("..") != std::string::npos) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-';
    });
}

// The first root holding the file wins, so an earlier root overrides a later one. An empty path
// means none has it.
fs::path ContentLibrary::locate(const std::string& logical) const {
    for (const auto& r : roots_) {
        fs::path p = r / (logical + ".yaml");
        if (fs::exists(p)) return p;
    }
    return {};
}

bool ContentLibrary::exists(const std::string& logical) const {
    return validLogical(logical) && !locate(logical).empty();
}

const ContentFile& ContentLibrary::file(const std::string& logical) {
    auto it = files_.find(logical);
    if (it != files_.end()) return it->second;
    if (!validLogical(logical)) throw ContentError(logical, 0, "not a content name: '" + logical + "'");
    fs::path p = locate(logical);
    if (p.empty()) throw ContentError(logical + ".yaml", 0, "no such content file");
    ContentFile f;
    f.logical = logical;
    f.path = p;
    try {
        f.root = YAML::LoadFile(p.string());
    } catch (const YAML::Exception& e) {
        throw ContentError(p.string(), e.mark.line + 1, e.msg);
    }
    // Stored only after a good parse, so a failing file is parsed again on the next call. Map
    // entries do not move, so references returned earlier survive further insertions.
    return files_.emplace(logical, std::move(f)).first->second;
}

std::vector<std::string> ContentLibrary::allFiles() const {
    std::vector<std::string> out;
    for (const auto& r : roots_) {
        if (!fs::exists(r)) continue;
        for (auto& e : fs::recursive_directory_iterator(r)) {
            if (!e.is_regular_file() || e.path().extension() != ".yaml") continue;
            std::string name = e.path().filename().string();
            if (name.ends_with(".atlas.yaml") || name.ends_with(".sfx.yaml")) continue;
            std::string rel = fs::relative(e.path(), r).replace_extension().string();
            // A name present in two roots is listed once, in keeping with locate, which would only
            // ever open the first.
            if (std::find(out.begin(), out.end(), rel) == out.end()) out.push_back(rel);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ContentLibrary::loadSceneTable() {
    if (scenesLoaded_) return;
    const ContentFile& f = file("scenes");
    const YAML::Node& list = f.root["scenes"];
    if (!list || !list.IsSequence())
        throw ContentError(f.path.string(), 1, "expected 'scenes:' with a list of scene names");
    // Every scene the table names is there, so a portal or a load never finds a hole later. A
    // faulty table is read again (and fails again) by every later call.
    std::vector<std::string> scenes;
    for (const auto& n : list) {
        const int index = static_cast<int>(scenes.size());
        const int line = n.Mark().is_null() ? 0 : n.Mark().line + 1;
        if (n.IsNull()) {
            // An empty entry keeps its place so later scenes keep their index: in [a, ~, b], b is
            // scene 2.
            scenes.emplace_back();
            continue;
        }
        if (!n.IsScalar())
            throw ContentError(f.path.string(), line,
                               "scene " + std::to_string(index) + " is a content name or ~");
        if (!exists(n.Scalar()))
            throw ContentError(f.path.string(), line,
                               "scene " + std::to_string(index) + " names '" + n.Scalar() +
                                   "', which is no content file");
        scenes.push_back(n.Scalar());
    }
    // Replaced only once the whole list has passed, so a fault part way leaves no partial table
    // behind.
    scenes_ = std::move(scenes);
    scenesLoaded_ = true;
}

const std::string& ContentLibrary::scenePath(int index) {
    loadSceneTable();
    if (index < 0 || index >= static_cast<int>(scenes_.size()))
        throw ContentError("scenes.yaml", 0, "no scene with index " + std::to_string(index));
    return scenes_[static_cast<size_t>(index)];
}

// False both for an index out of range and for an empty entry. scenePath differs: it throws for
// the first and returns "" for the second.
bool ContentLibrary::sceneBuilt(int index) {
    loadSceneTable();
    return index >= 0 && index < static_cast<int>(scenes_.size()) &&
           !scenes_[static_cast<size_t>(index)].empty();
}

int ContentLibrary::sceneCount() {
    loadSceneTable();
    return static_cast<int>(scenes_.size());
}

}  // namespace eng
