#pragma once
// The device used when no audio output exists. It accepts every call, keeps the few values it is
// asked back for (bus volumes, reverb) and never reports anything playing. Clips get stable ids so
// game code that compares them behaves the same as with sound; their length is unknown (0).

#include <string>
#include <unordered_map>

#include "engine/audio/audio_device.h"

namespace eng {

class NullAudioDevice final : public AudioDevice {
public:
    bool hasOutput() const override { return false; }

    ClipId loadClip(const std::string& path) override;
    void unloadClip(ClipId clip) override;
    double clipSeconds(ClipId) const override { return 0.0; }

    SourceId createSource() override { return nextSource_++; }
    void destroySource(SourceId) override {}
    void setClip(SourceId, ClipId) override {}
    void setVolume(SourceId, float) override {}
    void setMute(SourceId, bool) override {}
    void setPitch(SourceId, float) override {}
    void setLoop(SourceId, bool) override {}
    void setBus(SourceId, AudioBus) override {}
    void setPlayOnEnable(SourceId, bool) override {}
    void setEnabled(SourceId, bool) override {}
    void play(SourceId) override {}
    void stop(SourceId) override {}
    void playOneShot(SourceId, ClipId, float) override {}
    bool isPlaying(SourceId) const override { return false; }

    bool playMusic(const std::string&, float) override { return true; }
    void stopMusic() override {}
    bool isMusicPlaying() const override { return false; }

    void setBusVolume(AudioBus bus, float volume) override;
    float busVolume(AudioBus bus) const override;
    void setListenerGain(float) override {}
    void setReverb(ReverbPreset preset) override { reverb_ = preset; }
    ReverbPreset reverb() const override { return reverb_; }

    void update() override {}

private:
    std::unordered_map<std::string, ClipId> clipsByPath_;
    ClipId nextClip_ = 1;
    SourceId nextSource_ = 1;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    ReverbPreset reverb_ = ReverbPreset::None;
};

}  // namespace eng
