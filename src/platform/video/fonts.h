#pragma once
// The game's two faces (Linux Libertine regular and bold) at any pixel size, line breaking that
// drawing and measuring share, and the engine's TextMetrics over them. Needs no window.
#include <SDL_ttf.h>

#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace plat {

struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf";
    std::filesystem::path bold = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf";
};

class FontSet {
public:
    explicit FontSet(FontFiles files = {});
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face at a pixel size (rounded, at least 1); null when the file cannot be opened
    // (error() says why). Open faces are kept, the least recently used closed past a bound.
    TTF_Font* font(float sizePx, bool bold);
    const std::string& error() const { return error_; }

    // Splits text into lines: at each '\n', and between words when a line would pass maxWidth
    // (> 0). A word wider than maxWidth stands alone on its line.
    void breakLines(const std::string& text, TTF_Font* f, float maxWidth,
                    std::vector<std::string>& lines);
    // Width and height in pixels of the text as drawn. Shaping is the costly part and the
    // interface asks for the same texts every frame, so each answer is kept until the text,
    // its size, wrap or face changes.
    eng::Vec2 measure(const std::string& text, float sizePx, float maxWidth, bool bold);
    static int lineWidth(TTF_Font* f, const std::string& line);
    // How many times measure() has shaped a text rather than answering from what it kept.
    size_t shapedCount() const { return shaped_; }

    static constexpr size_t kMaxOpenFaces = 16;
    static constexpr size_t kMaxMeasured = 2048;  // kept answers; all go when it is passed

private:
    struct Face {
        int px;
        bool bold;
        TTF_Font* font;
    };
    FontFiles files_;
    std::list<Face> faces_;  // most recently used first
    std::string error_;
    bool ownsInit_ = false;
    std::vector<std::string> scratch_;
    std::unordered_map<std::string, eng::Vec2> measured_;  // key: size, wrap, face, text
    std::string key_;
    size_t shaped_ = 0;
};

class TtfTextMetrics : public eng::TextMetrics {
public:
    explicit TtfTextMetrics(FontSet& fonts) : fonts_(fonts) {}
    eng::Vec2 measure(const std::string& text, float sizePx, float maxWidth, bool bold) const override {
        return fonts_.measure(text, sizePx, maxWidth, bold);
    }

private:
    FontSet& fonts_;
};

}  // namespace plat
