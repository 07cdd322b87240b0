#include "engine/audio/audio_device.h"

namespace eng {

bool applyVolumeSetting(AudioDevice& device, std::string_view settingKey, float volume) {
    const auto bus = audioBusForSetting(settingKey);
    if (!bus) return false;
    device.setBusVolume(*bus, volume);
    return true;
}

}  // namespace eng
