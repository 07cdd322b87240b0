/*
 * Maps reverb presets to their scene names and back through one table. The preset list is built
 * from the same table at compile time, so all three lookups agree. Both name searches are linear
 * scans.
 */
#include "engine/audio/audio_types.h"

#include <array>
#include <cctype>

namespace eng {

namespace {

struct PresetName {
    ReverbPreset preset;
    std::string_view name;
};

// Keep this in the enum's declaration order, which allReverbPresets() promises. A preset left out
// here would be named "None" and could not be found by name.
constexpr std::array kPresetNames{
    PresetName{ReverbPreset::None, "None"},
    PresetName{ReverbPreset::StoneCorridor, "StoneCorridor"},
    PresetName{ReverbPreset::Forest, "Forest"},
    PresetName{ReverbPreset::ConcertHall, "ConcertHall"},
    PresetName{ReverbPreset::Cave, "Cave"},
    PresetName{ReverbPreset::Mountains, "Mountains"},
    PresetName{ReverbPreset::Hall, "Hall"},
    PresetName{ReverbPreset::Room, "Room"},
    PresetName{ReverbPreset::StoneRoom, "StoneRoom"},
    PresetName{ReverbPreset::Arena, "Arena"},
    PresetName{ReverbPreset::Chapel, "Chapel"},
    PresetName{ReverbPreset::Sewer, "Sewer"},
    PresetName{ReverbPreset::Underwater, "Underwater"},
    PresetName{ReverbPreset::City, "City"},
    PresetName{ReverbPreset::Plain, "Plain"},
};

constexpr std::array kAllPresets = [] {
    std::array<ReverbPreset, kPresetNames.size()> out{};
    for (std::size_t i = 0; i < kPresetNames.size(); ++i) out[i] = kPresetNames[i].preset;
    return out;
}();

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Equal lengths were checked above, so one index serves both views. The unsigned char casts
    // matter because std::tolower is undefined for negative values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::span<const ReverbPreset> allReverbPresets() {
    return kAllPresets;
}

std::string_view reverbPresetName(ReverbPreset preset) {
    for (const auto& entry : kPresetNames) {
        if (entry.preset == preset) return entry.name;
    }
    return "None";
}

// "stonecorridor" gives StoneCorridor, while "Stone" gives nullopt because the whole name must
// match.
std::optional<ReverbPreset> reverbPresetFromName(std::string_view name) {
    for (const auto& entry : kPresetNames) {
        if (equalsIgnoringCase(entry.name, name)) return entry.preset;
    }
    return std::nullopt;
}

}  // namespace eng
