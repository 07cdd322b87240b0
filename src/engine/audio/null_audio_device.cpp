/*
 * Hands out clip ids by path and keeps clamped bus gains without playing anything.
 */
#include "engine/audio/null_audio_device.h"

#include <algorithm>

namespace eng {

ClipId NullAudioDevice::loadClip(const std::string& path) {
    if (path.empty()) return kEmptyClip;
    // A known path keeps its id; the counter moves only on insertion.
    const auto [it, inserted] = clipsByPath_.try_emplace(path, nextClip_);
    if (inserted) ++nextClip_;
    return it->second;
}

void NullAudioDevice::unloadClip(ClipId clip) {
    // The counter never steps back, so reloading an unloaded path gives a new id.
    std::erase_if(clipsByPath_, [clip](const auto& entry) { return entry.second == clip; });
}

void NullAudioDevice::setBusVolume(AudioBus bus, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    (bus == AudioBus::Sound ? soundVolume_ : musicVolume_) = volume;
}

float NullAudioDevice::busVolume(AudioBus bus) const {
    return bus == AudioBus::Sound ? soundVolume_ : musicVolume_;
}

}  // namespace eng
