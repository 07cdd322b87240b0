#include "engine/content/assets.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>

#include "engine/content/content_error.h"

namespace fs = std::filesystem;

namespace eng {

std::optional<float> SpriteInfo::metaNumber(const std::string& key) const {
    auto it = meta.find(key);
    if (it == meta.end()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(it->second.c_str(), &end);
    if (end == it->second.c_str()) return std::nullopt;
    return v;
}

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
    uint32_t id = static_cast<uint32_t>(sprites_.size());
    spriteByName_.emplace(sprites_.back().name, id);
    return {id};
}

SoundRef Assets::addSound(SoundInfo s) {
    sounds_.push_back(std::move(s));
    uint32_t id = static_cast<uint32_t>(sounds_.size());
    soundByName_.emplace(sounds_.back().name, id);
    return {id};
}

uint32_t Assets::addPage(AtlasPage p) {
    pages_.push_back(std::move(p));
    return static_cast<uint32_t>(pages_.size() - 1);
}

SpriteRef Assets::sprite(std::string_view name) const {
    auto it = spriteByName_.find(name);
    return it == spriteByName_.end() ? SpriteRef{} : SpriteRef{it->second};
}

SoundRef Assets::sound(std::string_view name) const {
    auto it = soundByName_.find(name);
    return it == soundByName_.end() ? SoundRef{} : SoundRef{it->second};
}

void Assets::scan(const fs::path& root) {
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
    for (auto& p : oggs) {
        std::string logical = fs::relative(p, root).replace_extension().string();
        if (!sound(logical)) addSound({logical, p});
    }
    for (auto& p : atlases) {
        YAML::Node idx;
        try {
            idx = YAML::LoadFile(p.string());
        } catch (const YAML::Exception& e) {
            throw ContentError(p.string(), e.mark.line + 1, e.msg);
        }
        std::string base = fs::relative(p, root).string();
        base = base.substr(0, base.size() - std::string(".atlas.yaml").size());
        float upp = idx["units_per_px"] ? idx["units_per_px"].as<float>() : 0.125f;
        std::vector<uint32_t> pageIds;
        for (const auto& pg : idx["pages"])
            pageIds.push_back(addPage({p.parent_path() / pg.as<std::string>(), 0, 0, p, pg.Mark().line + 1}));
        for (auto it = idx["sprites"].begin(); it != idx["sprites"].end(); ++it) {
            const YAML::Node s = it->second;  // by value: the iterator hands out a temporary
            SpriteInfo info;
            info.name = it->first.as<std::string>();
            size_t page = s["page"] ? s["page"].as<size_t>() : 0;
            if (page >= pageIds.size())
                throw ContentError(p.string(), s.Mark().line + 1, "sprite '" + info.name + "' on a missing page");
            info.page = pageIds[page];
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
            std::string qualified = base + "/" + info.name;
            // Qualified name always; the bare id too while no other atlas has claimed it.
            SpriteRef ref = addSprite(info);
            spriteByName_[qualified] = ref.id;
            (void)ref;
        }
    }
}

}  // namespace eng
