/*
 * Reads the levels list from YAML into a checked table and answers lookups, star totals and
 * whether a portal is open. of() finds the world's content library, parses its table on first use
 * and hands out a pointer into a small cache. parse() rejects the whole list at the first bad
 * entry, so the lookups can rely on unique scenes and names and on a quest for each numbered
 * level. isOpen() combines the table with the store's star keys and a SceneBuilt test, which
 * builtScenes() can supply.
 */
#include "flow/levels.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>
#include <stdexcept>

#include "engine/content/content_error.h"
#include "engine/content/library.h"
#include "engine/content/loader.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "flow/save_keys.h"

namespace game {

namespace {

[[noreturn]] void fail(const std::string& source, const YAML::Node& n, const std::string& what) {
    const int line = n.Mark().is_null() ? 0 : n.Mark().line + 1;
    throw eng::ContentError(source, line, what);
}

// `s` is the text of `n` or a part of it; errors point at `n`.
int wholeNumber(const std::string& source, const YAML::Node& n, const std::string& s,
                const char* what, int lo, int hi) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "12" passes, while "12a", " 12" and "+12" fail, as does a
    // number too large for int.
    if (!n.IsScalar() || s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo ||
        v > hi)
        fail(source, n, std::string(what) + " must be a whole number from " + std::to_string(lo) +
                            " to " + std::to_string(hi) + ", not '" + s + "'");
    return v;
}

// A wording is complete or refused: an unknown language key and an empty or absent language both
// throw, so a mistyped "eng" is reported at its own line.
eng::Translations texts(const std::string& source, const YAML::Node& n, const char* what) {
    if (!n.IsMap()) fail(source, n, std::string(what) + " is a map of ru, en and tr");
    eng::Translations t;
    for (auto it = n.begin(); it != n.end(); ++it) {
        const std::string lang = it->first.Scalar();
        std::string* slot = lang == "ru" ? &t.ru : lang == "en" ? &t.en : lang == "tr" ? &t.tr : nullptr;
        if (!slot) fail(source, it->first, std::string(what) + ": unknown language '" + lang + "'");
        *slot = it->second.Scalar();
    }
    if (t.ru.empty() || t.en.empty() || t.tr.empty())
        fail(source, n, std::string(what) + " needs ru, en and tr");
    return t;
}

// "boss_<n>_level" -> n; anything else 0.
int numberOf(const std::string& name) {
    // "boss_7_level" gives 7; "boss_0_level" and "boss_x_level" give 0. The length test also
    // refuses "boss_level", where head and tail share an underscore, and keeps the subtraction
    // below from wrapping.
    constexpr std::string_view head = "boss_", tail = "_level";
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string mid = name.substr(head.size(), name.size() - head.size() - tail.size());
    int n = 0;
    auto [end, ec] = std::from_chars(mid.data(), mid.data() + mid.size(), n);
    return ec == std::errc() && end == mid.data() + mid.size() && n > 0 ? n : 0;
}

}  // namespace

LevelTable LevelTable::parse(const YAML::Node& root, const std::string& source) {
    const YAML::Node list = root.IsMap() ? root["levels"] : YAML::Node();
    // The definedness test comes first because yaml-cpp throws its own exception when an undefined
    // node is asked for its type.
    if (!list || !list.IsSequence()) fail(source, root, "expected a 'levels:' list");
    LevelTable t;
    std::set<int> scenes;
    std::set<std::string> names;
    for (const YAML::Node& e : list) {
        if (!e.IsMap()) fail(source, e, "a level is a map");
        LevelInfo L;
        L.line = e.Mark().is_null() ? 0 : e.Mark().line + 1;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string k = it->first.Scalar();
            const YAML::Node v = it->second;  // by value: the iterator hands out a temporary
            if (k == "scene") {
                L.scene = wholeNumber(source, v, v.Scalar(), "scene", 0, 999);
            } else if (k == "levelName") {
                L.levelName = v.Scalar();
            } else if (k == "stars") {
                // starsToOpen stays 0 for such a level; isOpen() looks at allWins before it
                // compares stars.
                if (v.Scalar() == "allWins")
                    L.allWins = true;
                else
                    L.starsToOpen = wholeNumber(source, v, v.Scalar(), "stars", 0, 999);
            } else if (k == "time") {
                // "M:SS"
                const std::string s = v.Scalar();
                const auto colon = s.find(':');
                // Exactly two characters must follow the colon: "2:30" has size 4 and the colon at
                // 1, which leaves 3. "2:5" leaves 2 and is refused. ":30" gets past this test but
                // fails below on its empty minutes.
                if (colon == std::string::npos || s.size() - colon != 3)
                    fail(source, v, "time is minutes:seconds (\"2:30\"), not '" + s + "'");
                L.minutes = wholeNumber(source, v, s.substr(0, colon), "time's minutes", 0, 99);
                L.seconds = wholeNumber(source, v, s.substr(colon + 1), "time's seconds", 0, 59);
            } else if (k == "place") {
                L.place = texts(source, v, "place");
            } else if (k == "quest") {
                L.quest = texts(source, v, "quest");
            } else {
                fail(source, it->first, "unknown level key '" + k + "'");
            }
        }
        // The default of -1 marks an entry without a scene, since the reader accepts nothing below
        // 0.
        if (L.scene < 0) fail(source, e, "a level needs its scene");
        if (L.levelName.empty()) fail(source, e, "a level needs its levelName");
        // A set's insert reports false for a value it already holds. With scenes and names unique,
        // the first match in byScene() and byName() is the only one.
        if (!scenes.insert(L.scene).second)
            fail(source, e, "scene " + std::to_string(L.scene) + " is listed twice");
        // The name is also the prefix of the star keys, so two levels sharing it would share their
        // saved stars.
        if (!names.insert(L.levelName).second)
            fail(source, e, "levelName '" + L.levelName + "' is listed twice");
        L.number = numberOf(L.levelName);
        // Levels without a number, such as the training, may leave the quest out.
        if (L.number > 0 && !L.quest.any())
            fail(source, e, "boss level '" + L.levelName + "' needs its quest");
        // The entry is moved from here, so every check on it has to stand above.
        t.levels_.push_back(std::move(L));
    }
    return t;
}

