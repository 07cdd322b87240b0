/*
 * Carries stored volume settings to a device's bus gains; a key that names no bus changes nothing.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/store/settings_store.h"

namespace eng {

bool applyVolumeSetting(AudioDevice& device, std::string_view settingKey, float volume) {
    const auto bus = audioBusForSetting(settingKey);
    if (!bus) return false;
    device.setBusVolume(*bus, volume);
    return true;
}

void applyStoredVolumes(AudioDevice& device, const SettingsStore& store) {
    // An absent key leaves its bus gain as it was; a stored 1.4 goes out as 1.
    for (const char* key : {"SoundVolume", "MusicVolume"})
        if (store.has(key)) applyVolumeSetting(device, key, std::clamp(store.getFloat(key), 0.0f, 1.0f));
}

}  // namespace eng
