// Text encoding of the settings store file. Kept apart from the store itself so tests and tools
// can build or inspect files byte by byte.
//
// Layout (every line ends in '\n'):
//   theomachy-settings 1
//   f "audio.music" 0.8
//   s "player.name" "Ada \"the Bold\"\nLovelace"
//   i "video.scale" 3
//   end 3 d507ddbb
// Entries are sorted by key. The footer holds the number of entry lines and the CRC-32 (IEEE,
// lowercase hex) of every byte before it, so a cut-off or altered file is detected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// One stored value; the alternative is the value's type.
using SettingValue = std::variant<int, float, std::string>;
// Sorted so that the file is written in a stable order (diff-friendly, reproducible).
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

namespace settings_format {

inline constexpr std::string_view kHeader = "theomachy-settings 1\n";
inline constexpr std::size_t kMaxKeyBytes = 256;           // bytes of the key, before escaping
inline constexpr std::size_t kMaxStringBytes = 64 * 1024;  // bytes of a string value
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
// Room kept for header and footer when budgeting entry lines against kMaxFileBytes.
inline constexpr std::size_t kFrameReserve = 64;

// CRC-32 with the reflected 0xEDB88320 polynomial; `crc` lets callers chain pieces.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

bool isValidUtf8(std::string_view bytes);

// Whether a key may be stored: non-empty, at most kMaxKeyBytes, valid UTF-8.
bool isValidKey(std::string_view key);

// Exact length in bytes of the entry line (newline included) that encode() writes.
std::size_t entryLineSize(std::string_view key, const SettingValue& value);

// Whole file contents for `values`, header and footer included.
std::string encode(const SettingsMap& values);

// Parses a whole file. On success fills `out` (cleared first) and returns true; otherwise
// returns false with a one-line reason in `error` (e.g. "line 4: unknown escape '\q'").
bool decode(std::string_view text, SettingsMap& out, std::string& error);

}  // namespace settings_format
}  // namespace eng
