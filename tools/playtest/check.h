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
// reports as errors: load failures; texts that lack a language (the Russian `text` and its en
// and tr translations) or overflow their box in any language at 4:3, 16:9 or 21:9; and
// handlers bound for content that no animation clip calls (bar a short list of handlers meant
// for buttons and code).
CheckReport checkContent(const std::filesystem::path& contentRoot);

}  // namespace playtest
