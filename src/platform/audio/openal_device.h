#pragma once
// The OpenAL Soft back end: an AudioDevice on a real output device or on a loopback device that
// mixes into memory when asked (tests and headless tools drive it that way).
//
// Each device owns its own context and makes it current before touching AL, so several devices
// may exist at once; all calls still come from the one main-loop thread.

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"

namespace plat {

class VorbisStream;

enum class LoopbackSampleType : std::uint8_t { Float32, Int16 };

class OpenAlAudioDevice final : public eng::AudioDevice {
public:
    // Loopback output format: interleaved stereo at 44.1 kHz.
    static constexpr int kLoopbackRate = 44100;
    static constexpr int kLoopbackChannels = 2;

    // Opens an output device (empty name: the system default). nullptr, with a one-line reason in
    // `error`, when no device or context can be had.
    static std::unique_ptr<OpenAlAudioDevice> openOutput(const std::string& deviceName,
                                                         std::string& error);
    // Opens a loopback device rendering 44.1 kHz stereo in the given sample type.
    static std::unique_ptr<OpenAlAudioDevice> openLoopback(LoopbackSampleType sampleType,
                                                           std::string& error);
    ~OpenAlAudioDevice() override;

    bool isLoopback() const { return loopback_; }
    // Loopback only: mixes the next `frames` frames and returns them interleaved (L, R, ...), as
    // floats in -1..1 or as 16-bit samples, converting from the device's own sample type when
    // they differ. Time on a loopback device advances only here. Empty on an output device.
    std::vector<float> render(std::size_t frames);
    std::vector<std::int16_t> renderInt16(std::size_t frames);
    // False when the driver lacks the effects extension; setReverb is then recorded but unheard.
    bool hasReverb() const { return efx_; }
    // Clips loaded from now on that are longer than this many seconds stream from their file
    // (kStreamClipSeconds by default; tests use short files).
    void setStreamClipsLongerThan(double seconds) { streamAbove_ = seconds; }

    bool hasOutput() const override { return true; }

    eng::ClipId loadClip(const std::string& path) override;
    void unloadClip(eng::ClipId clip) override;
    double clipSeconds(eng::ClipId clip) const override;

    eng::SourceId createSource() override;
    void destroySource(eng::SourceId source) override;
    void setClip(eng::SourceId source, eng::ClipId clip) override;
    void setVolume(eng::SourceId source, float volume) override;
    void setMute(eng::SourceId source, bool muted) override;
    void setPitch(eng::SourceId source, float pitch) override;
    void setLoop(eng::SourceId source, bool loop) override;
    void setPlayOnEnable(eng::SourceId source, bool playOnEnable) override;
    void setEnabled(eng::SourceId source, bool enabled) override;
    void play(eng::SourceId source) override;
    void stop(eng::SourceId source) override;
    void playOneShot(eng::SourceId source, eng::ClipId clip, float volumeScale) override;
    bool isPlaying(eng::SourceId source) const override;

    bool playMusic(const std::string& path, float volume) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return music_.active; }

    void setBusVolume(eng::AudioBus bus, float volume) override;
    float busVolume(eng::AudioBus bus) const override;
    void setBus(eng::SourceId source, eng::AudioBus bus) override;
    void setListenerGain(float gain) override;
    void setReverb(eng::ReverbPreset preset) override;
    eng::ReverbPreset reverb() const override { return reverb_; }

    void update() override;

private:
    // Music queue: kMusicBuffers x kMusicBufferFrames frames stay queued, about 0.75 s at
    // 44.1 kHz, so several long frames in a row still don't starve the stream.
    static constexpr std::size_t kMusicBuffers = 4;
    static constexpr std::size_t kMusicBufferFrames = 8192;
    // Clips longer than this (a level's music on the camera's source) are not decoded whole but
    // streamed from their file as they play: a 70-s stereo track would hold 12 MiB of samples,
    // twice over while it loads.
    static constexpr double kStreamClipSeconds = 20.0;
    // Cap on AL sources used for one-shots across all sources; past it new one-shots are dropped.
    static constexpr std::size_t kMaxOneShotVoices = 128;

