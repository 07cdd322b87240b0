#pragma once
#include <filesystem>
#include <string>

namespace playtest {

// A contact sheet of a template: a row per clip at its key times, live colliders outlined.
// Returns an error message, empty on success.
std::string makeSheet(const std::filesystem::path& content, const std::string& templ,
                      const std::filesystem::path& out);

}  // namespace playtest
