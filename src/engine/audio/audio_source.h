#pragma once
// The scene side of sound: an AudioSource component drives one device source, and the
// AudioService owns the device link for a world (clip loading by content name, reverb, music).
#include <map>

#include "engine/audio/audio_device.h"
#include "engine/content/assets.h"
#include "engine/scene/world.h"

namespace eng {

class TypeRegistry;

class AudioService : public Service {
public:
    // `device` outlives the world; the null device serves when there is no output.
    AudioService(AudioDevice& device, const Assets& assets) : device_(device), assets_(assets) {}
    AudioDevice& device() { return device_; }
    ClipId clip(SoundRef s);  // loads on first use; the empty sound is the empty clip
    // Streams a music track (by content name, e.g. "flow/music/menu_hub"); looping, gapless.
    void playMusic(SoundRef track, float volume = 1);
    void stopMusic() { device_.stopMusic(); }
    void animate(World&, float, float) override { device_.update(); }

private:
    AudioDevice& device_;
    const Assets& assets_;
    std::map<uint32_t, ClipId> clips_;
};

class AudioSource : public ComponentOf<AudioSource> {
public:
    // Content fields.
    SoundRef clip;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  // enabling the source starts its clip
    AudioBus bus = AudioBus::Sound;  // Music: the "MusicVolume" setting drives it, no reverb

    AudioSource() = default;
    AudioSource(const AudioSource& o);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    void play();
    void stop();
    void playOneShot(SoundRef s, float volumeScale = 1);
    bool isPlaying() const;
    // Setters that reach the device at once (writing the fields is picked up each frame).
    void setClip(SoundRef s);
    void setVolume(float v) { volume = v; sync(); }
    void setPitch(float p) { pitch = p; sync(); }
    void setMute(bool m) { mute = m; sync(); }

    void created() override;
    void onEnable() override;
    void onDisable() override;
    void update() override { sync(); }

private:
    void sync();
    AudioService* svc_ = nullptr;  // set in created(); the world outlives its objects
    SourceId id_ = 0;
    SoundRef appliedClip_;
};

void bindAudio(TypeRegistry& r);

}  // namespace eng
