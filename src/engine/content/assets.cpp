/*
 * Turns sprite and sound names into ids and parses atlas indexes only when a name needs them. scan
 * registers the sounds outright and notes each atlas with the bare names its text lists; a sprite
 * lookup then picks the unread atlases that could hold the name, and readAtlas appends their pages
 * and sprites to the shared tables. Ids are a position in a table plus one, so entries must not be
 * moved or removed once handed out. A const lookup may grow those tables, so a reference into
 * sprites() or pages() holds only until the next atlas is read.
 */
#include "engine/content/assets.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <fstream>

#include "engine/content/content_error.h"

namespace fs = std::filesystem;

namespace eng {

std::optional<float> SpriteInfo::metaNumber(const std::string& key) const {
    auto it = meta.find(key);
    if (it == meta.end()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    // An unmoved end pointer means no number was found, as with "" or "abc". Text after a number
    // is ignored: "3.5px" gives 3.5.
    if (end == it->second.c_str()) return std::nullopt;
    return v;
}

// Reads "12,-4" as (12, -4). The comma must directly follow the first number, so "12 ,4" is
// refused, while "12, 4" passes because strtof skips leading blanks.
std::optional<Vec2> SpriteInfo::metaPoint(const std::string& key) const {
    auto it = meta.find(key);
    if (it == meta.end()) return std::nullopt;
    const char* s = it->second.c_str();
    char* end = nullptr;
    float px = std::strtof(s, &end);
    if (end == s || *end != ',') return std::nullopt;
    const char* s2 = end + 1;
    float py = std::strtof(s2, &end);
    if (end == s2) return std::nullopt;
    return Vec2(px, py);
}

SpriteRef Assets::addSprite(SpriteInfo s) {
    sprites_.push_back(std::move(s));
    // Taken after the push, so the first sprite gets id 1 and info() subtracts 1 again.
    uint32_t id = static_cast<uint32_t>(sprites_.size());
    // emplace keeps an earlier holder of the name: a second sprite called the same gets its own
    // id, but lookups by name still give the first.
    spriteByName_.emplace(sprites_.back().name, id);
    return {id};
}

SoundRef Assets::addSound(SoundInfo s) {
    sounds_.push_back(std::move(s));
    uint32_t id = static_cast<uint32_t>(sounds_.size());
    soundByName_.emplace(sounds_.back().name, id);
    return {id};
}

// Returns a zero-based index, unlike the ids above, because SpriteInfo::page indexes pages()
// directly.
uint32_t Assets::addPage(AtlasPage p) {
    pages_.push_back(std::move(p));
    return static_cast<uint32_t>(pages_.size() - 1);
}

SpriteRef Assets::sprite(std::string_view name) const {
    auto find = [&]() -> SpriteRef {
        auto it = spriteByName_.find(name);
        return it == spriteByName_.end() ? SpriteRef{} : SpriteRef{it->second};
    };
    // A bare name reads the first atlas that lists it (the one a full read gives it to), a
    // qualified one the atlases of its base. What is in neither is in no atlas: a miss (a
    // figure's optional far-side art) reads nothing more.
    if (name.find('/') == std::string_view::npos) {
        // Needed even when the bare name is already registered. If "b/gem" was asked for first,
        // "gem" points at b's sprite; reading atlas "a", which also lists it and comes earlier,
        // moves the name to a's.
        readFirstHolder(name);
        return find();
    }
    if (SpriteRef s = find()) return s;
    return readAtlasesOf(name) ? find() : SpriteRef{};
}

void Assets::readFirstHolder(std::string_view bare) const {
    auto it = bareListedIn_.find(bare);
    if (it != bareListedIn_.end() && !atlases_[it->second].read) readAtlas(it->second);
}

bool Assets::readAtlasesOf(std::string_view name) const {
    bool any = false;
    // Tries every prefix, longest first: "hero/art/torso" looks for the base "hero/art", then
    // "hero". Stopping at slash 0 matters, since slash - 1 would wrap round to npos and the search
    // would start again from the end for ever.
    for (size_t slash = name.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = name.rfind('/', slash - 1)) {
        auto it = atlasesByBase_.find(name.substr(0, slash));
        if (it == atlasesByBase_.end()) continue;
        for (size_t i : it->second)
            if (!atlases_[i].read) {
                readAtlas(i);
                any = true;
            }
    }
    return any;
}

void Assets::readAll() const {
    for (size_t i = 0; i < atlases_.size() && unread_ > 0; ++i)
        if (!atlases_[i].read) readAtlas(i);
}

SoundRef Assets::sound(std::string_view name) const {
    auto it = soundByName_.find(name);
    return it == soundByName_.end() ? SoundRef{} : SoundRef{it->second};
}

namespace {
// The sprite names an atlas index lists, from its text alone: the baker writes one sprite a
// line, "  name: {...}", under "sprites:". Nothing when the file is in any other form (it is
// then read whole at once).
std::optional<std::vector<std::string>> listedSprites(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return std::nullopt;
    std::vector<std::string> names;
    bool inSprites = false;
    for (std::string line; std::getline(in, line);) {
        if (!inSprites) {
            // Lines before the section are skipped. A form such as "sprites: {}" gives up here,
            // and scan then has the atlas parsed at once.
            if (line == "sprites:") inSprites = true;
            else if (line.starts_with("sprites")) return std::nullopt;
            continue;
        }
        if (line.empty()) continue;
        if (line.size() < 3 || line[0] != ' ' || line[1] != ' ' || !line.ends_with("}"))
            return std::nullopt;
        // In "  torso: {...}" the colon is at 7, so the name is the 5 characters from 2. A colon
        // at 2 would mean an empty name.
        const size_t colon = line.find(": {", 2);
        if (colon == std::string::npos || colon == 2) return std::nullopt;
        std::string name = line.substr(2, colon - 2);
        // Names of these characters need no quotes or escapes, so the text cut from the line
        // equals the name the YAML parser will give.
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
                return std::nullopt;
        names.push_back(std::move(name));
    }
    if (!inSprites) return std::nullopt;
    return names;
}
}  // namespace

void Assets::scan(const fs::path& root) {
    // With several roots scanned, root() stays the first. Atlases of earlier scans also keep the
    // lower indexes, which decide who owns a bare name.
    if (root_.empty()) root_ = root;
    std::vector<fs::path> atlases, oggs;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::string n = e.path().filename().string();
        if (n.ends_with(".atlas.yaml")) atlases.push_back(e.path());
        else if (e.path().extension() == ".ogg") oggs.push_back(e.path());
    }
    // Sorted, so ids do not depend on directory order.
    std::sort(atlases.begin(), atlases.end());
    std::sort(oggs.begin(), oggs.end());
    // Both lists come from walking `root`, so a path below it is `root` and the rest.
    auto below = [&](const fs::path& p) {
        fs::path rel = p.lexically_relative(root);
        return rel.empty() || *rel.begin() == ".." ? fs::relative(p, root) : rel;
    };
    for (auto& p : oggs) {
        std::string logical = below(p).replace_extension().string();
        // A sound already known under this logical path wins, so an earlier root hides the same
        // file in a later one.
        if (!sound(logical)) addSound({logical, p});
    }
    std::vector<size_t> unlisted;
    for (auto& p : atlases) {
        std::string base = below(p).string();
        base = base.substr(0, base.size() - std::string(".atlas.yaml").size());
        const size_t index = atlases_.size();
        atlasesByBase_[base].push_back(index);
        atlases_.push_back({p, base});
        ++unread_;
        if (auto names = listedSprites(p)) {
            // Atlases are visited in rising index order and try_emplace never overwrites, so each
            // bare name stays with the lowest index that lists it.
            for (std::string& n : *names) bareListedIn_.try_emplace(std::move(n), index);
        } else {
            unlisted.push_back(index);
        }
    }
    for (size_t index : unlisted) readAtlas(index);
}

void Assets::readAtlas(size_t index) const {
    AtlasIndex& a = atlases_[index];
    const fs::path& p = a.file;
    const std::string& base = a.base;
    YAML::Node idx;
    try {
        idx = YAML::LoadFile(p.string());
    } catch (const YAML::Exception& e) {
        throw ContentError(p.string(), e.mark.line + 1, e.msg);
    }
    // Read whole before anything is kept: a fault leaves the atlas unread, to be told again.
    std::vector<AtlasPage> pages;
    std::vector<SpriteInfo> sprites;
    // Page numbers in an index count from its own first page. With 3 pages already held, a sprite
    // on page 1 is stored with page 4.
    const uint32_t firstPage = static_cast<uint32_t>(pages_.size());
    float upp = idx["units_per_px"] ? idx["units_per_px"].as<float>() : 0.125f;
    for (const auto& pg : idx["pages"])
        pages.push_back({p.parent_path() / pg.as<std::string>(), 0, 0, p, pg.Mark().line + 1});
    for (auto it = idx["sprites"].begin(); it != idx["sprites"].end(); ++it) {
        const YAML::Node s = it->second;  // by value: the iterator hands out a temporary
        SpriteInfo info;
        info.name = it->first.as<std::string>();
        size_t page = s["page"] ? s["page"].as<size_t>() : 0;
        if (page >= pages.size())
            throw ContentError(p.string(), s.Mark().line + 1, "sprite '" + info.name + "' on a missing page");
        info.page = firstPage + static_cast<uint32_t>(page);
        auto r = s["rect"];
        info.x = r[0].as<int>();
        info.y = r[1].as<int>();
        info.w = r[2].as<int>();
        info.h = r[3].as<int>();
        info.pivot = {s["pivot"][0].as<float>(), s["pivot"][1].as<float>()};
        info.unitsPerPx = s["units_per_px"] ? s["units_per_px"].as<float>() : upp;
        if (auto c = s["cells"]) {
            // Five numbers a cell: x, y, w, h within the rect, and 1 when opaque.
            if (!c.IsSequence() || c.size() % 5 != 0)
                throw ContentError(p.string(), c.Mark().line + 1,
                                   "sprite '" + info.name + "': cells take five numbers each");
            for (size_t k = 0; k < c.size(); k += 5) {
                SpriteCell cell{c[k].as<int>(), c[k + 1].as<int>(), c[k + 2].as<int>(),
                                c[k + 3].as<int>(), c[k + 4].as<int>() != 0};
                // Cells are relative to the rect, not the page: x 10 with w 8 in a rect 16 wide
                // ends at 18 and is refused.
                if (cell.x < 0 || cell.y < 0 || cell.w <= 0 || cell.h <= 0 ||
                    cell.x + cell.w > info.w || cell.y + cell.h > info.h)
                    throw ContentError(p.string(), c.Mark().line + 1,
                                       "sprite '" + info.name + "': a cell lies outside its rect");
                info.cells.push_back(cell);
            }
        }
        if (auto m = s["meta"])
            for (auto mi = m.begin(); mi != m.end(); ++mi)
                info.meta[mi->first.as<std::string>()] = mi->second.as<std::string>();
        sprites.push_back(std::move(info));
    }
    for (AtlasPage& pg : pages) pages_.push_back(std::move(pg));
    for (SpriteInfo& info : sprites) {
        sprites_.push_back(std::move(info));
        const uint32_t id = static_cast<uint32_t>(sprites_.size());
        const std::string& bare = sprites_.back().name;
        // Qualified name always; the bare one too unless an atlas before this one has it.
        spriteByName_[base + "/" + bare] = id;
        // A bare name goes to the lowest atlas index, whatever the reading order. If atlas 4 is
        // read first it takes the name, atlas 1 read later takes it over, and atlas 6 then changes
        // nothing.
        auto [owner, fresh] = bareOwner_.try_emplace(bare, index);
        if (fresh ? !spriteByName_.count(bare) : index < owner->second) {
            owner->second = index;
            spriteByName_[bare] = id;
        } else if (fresh) {
            // Left in place, this entry would let a lower atlas index pass the comparison above on
            // a later read and take the name from the sprite added by hand.
            bareOwner_.erase(owner);  // registered by hand: it stays
        }
    }
    // Set last, together with the count, so that unread_ equals the number of entries still
    // unread; readAll stops as soon as it reaches zero.
    a.read = true;
    --unread_;
}

}  // namespace eng
