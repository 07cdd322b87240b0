// Shared helpers for the settings store tests: a scratch folder and raw file access.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/store/settings_format.h"
#include "support/temp_dir.h"

namespace eng::test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Header + `entries` (complete lines) + a correct footer, for crafting files that only fail on
// their content.
inline std::string sealed(std::string_view entries, std::size_t count) {
    std::string body = std::string(settings_format::kHeader) + std::string(entries);
    char footer[32];
    std::snprintf(footer, sizeof footer, "end %zu %08x\n", count,
                  settings_format::crc32(body));
    return body + footer;
}

}  // namespace eng::test
