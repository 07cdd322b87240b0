#pragma once
// The engine's view of sound output. The game talks only to AudioDevice; the platform layer
// supplies a real implementation, and NullAudioDevice stands in when there is no output device
// (that is a normal configuration, not an error).
//
// Threading: single-threaded. Every call, update() included, comes from the main loop's thread.
// An implementation may mix on its own thread internally, but callers never need to lock.
//
// Volumes are linear gains in 0..1 (values outside are clamped). Pitch is a playback-rate factor:
// 1 is normal, 2 an octave up; pitch <= 0 holds the source (see setPitch).

#include <string>

#include "engine/audio/audio_types.h"

namespace eng {

class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // False for the null device: calls are accepted and nothing is heard.
    virtual bool hasOutput() const = 0;

    // --- Clips -------------------------------------------------------------------------------
    // Loads an Ogg Vorbis file (mono or stereo), decoded fully into memory, or, for a long one
    // (a level's music), read from the file as it plays; such a clip plays on a source but not
    // as a one-shot. Loading the same path again returns the same id. A file that can't be read
    // or decoded logs one line and gives kEmptyClip, so a missing sound is silent rather than
    // fatal.
    virtual ClipId loadClip(const std::string& path) = 0;
    // Frees a clip; anything playing it stops and sources holding it fall back to kEmptyClip.
    virtual void unloadClip(ClipId clip) = 0;
    // Length in seconds at pitch 1 (0 for kEmptyClip, unknown ids and on the null device).
    virtual double clipSeconds(ClipId clip) const = 0;

    // --- Sources -----------------------------------------------------------------------------
    // A new source is disabled, holds kEmptyClip, volume 1, pitch 1, not muted, not looping and
    // plays on enable. Configure it, then setEnabled(true). Sources are not spatialised: the game
    // is 2D, mono clips come out centred and stereo clips keep their channels.
    virtual SourceId createSource() = 0;
    // Stops everything on the source, one-shots included. Unknown ids are ignored.
    virtual void destroySource(SourceId source) = 0;

    // Changing the clip stops the source's current clip (not its one-shots).
    virtual void setClip(SourceId source, ClipId clip) = 0;
    // Volume and mute apply at once to the clip and to one-shots already playing on the source.
    virtual void setVolume(SourceId source, float volume) = 0;
    virtual void setMute(SourceId source, bool muted) = 0;
    // pitch <= 0 holds the source: the clip and its one-shots pause where they are, and
    // playOneShot() is dropped (not deferred) until the pitch is positive again, when the held
    // sounds resume from where they paused.
    virtual void setPitch(SourceId source, float pitch) = 0;
    // Looping applies to the source's clip; one-shots never loop.
    virtual void setLoop(SourceId source, bool loop) = 0;
    virtual void setPlayOnEnable(SourceId source, bool playOnEnable) = 0;
    // Which bus the source plays on: Sound (the default; through the scene's reverb) or Music
    // (dry; for a scene object that plays a track, such as the camera's music source).
    virtual void setBus(SourceId source, AudioBus bus) = 0;
    // Enabling a disabled source starts its clip when it has one and plays on enable. Disabling
    // stops the clip and its one-shots. Re-enabling an enabled source changes nothing.
    virtual void setEnabled(SourceId source, bool enabled) = 0;

    // Starts the source's clip from the beginning (restarts it when already playing). Ignored on a
    // disabled source; silent with kEmptyClip. Under pitch 0 it starts held.
    virtual void play(SourceId source) = 0;
    // Stops the clip and every one-shot on the source.
    virtual void stop(SourceId source) = 0;
    // Plays `clip` once on the source, on top of whatever it is already playing; several may
    // overlap. Heard at the source's volume times volumeScale, at its pitch. Dropped when the
    // source is disabled, held (pitch <= 0) or the clip is empty.
    virtual void playOneShot(SourceId source, ClipId clip, float volumeScale = 1.0f) = 0;
    // True while the clip or any one-shot on the source is playing or held.
    virtual bool isPlaying(SourceId source) const = 0;

    // --- Music -------------------------------------------------------------------------------
    // Streams an Ogg Vorbis file from disk on the Music bus and loops it without a gap. `volume`
    // is this track's gain, multiplied by the Music bus. Asking for the track already playing only
    // changes its volume. Returns false (after logging) if the file can't be opened; the previous
    // track has stopped by then.
    virtual bool playMusic(const std::string& path, float volume = 1.0f) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // --- Mix ---------------------------------------------------------------------------------
    // Bus gains, 0..1 (clamped); the game drives them from the player's two volume settings.
    virtual void setBusVolume(AudioBus bus, float volume) = 0;
    virtual float busVolume(AudioBus bus) const = 0;
    // Master gain of the listener, over both buses.
    virtual void setListenerGain(float gain) = 0;
    // Scene-wide reverb on the Sound bus; music stays dry. ReverbPreset::None turns it off. The
    // tail of sounds already in the reverb is cut when the preset changes.
    virtual void setReverb(ReverbPreset preset) = 0;
    virtual ReverbPreset reverb() const = 0;

    // Call once per rendered frame: refills the music stream and reaps finished one-shots. Music
    // keeps enough audio queued for several frames, so a long frame does not starve it.
    virtual void update() = 0;
};

}  // namespace eng
