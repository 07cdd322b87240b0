/*
 * Links scene components to the audio device. Each component gets its own device source in
 * created(), and sync() then pushes its fields there on every update and before enabling or
 * playing, so plain field writes take effect. Sounds become device clips through the service's
 * cache, shared by the sources of one world.
 */
#include "engine/audio/audio_source.h"

#include "engine/reflect/type.h"

THEO_ENUM_NAMES(eng::AudioBus, "Sound", "Music");

namespace eng {

ClipId AudioService::clip(SoundRef s) {
    if (!s) return kEmptyClip;
    auto it = clips_.find(s.id);
    if (it != clips_.end()) return it->second;
    ClipId c = device_.loadClip(assets_.info(s).file.string());
    // A failed load is cached too, as kEmptyClip, so the file is not tried again on each use.
    clips_[s.id] = c;
    return c;
}

void AudioService::playMusic(SoundRef track, float volume) {
    if (!track) {
        device_.stopMusic();
        return;
    }
    device_.playMusic(assets_.info(track).file.string(), volume);
}

// The service, id and applied clip stay at their defaults, so a copy destroyed before created()
// releases nothing on the device.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clip(o.clip), volume(o.volume), pitch(o.pitch), mute(o.mute),
      loop(o.loop), playOnAwake(o.playOnAwake), bus(o.bus) {}  // a copy gets its own device source

AudioSource::~AudioSource() {
    if (svc_ && id_) svc_->device().destroySource(id_);
}

void AudioSource::created() {
    svc_ = world().findService<AudioService>();
    if (!svc_) return;  // a world without sound (some tests): every call is a no-op
    AudioDevice& d = svc_->device();
    id_ = d.createSource();
    d.setPlayOnEnable(id_, playOnAwake);
    d.setBus(id_, bus);
    sync();
}

void AudioSource::sync() {
    if (!svc_) return;
    AudioDevice& d = svc_->device();
    // Only a changed clip is sent, because changing it stops the one playing and this runs every
    // update.
    if (!(appliedClip_ == clip)) {
        d.setClip(id_, svc_->clip(clip));
        appliedClip_ = clip;
    }
    d.setVolume(id_, volume);
    d.setPitch(id_, pitch);
    d.setMute(id_, mute);
    d.setLoop(id_, loop);
}

void AudioSource::onEnable() {
    if (!svc_) return;
    // Fields go first, since enabling may start the clip at once and it must be the current one.
    sync();
    svc_->device().setEnabled(id_, true);  // starts the clip when it plays on enable
}

void AudioSource::onDisable() {
    if (svc_) svc_->device().setEnabled(id_, false);
}

void AudioSource::play() {
    if (!svc_) return;
    sync();
    svc_->device().play(id_);
}

void AudioSource::stop() {
    if (svc_) svc_->device().stop(id_);
}

void AudioSource::playOneShot(SoundRef s, float volumeScale) {
    if (!svc_ || !s) return;
    sync();
    svc_->device().playOneShot(id_, svc_->clip(s), volumeScale);
}

bool AudioSource::isPlaying() const { return svc_ && svc_->device().isPlaying(id_); }

void AudioSource::setClip(SoundRef s) {
    clip = s;
    sync();
}

void bindAudio(TypeRegistry& r) {
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("bus", &AudioSource::bus);
}

}  // namespace eng
