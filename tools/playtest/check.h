#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

struct CheckReport {
    std::vector<std::string> errors;
    int scenes = 0, templates = 0;
};

// Loads every scene of the scene table and every template file under the content root, and
// reports as errors: load failures (a file of the scene table that is empty or missing too); an
// atlas page that cannot be read to its end; a level of the levels table whose scene is not the
// one the scene table builds for it; an empty content file; texts that lack a language (the
// Russian `text`, and its TranslateText's englishText and TurkishText) or overflow their box in
// any language at 4:3, 16:9 or 21:9; and
// handlers bound for content that no animation clip calls (bar a short list of handlers meant
// for buttons and code); and a scene that draws from another scene's backdrop page.
CheckReport checkContent(const std::filesystem::path& contentRoot);

}  // namespace playtest
