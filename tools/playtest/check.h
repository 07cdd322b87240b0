#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

struct CheckReport {
    std::vector<std::string> errors;
    int scenes = 0, templates = 0;
};

// Loads every scene of the scene table and every template file under the content root.
CheckReport checkContent(const std::filesystem::path& contentRoot);

}  // namespace playtest