// The pointer belongs to the cache, not to the caller. Content that fails to parse throws instead
// of returning null.
const LevelTable* LevelTable::of(eng::World& world) {
    eng::ContentLoader* loader = world.context<eng::ContentLoader>();
    if (!loader) return nullptr;
    eng::ContentLibrary& lib = loader->library();
    static constexpr const char* kFile = "flow/levels";
    if (!lib.exists(kFile)) return nullptr;
    // One table a library, read once: a library may let its parsed files go, and the table
    // outlives that. Kept by the library's serial, which no later library takes over, even one
    // made where a dropped one stood. A handful of libraries live at most (tools, tests).
    struct Cached {
        uint64_t library;
        LevelTable table;
    };
    // A deque: adding a table or letting the oldest go leaves the others where they are, so a
    // table handed out earlier stays valid while its library is among the last eight.
    static std::deque<Cached> cache;
    for (const Cached& c : cache)
        if (c.library == lib.serial()) return &c.table;
    const eng::ContentFile& f = lib.file(kFile);
    // Parsed before the cache is touched: a table that throws evicts nothing and is not
    // remembered, so the next call reads it again.
    LevelTable table = parse(f.root, f.path.string());
    if (cache.size() >= 8) cache.pop_front();
    cache.push_back({lib.serial(), std::move(table)});
    // Points at the cached element; the local table has been moved from.
    return &cache.back().table;
}

// Exact, case-sensitive match. The result points into this table and lives no longer than it does.
const LevelInfo* LevelTable::byName(std::string_view levelName) const {
    for (const LevelInfo& L : levels_)
        if (L.levelName == levelName) return &L;
    return nullptr;
}

const LevelInfo* LevelTable::byScene(int scene) const {
    for (const LevelInfo& L : levels_)
        if (L.scene == scene) return &L;
    return nullptr;
}

// Sorts pointers, so all() keeps the order of the file.
std::vector<const LevelInfo*> LevelTable::numbered() const {
    std::vector<const LevelInfo*> out;
    for (const LevelInfo& L : levels_)
        if (L.number > 0) out.push_back(&L);
    std::sort(out.begin(), out.end(),
              [](const LevelInfo* a, const LevelInfo* b) { return a->number < b->number; });
    return out;
}

int LevelTable::maxStars() const {
    int n = 0;
    // Counts numbered levels rather than quests: three of them make 12, and a training level adds
    // nothing even if it has a quest text.
    for (const LevelInfo& L : levels_)
        if (L.number > 0) n += keys::kStarsPerLevel;
    return n;
}

SceneBuilt LevelTable::builtScenes(eng::World& world) {
    eng::ContentLoader* loader = world.context<eng::ContentLoader>();
    if (!loader) return [](int) { return true; };
    eng::ContentLibrary* lib = &loader->library();
    // Keeps a plain pointer and asks the library at each call, so the returned function must not
    // outlive that library.
    return [lib](int scene) { return lib->sceneBuilt(scene); };
}

bool LevelTable::isOpen(const LevelInfo& level, int stars, const eng::SettingsStore& store,
                        const SceneBuilt& built) const {
    if (!built(level.scene)) return false;
    // For an ordinary level the star total settles it: with starsToOpen 10, 9 stays shut and 10
    // opens.
    if (!level.allWins) return stars >= level.starsToOpen;
    for (const LevelInfo* L : numbered()) {
        // Levels that themselves wait for all wins are passed over; otherwise two of them would
        // each wait for the other.
        if (L == &level || L->allWins) continue;
        const std::string key = levelStarKey(L->levelName, 1);
        // The type is tested before the value, so a key stored as something other than an int
        // counts as not won.
        if (store.typeOf(key) != eng::SettingType::Int || store.getInt(key) != 1) return false;
    }
    return true;
}

}  // namespace game