    struct Clip {
        ALuint buffer = 0;      // the whole clip; 0 for a streamed one
        double seconds = 0.0;
        std::string path;
        bool streamed = false;  // read from its file as it plays
    };
    // A file read into a queue of kMusicBuffers buffers on one AL source as it plays: the music
    // and the streamed clips.
    struct Feed {
        std::unique_ptr<VorbisStream> file;
        std::array<ALuint, kMusicBuffers> buffers{};  // made on first use
        std::vector<std::int16_t> scratch;
        bool loop = true;    // round the file again at its end
        bool ended = false;  // the file is used up: what is queued plays out

        // Opens `path` afresh and queues its first buffers on `source`, left initial (rewound);
        // false, with `error`, when it cannot be opened or holds no audio.
        bool start(const std::string& path, ALuint source, std::string& error);
        // Gives the buffers `source` has played back to its queue with what comes next; none
        // once the file has ended.
        void refill(ALuint source);
        // Stops `source`, empties its queue, and lets the buffers and the file go.
        void drop(ALuint source);

    private:
        bool fill(ALuint buffer);
    };
    struct Voice {  // one one-shot in flight
        ALuint al = 0;
        eng::ClipId clip = eng::kEmptyClip;
        float scale = 1.0f;
    };
    struct Source {
        ALuint main = 0;  // plays the assigned clip
        eng::ClipId clip = eng::kEmptyClip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool muted = false;
        bool loop = false;
        bool enabled = false;
        bool playOnEnable = true;
        eng::AudioBus bus = eng::AudioBus::Sound;
        bool clipActive = false;  // the clip was started and has not finished (it may be held)
        std::vector<Voice> oneShots;
        Feed feed;  // a streamed clip plays from it, refilled by update()
    };
    struct Music {
        Feed feed;  // always looping; its buffers are made when the device opens
        std::string path;
        float volume = 1.0f;
        ALuint source = 0;
        bool active = false;
    };

    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback,
                      LoopbackSampleType sampleType);
    static std::unique_ptr<OpenAlAudioDevice> finishOpen(ALCdevice* device, const ALCint* attrs,
                                                         bool loopback,
                                                         LoopbackSampleType sampleType,
                                                         std::string& error);
    bool initialise(std::string& error);

    void bind() const;
    Source* find(eng::SourceId id);
    const Source* find(eng::SourceId id) const;
    float sourceGain(const Source& s) const;
    void applyGain(Source& s);
    void applyMusicGain();
    void prepareSfxSource(ALuint al) const;
    ALuint acquireVoice();
    void releaseVoice(Voice& voice);
    void stopAll(Source& s);
    const Clip* streamedClip(const Source& s) const;

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    LoopbackSampleType sampleType_ = LoopbackSampleType::Float32;

    std::unordered_map<eng::ClipId, Clip> clips_;
    std::unordered_map<std::string, eng::ClipId> clipsByPath_;
    eng::ClipId nextClip_ = 1;
    double streamAbove_ = kStreamClipSeconds;

    std::unordered_map<eng::SourceId, Source> sources_;
    eng::SourceId nextSource_ = 1;
    std::vector<ALuint> freeVoices_;
    std::size_t voiceCount_ = 0;

    Music music_;
    float soundBus_ = 1.0f;
    float musicBus_ = 1.0f;

    bool efx_ = false;
    bool eaxReverb_ = false;
    ALuint reverbSlot_ = 0;
    ALuint reverbEffect_ = 0;
    eng::ReverbPreset reverb_ = eng::ReverbPreset::None;
};

// The device the game starts with: the named (or default) output, or, when none can be opened,
// the null device after one log line. Never returns nullptr.
std::unique_ptr<eng::AudioDevice> openAudioDevice(const std::string& deviceName = {});

}  // namespace plat
