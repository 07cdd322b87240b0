#pragma once
// Plain value types used by the engine and every audio back end.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace eng {

// A decoded sound held by the device. kEmptyClip is the silent clip: every call accepts it and
// nothing is heard.
using ClipId = std::uint32_t;
inline constexpr ClipId kEmptyClip = 0;

// A playback slot a scene's audio component drives. kNoSource is never handed out.
using SourceId = std::uint32_t;
inline constexpr SourceId kNoSource = 0;

// The two mix buses. Sources play on Sound (which also feeds the reverb); music plays on Music and
// stays dry.
enum class AudioBus : std::uint8_t { Sound, Music };

// Scene-wide reverb on the Sound bus.
enum class ReverbPreset : std::uint8_t {
    None,
    StoneCorridor,
    Forest,
    ConcertHall,
    Cave,
    Mountains,
    Hall,
    Room,
    StoneRoom,
    Arena,
    Chapel,
    Sewer,
    Underwater,
    City,
    Plain,
};

// Every preset, in declaration order.
std::span<const ReverbPreset> allReverbPresets();

// The preset's name as scenes write it ("StoneCorridor").
std::string_view reverbPresetName(ReverbPreset preset);

// Inverse of reverbPresetName; letter case is ignored. Unknown names give nullopt.
std::optional<ReverbPreset> reverbPresetFromName(std::string_view name);

}  // namespace eng
