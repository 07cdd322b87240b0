#pragma once
// The catalogue of baked content a game run knows: sprites of the atlases and sound clips, by
// name. Loaded once per run and shared by every world (read-only while worlds tick).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"

namespace eng {

struct AtlasPage {
    std::filesystem::path file;  // PNG
    int width = 0, height = 0;   // filled in by whoever loads the pixels
    std::filesystem::path index; // the atlas index that lists it, and on which line
    int line = 0;
};

// A part of a sprite's rect that holds ink, in pixels from the rect's top-left. The baker cuts
// large sprites into a few such parts so the transparent rest is never drawn, and marks the
// parts whose every pixel (and its neighbours) is fully opaque: those need no blending.
struct SpriteCell {
    int x = 0, y = 0, w = 0, h = 0;
    bool opaque = false;
    bool operator==(const SpriteCell&) const = default;
};

struct SpriteInfo {
    std::string name;          // "hero_torso"
    uint32_t page = 0;         // index into Assets::pages()
    int x = 0, y = 0, w = 0, h = 0;  // rect in the page, pixels
    Vec2 pivot{0, 0};          // pixels from the rect's top-left
    float unitsPerPx = 0.125f; // game units per pixel
    std::map<std::string, std::string> meta;  // data-* attributes of the source group
    // Where the ink is, for drawing; empty draws the whole rect, blended. Sizes, pivots and
    // texture coordinates always refer to the whole rect.
    std::vector<SpriteCell> cells;
    // Transparent pixels the baker leaves around every sprite's ink.
    static constexpr int kPadding = 2;
    // Size in game units.
    Vec2 size() const { return {static_cast<float>(w) * unitsPerPx, static_cast<float>(h) * unitsPerPx}; }
    // A metadata value as a number or a point (in source units, times `scale`).
    std::optional<float> metaNumber(const std::string& key) const;
    std::optional<Vec2> metaPoint(const std::string& key) const;
};

struct SoundInfo {
    std::string name;              // "combat/parry"
    std::filesystem::path file;    // baked Ogg
};

class Assets {
public:
    // Finds every `*.atlas.yaml` below root and registers every `*.ogg` by its path without
    // extension ("combat/sounds/parry"). An atlas index is read the first time a sprite of it
    // is asked for by name: a scene draws from a few of the atlases, and reading them all was
    // most of start-up. Throws ContentError on a malformed index when that index is read.
    void scan(const std::filesystem::path& root);
    // Reads every atlas index not read yet, for tools that look at all the art (pages() and
    // sprites() hold only what has been read).
    void readAll() const;
    const std::filesystem::path& root() const { return root_; }

    SpriteRef sprite(std::string_view name) const;   // {} when unknown
    SoundRef sound(std::string_view name) const;     // {} when unknown
    const SpriteInfo& info(SpriteRef s) const { return sprites_.at(s.id - 1); }
    const SoundInfo& info(SoundRef s) const { return sounds_.at(s.id - 1); }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    std::vector<AtlasPage>& pages() { return pages_; }
    const std::vector<SpriteInfo>& sprites() const { return sprites_; }
    const std::vector<SoundInfo>& sounds() const { return sounds_; }
    // Registration by hand, for tests.
    SpriteRef addSprite(SpriteInfo s);
    SoundRef addSound(SoundInfo s);
    uint32_t addPage(AtlasPage p);

private:
    struct AtlasIndex {
        std::filesystem::path file;
        std::string base;  // its path below the root, without ".atlas.yaml"
        bool read = false;
    };
    void readAtlas(size_t index) const;
    // Reads the unread atlases of every base a qualified name may start with; true if any.
    bool readAtlasesOf(std::string_view name) const;
    void readFirstHolder(std::string_view bare) const;

    std::filesystem::path root_;
    // Filled as atlas indexes are read, which a const lookup may do.
    mutable std::vector<AtlasPage> pages_;
    mutable std::vector<SpriteInfo> sprites_;
    std::vector<SoundInfo> sounds_;
    mutable std::map<std::string, uint32_t, std::less<>> spriteByName_;
    std::map<std::string, uint32_t, std::less<>> soundByName_;
    // Every atlas index found, in the order a full read takes them; by base name
    // ("hero/art/hero"), each base's in that order.
    mutable std::vector<AtlasIndex> atlases_;
    std::map<std::string, std::vector<size_t>, std::less<>> atlasesByBase_;
    mutable size_t unread_ = 0;
    // A bare sprite name belongs to the first atlas, in that order, that has it, whichever
    // was read first; the first atlas whose text lists it, before any is read.
    mutable std::map<std::string, size_t, std::less<>> bareOwner_;
    std::map<std::string, size_t, std::less<>> bareListedIn_;
};

}  // namespace eng
