/*
 * Opens font faces on demand, breaks text into lines and measures the result. measure() first
 * looks in its kept answers; on a miss it gets a face from font(), wraps the text with
 * breakLines() and takes the widest line and the stacked height. Open faces sit in a list ordered
 * by last use, so a face pointer holds only until later font() calls push it out.
 */
#include "platform/video/fonts.h"

#include <algorithm>
#include <cmath>

namespace plat {

FontSet::FontSet(FontFiles files) : files_(std::move(files)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) error_ = std::string("TTF_Init: ") + TTF_GetError();
        else ownsInit_ = true;
    }
}

FontSet::~FontSet() {
    // Faces have to be closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& f : faces_) TTF_CloseFont(f.font);
    if (ownsInit_) TTF_Quit();
}

TTF_Font* FontSet::font(float sizePx, bool bold) {
    int px = std::max(1, static_cast<int>(std::lround(sizePx)));
    for (auto it = faces_.begin(); it != faces_.end(); ++it)
        if (it->px == px && it->bold == bold) {
            // Splicing relinks the node without copying it, so `it` stays valid for the return.
            faces_.splice(faces_.begin(), faces_, it);
            return it->font;
        }
    const auto& path = bold ? files_.bold : files_.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        error_ = "cannot open font " + path.string() + ": " + TTF_GetError();
        return nullptr;
    }
    faces_.push_front({px, bold, f});
    // The new face is at the front, so the one closed at the back is never the one returned.
    if (faces_.size() > kMaxOpenFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return f;
}

int FontSet::lineWidth(TTF_Font* f, const std::string& line) {
    if (line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

void FontSet::breakLines(const std::string& text, TTF_Font* f, float maxWidth,
                         std::vector<std::string>& lines) {
    lines.clear();
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para(text.data() + start, (nl == std::string::npos ? text.size() : nl) - start);
        if (maxWidth <= 0) {
            lines.emplace_back(para);
        } else {
            // Greedy: add words while the line still fits.
            std::string cur;
            size_t i = 0;
            bool any = false;
            // The bound is inclusive so that an empty paragraph still runs once and yields an
            // empty line: "a\n\nb" gives three lines.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                if (sp == std::string_view::npos) sp = para.size();
                std::string_view word = para.substr(i, sp - i);
                std::string candidate = cur.empty() ? std::string(word) : cur + " " + std::string(word);
                // The check for an empty `cur` lets an overlong first word through instead of
                // pushing a blank line before it.
                if (!cur.empty() && static_cast<float>(lineWidth(f, candidate)) > maxWidth) {
                    lines.push_back(cur);
                    cur = std::string(word);
                } else {
                    cur = std::move(candidate);
                }
                any = true;
                i = sp + 1;
            }
            if (any) lines.push_back(cur);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

eng::Vec2 FontSet::measure(const std::string& text, float sizePx, float maxWidth, bool bold) {
    // The face is picked by the rounded size; the wrap width is compared as given.
    const int px = std::max(1, static_cast<int>(std::lround(sizePx)));
    // Size and width go in as raw bytes of fixed length with the text last, so two different
    // requests cannot build the same key.
    key_.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key_.append(reinterpret_cast<const char*>(&maxWidth), sizeof maxWidth);
    key_.push_back(bold ? 'b' : 'r');
    key_ += text;
    if (auto it = measured_.find(key_); it != measured_.end()) return it->second;
    TTF_Font* f = font(sizePx, bold);
    if (!f) return {0, 0};  // not kept: the face may open once the error is mended
    ++shaped_;
    breakLines(text, f, maxWidth, scratch_);
    int w = 0;
    for (auto& l : scratch_) w = std::max(w, lineWidth(f, l));
    int n = static_cast<int>(scratch_.size());
    // With a font height of 20 and a line skip of 24, three lines make 20 + 2 * 24 = 68.
    int h = n == 0 ? 0 : TTF_FontHeight(f) + (n - 1) * TTF_FontLineSkip(f);
    const eng::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    measured_.emplace(key_, size);
    return size;
}

}  // namespace plat
