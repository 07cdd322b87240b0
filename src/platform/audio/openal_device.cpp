/*
 * Plays clips, one-shots and music through OpenAL, to an output device or into memory by loopback.
 * Short clips are decoded into one buffer; longer ones keep just their path and are streamed by a
 * Feed, as music is. A source has its own AL source for its clip and borrows voices from a shared
 * pool for one-shots. update has to run regularly, because it refills the streams, returns
 * finished voices to the pool and restarts streams that ran dry. AL calls act on the current
 * context, so public methods call bind before they touch AL.
 */
#include "platform/audio/openal_device.h"

#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/null_audio_device.h"
#include "platform/audio/vorbis_file.h"

namespace plat {

namespace {

void logLine(const std::string& message) {
    std::fprintf(stderr, "[audio] %s\n", message.c_str());
}

// Clamps to 0..1; NaN counts as 0 so a bad value silences rather than blasts.
float unitGain(float v) {
    // The negated test is what catches NaN, which fails every ordered comparison. Written as v <=
    // 0 it would let NaN through to the next line, where it would come out as 1.
    if (!(v > 0.0f)) return 0.0f;
    return v < 1.0f ? v : 1.0f;
}

ALenum formatFor(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Takes single samples, not frames: 1000 stereo frames are 2000 samples and so 4000 bytes.
ALsizei byteCount(std::size_t samples) {
    return static_cast<ALsizei>(samples * sizeof(std::int16_t));
}

// The tables are static, so the returned pointer outlives the call. Null stands for no reverb, and
// setReverb answers it by emptying the effect slot.
const EFXEAXREVERBPROPERTIES* presetProperties(eng::ReverbPreset preset) {
    using P = eng::ReverbPreset;
    static constexpr EFXEAXREVERBPROPERTIES kStoneCorridor = EFX_REVERB_PRESET_STONECORRIDOR;
    static constexpr EFXEAXREVERBPROPERTIES kForest = EFX_REVERB_PRESET_FOREST;
    static constexpr EFXEAXREVERBPROPERTIES kConcertHall = EFX_REVERB_PRESET_CONCERTHALL;
    static constexpr EFXEAXREVERBPROPERTIES kCave = EFX_REVERB_PRESET_CAVE;
    static constexpr EFXEAXREVERBPROPERTIES kMountains = EFX_REVERB_PRESET_MOUNTAINS;
    static constexpr EFXEAXREVERBPROPERTIES kHall = EFX_REVERB_PRESET_CASTLE_HALL;
    static constexpr EFXEAXREVERBPROPERTIES kRoom = EFX_REVERB_PRESET_ROOM;
    static constexpr EFXEAXREVERBPROPERTIES kStoneRoom = EFX_REVERB_PRESET_STONEROOM;
    static constexpr EFXEAXREVERBPROPERTIES kArena = EFX_REVERB_PRESET_ARENA;
    static constexpr EFXEAXREVERBPROPERTIES kChapel = EFX_REVERB_PRESET_CHAPEL;
    static constexpr EFXEAXREVERBPROPERTIES kSewer = EFX_REVERB_PRESET_SEWERPIPE;
    static constexpr EFXEAXREVERBPROPERTIES kUnderwater = EFX_REVERB_PRESET_UNDERWATER;
    static constexpr EFXEAXREVERBPROPERTIES kCity = EFX_REVERB_PRESET_CITY;
    static constexpr EFXEAXREVERBPROPERTIES kPlain = EFX_REVERB_PRESET_PLAIN;
    switch (preset) {
        case P::None:
            return nullptr;
        case P::StoneCorridor:
            return &kStoneCorridor;
        case P::Forest:
            return &kForest;
        case P::ConcertHall:
            return &kConcertHall;
        case P::Cave:
            return &kCave;
        case P::Mountains:
            return &kMountains;
        case P::Hall:
            return &kHall;
        case P::Room:
            return &kRoom;
        case P::StoneRoom:
            return &kStoneRoom;
        case P::Arena:
            return &kArena;
        case P::Chapel:
            return &kChapel;
        case P::Sewer:
            return &kSewer;
        case P::Underwater:
            return &kUnderwater;
        case P::City:
            return &kCity;
        case P::Plain:
            return &kPlain;
    }
    // A value that no case handles gives null as well and so behaves like None.
    return nullptr;
}

// `eax` has to match the effect type chosen in initialise, since an effect accepts just the
// parameters of its own type. This changes the effect object alone; the slot keeps its old sound
// until the effect is attached again.
void loadReverb(ALuint effect, bool eax, const EFXEAXREVERBPROPERTIES& p) {
    if (eax) {
        alEffectf(effect, AL_EAXREVERB_DENSITY, p.flDensity);
        alEffectf(effect, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
        alEffectf(effect, AL_EAXREVERB_GAIN, p.flGain);
        alEffectf(effect, AL_EAXREVERB_GAINHF, p.flGainHF);
        alEffectf(effect, AL_EAXREVERB_GAINLF, p.flGainLF);
        alEffectf(effect, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
        alEffectf(effect, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
        alEffectf(effect, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
        alEffectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
        alEffectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
        alEffectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
        alEffectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
        alEffectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
        alEffectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
        alEffectf(effect, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
        alEffectf(effect, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
        alEffectf(effect, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
        alEffectf(effect, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
        alEffectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
        alEffectf(effect, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
        alEffectf(effect, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
        alEffectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
        alEffecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
    } else {
        // The plain reverb has no LF, pan, echo or modulation controls.
        alEffectf(effect, AL_REVERB_DENSITY, p.flDensity);
        alEffectf(effect, AL_REVERB_DIFFUSION, p.flDiffusion);
        alEffectf(effect, AL_REVERB_GAIN, p.flGain);
        alEffectf(effect, AL_REVERB_GAINHF, p.flGainHF);
        alEffectf(effect, AL_REVERB_DECAY_TIME, p.flDecayTime);
        alEffectf(effect, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
        alEffectf(effect, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
        alEffectf(effect, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
        alEffectf(effect, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
        alEffectf(effect, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
        alEffectf(effect, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
        alEffectf(effect, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
        alEffecti(effect, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
    }
}

// A failed query leaves `state` untouched, so a source name of 0 reads as stopped.
ALint sourceState(ALuint al) {
    ALint state = AL_STOPPED;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    return state;
}

ALint sourceQueued(ALuint al) {
    ALint queued = 0;
    alGetSourcei(al, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

}  // namespace

// --- Opening and closing ----------------------------------------------------------------------

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback,
                                     LoopbackSampleType sampleType)
    : device_(device), context_(context), loopback_(loopback), sampleType_(sampleType) {}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openOutput(const std::string& deviceName,
                                                                 std::string& error) {
    // A null name asks OpenAL for the default device.
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        error = deviceName.empty() ? "no default output device"
                                   : "output device '" + deviceName + "' not found";
        return nullptr;
    }
    // The game is 2D: plain stereo, so no head-related filtering even on headphones.
    const ALCint attrs[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    return finishOpen(device, attrs, false, LoopbackSampleType::Float32, error);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::openLoopback(LoopbackSampleType sampleType,
                                                                   std::string& error) {
    // Asked of the null device because none is open yet, and the loopback functions below may not
    // be called without the extension.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        error = "the OpenAL driver has no loopback rendering";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (device == nullptr) {
        error = "cannot open a loopback device";
        return nullptr;
    }
    const ALCint type = sampleType == LoopbackSampleType::Float32 ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT;
    if (alcIsRenderFormatSupportedSOFT(device, kLoopbackRate, ALC_STEREO_SOFT, type) == ALC_FALSE) {
        // finishOpen has not taken the device over yet, so this exit must close it itself.
        alcCloseDevice(device);
        error = "the loopback device cannot render 44.1 kHz stereo in that sample type";
        return nullptr;
    }
    // The limiter is off so what a caller measures is the plain mix.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            type,
                            ALC_FREQUENCY,
                            kLoopbackRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            0};
    return finishOpen(device, attrs, true, sampleType, error);
}

// Takes ownership of `device` on entry: it is closed here if the context fails, and belongs to the
// returned object otherwise. Callers must not close it after this call.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::finishOpen(ALCdevice* device,
                                                                 const ALCint* attrs, bool loopback,
                                                                 LoopbackSampleType sampleType,
                                                                 std::string& error) {
    ALCcontext* context = alcCreateContext(device, attrs);
    if (context == nullptr) {
        alcCloseDevice(device);
        error = "cannot create an audio context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioDevice> out(
        new OpenAlAudioDevice(device, context, loopback, sampleType));
    // Returning null destroys `out`, whose destructor releases the context and the device, so
    // nothing is closed by hand here.
    if (!out->initialise(error)) return nullptr;
    return out;
}

bool OpenAlAudioDevice::initialise(std::string& error) {
    bind();
    // AL keeps an error until it is read. Clearing it first makes the check below speak for the
    // calls in between and not for something older.
    alGetError();
    alListenerf(AL_GAIN, 1.0f);

    alGenSources(1, &music_.source);
    alGenBuffers(static_cast<ALsizei>(music_.feed.buffers.size()), music_.feed.buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        error = "cannot create the music stream";
        return false;
    }
    // Music is 2D and dry: no reverb send.
    alSourcei(music_.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(music_.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(music_.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(music_.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);

    // Reverb is optional, unlike the music stream above: if it can't be set up, initialise still
    // succeeds and the device plays dry.
    if (alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_TRUE) {
        alGenAuxiliaryEffectSlots(1, &reverbSlot_);
        alGenEffects(1, &reverbEffect_);
        if (alGetError() == AL_NO_ERROR) {
            // The richer EAX reverb is tried first. A driver without it raises an error, which the
            // next line both reads and clears, so the last check judges the plain fallback alone.
            // eaxReverb_ later tells loadReverb which parameter set to write.
            alEffecti(reverbEffect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
            eaxReverb_ = alGetError() == AL_NO_ERROR;
            if (!eaxReverb_) alEffecti(reverbEffect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
            efx_ = alGetError() == AL_NO_ERROR;
        }
        // Leaves no error behind for the next method that checks.
        alGetError();
    }
    return true;
}

// The order matters: sources go before clip buffers, because AL refuses to delete a buffer that is
// still attached, and AL objects go while their context is still current.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    bind();
    stopMusic();
    for (auto& [id, source] : sources_) {
        // stopAll hands the source's voices back to the pool, so the freeVoices_ loop below also
        // deletes those that were still sounding.
        stopAll(source);
        source.feed.drop(source.main);
        alDeleteSources(1, &source.main);
    }
    for (ALuint voice : freeVoices_) alDeleteSources(1, &voice);
    music_.feed.drop(music_.source);
    alDeleteSources(1, &music_.source);
    for (auto& [id, clip] : clips_)
        if (clip.buffer != 0) alDeleteBuffers(1, &clip.buffer);
    if (efx_) {
        alDeleteAuxiliaryEffectSlots(1, &reverbSlot_);
        alDeleteEffects(1, &reverbEffect_);
    }
    // A context should not be current when it is destroyed, and the device can be closed only once
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// A failed open is logged and answered with the null device, so callers get an object they can use
// without a check.
std::unique_ptr<eng::AudioDevice> openAudioDevice(const std::string& deviceName) {
    std::string error;
    if (auto device = OpenAlAudioDevice::openOutput(deviceName, error)) return device;
    logLine("sound is off: " + error);
    return std::make_unique<eng::NullAudioDevice>();
}

// The current context is shared by the whole process. With two devices open, a call made without
// this could act on the other one. Comparing first saves a needless switch.
void OpenAlAudioDevice::bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// --- Loopback rendering -----------------------------------------------------------------------

std::vector<float> OpenAlAudioDevice::render(std::size_t frames) {
    // A device opened for output can't be rendered from and gives an empty vector.
    if (!loopback_) return {};
    const std::size_t count = frames * kLoopbackChannels;
    std::vector<float> out(count);
    if (sampleType_ == LoopbackSampleType::Float32) {
        // The driver writes the sample type the context was created with, so the buffer must be of
        // that type; the other type goes through a temporary and is converted.
        alcRenderSamplesSOFT(device_, out.data(), static_cast<ALCsizei>(frames));
    } else {
        std::vector<std::int16_t> raw(count);
        alcRenderSamplesSOFT(device_, raw.data(), static_cast<ALCsizei>(frames));
        // Dividing by 32768 keeps the result in range: -32768 becomes exactly -1, 16384 becomes
        // 0.5 and 32767 ends just below 1.
        std::transform(raw.begin(), raw.end(), out.begin(),
                       [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    }
    return out;
}

std::vector<std::int16_t> OpenAlAudioDevice::renderInt16(std::size_t frames) {
    if (!loopback_) return {};
    const std::size_t count = frames * kLoopbackChannels;
    std::vector<std::int16_t> out(count);
    if (sampleType_ == LoopbackSampleType::Int16) {
        alcRenderSamplesSOFT(device_, out.data(), static_cast<ALCsizei>(frames));
    } else {
        std::vector<float> raw(count);
        alcRenderSamplesSOFT(device_, raw.data(), static_cast<ALCsizei>(frames));
        std::transform(raw.begin(), raw.end(), out.begin(), [](float s) {
            // With the limiter off the mix can pass 1, which would not fit 16 bits, so it is
            // clamped first. 1.7 becomes 32767, 0.5 becomes 16384 after rounding and -1 becomes
            // -32767.
            const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
            return static_cast<std::int16_t>(std::lround(scaled));
        });
    }
    return out;
}

// --- Clips ------------------------------------------------------------------------------------

eng::ClipId OpenAlAudioDevice::loadClip(const std::string& path) {
    if (path.empty()) return eng::kEmptyClip;
    // A path loaded twice gives the same id, and users are not counted: one unloadClip takes the
    // clip away from everyone who loaded it.
    if (const auto it = clipsByPath_.find(path); it != clipsByPath_.end()) return it->second;

    std::string error;
    auto stream = VorbisStream::open(path, error);
    // A clip exactly streamAbove_ long is still decoded whole. For a longer one the stream opened
    // here just supplies the length and is closed on return; Feed::start opens the file again for
    // each play. Its `buffer` is not filled, and other methods tell such clips by `streamed`.
    if (stream && stream->seconds() > streamAbove_) {
        Clip clip;
        clip.path = path;
        clip.seconds = stream->seconds();
        clip.streamed = true;
        const eng::ClipId id = nextClip_++;
        clips_.emplace(id, std::move(clip));
        clipsByPath_.emplace(path, id);
        return id;
    }
    // Short: decoded whole, from the file already open (a file that cannot be streamed, say
    // one that cannot seek, is decoded on its own).
    const auto pcm = stream ? stream->decodeAll(error) : decodeVorbisFile(path, error);
    if (!pcm) {
        logLine("cannot load clip " + path + ": " + error);
        return eng::kEmptyClip;
    }
    bind();
    alGetError();
    Clip clip;
    clip.path = path;
    // Counted in frames, so the channel count plays no part: 66150 frames at 44100 Hz are 1.5 s.
    clip.seconds = static_cast<double>(pcm->frames()) / pcm->sampleRate;
    alGenBuffers(1, &clip.buffer);
    alBufferData(clip.buffer, formatFor(pcm->channels), pcm->samples.data(),
                 byteCount(pcm->samples.size()), pcm->sampleRate);
    // The maps are filled only after this check, so a failed path is not remembered and the next
    // call tries it again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &clip.buffer);
        logLine("cannot load clip " + path + ": the driver refused its audio data");
        return eng::kEmptyClip;
    }
    const eng::ClipId id = nextClip_++;
    clips_.emplace(id, std::move(clip));
    clipsByPath_.emplace(path, id);
    return id;
}

void OpenAlAudioDevice::unloadClip(eng::ClipId id) {
    const auto it = clips_.find(id);
    if (it == clips_.end()) return;
    bind();
    // A buffer still attached to a source can't be deleted, so detach it everywhere first.
    for (auto& [sid, source] : sources_) {
        // The predicate does the release itself: the voice goes back to the pool before its entry
        // is erased, or it would be lost to later one-shots.
        std::erase_if(source.oneShots, [&](Voice& v) {
            if (v.clip != id) return false;
            releaseVoice(v);
            return true;
        });
        if (source.clip == id) {
            alSourceStop(source.main);
            alSourcei(source.main, AL_BUFFER, 0);
            // Closes the file if the clip was streaming. The feed's own buffers stay with the
            // source, ready for its next streamed clip.
            source.feed.file.reset();
            source.clip = eng::kEmptyClip;
            source.clipActive = false;
        }
    }
    if (it->second.buffer != 0) alDeleteBuffers(1, &it->second.buffer);
    // The path is read from the entry the next line destroys, so this erase has to come first.
    clipsByPath_.erase(it->second.path);
    clips_.erase(it);
}

// An unknown or unloaded id lasts 0 seconds.
double OpenAlAudioDevice::clipSeconds(eng::ClipId id) const {
    const auto it = clips_.find(id);
    return it == clips_.end() ? 0.0 : it->second.seconds;
}

// --- Sources ----------------------------------------------------------------------------------

OpenAlAudioDevice::Source* OpenAlAudioDevice::find(eng::SourceId id) {
    const auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

const OpenAlAudioDevice::Source* OpenAlAudioDevice::find(eng::SourceId id) const {
    const auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

// Mute wins over volume but leaves it stored, so unmuting brings the old level back. Volume 0.5 on
// a bus at 0.8 gives 0.4.
float OpenAlAudioDevice::sourceGain(const Source& s) const {
    return s.muted ? 0.0f : s.volume * (s.bus == eng::AudioBus::Music ? musicBus_ : soundBus_);
}

// Has to follow a change of volume, mute or bus, because AL holds the finished product. With a
// source gain of 0.4, a one-shot started at scale 0.5 plays at 0.2.
void OpenAlAudioDevice::applyGain(Source& s) {
    const float gain = sourceGain(s);
    alSourcef(s.main, AL_GAIN, gain);
    for (const Voice& v : s.oneShots) alSourcef(v.al, AL_GAIN, gain * v.scale);
}

void OpenAlAudioDevice::prepareSfxSource(ALuint al) const {
    // Not spatialised: at the listener, relative to it, with no distance attenuation. Stereo
    // clips go straight to their output channels.
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(al, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    // Send 0 of the source feeds the one reverb slot shared by the whole device, so setReverb
    // changes the room for them together.
    if (efx_) {
        alSource3i(al, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(reverbSlot_), 0,
                   AL_FILTER_NULL);
    }
}

eng::SourceId OpenAlAudioDevice::createSource() {
    bind();
    alGetError();
    Source s;
    alGenSources(1, &s.main);
    if (alGetError() != AL_NO_ERROR) {
        // Out of driver sources: hand back an id anyway so the caller's calls stay valid; it
        // stays silent.
        logLine("out of sources; a sound source will be silent");
        s.main = 0;
    } else {
        prepareSfxSource(s.main);
        // A new source takes the present bus volume at once, without waiting for the next
        // setBusVolume.
        alSourcef(s.main, AL_GAIN, sourceGain(s));
    }
    const eng::SourceId id = nextSource_++;
    sources_.emplace(id, std::move(s));
    return id;
}

// The clip stays assigned, so play can start it again from the beginning. Clearing clipActive also
// keeps update from refilling a stopped stream.
void OpenAlAudioDevice::stopAll(Source& s) {
    alSourceStop(s.main);
    s.clipActive = false;
    for (Voice& v : s.oneShots) releaseVoice(v);
    s.oneShots.clear();
}

void OpenAlAudioDevice::destroySource(eng::SourceId id) {
    Source* s = find(id);
    if (s == nullptr) return;
    bind();
    stopAll(*s);
    // The feed's buffers are detached and deleted while the source still exists. A source that
    // never streamed has none, and drop then just returns.
    s->feed.drop(s->main);
    if (s->main != 0) alDeleteSources(1, &s->main);
    sources_.erase(id);
}

void OpenAlAudioDevice::setClip(eng::SourceId id, eng::ClipId clip) {
    Source* s = find(id);
    // Setting the clip a source already has does nothing, so it does not cut off a clip that is
    // playing. A different clip stops the old one and waits for play.
    if (s == nullptr || s->clip == clip) return;
    bind();
    const auto it = clips_.find(clip);
    alSourceStop(s->main);
    // A streamed clip attaches no buffer here; Feed::start queues its data when it is played.
    // Setting the buffer needs a stopped source, hence the stop above.
    alSourcei(s->main, AL_BUFFER, it == clips_.end() ? 0 : static_cast<ALint>(it->second.buffer));
    s->feed.file.reset();
    // An unknown id is stored as the empty clip, so play then does nothing.
    s->clip = it == clips_.end() ? eng::kEmptyClip : clip;
    s->clipActive = false;
    // A streamed clip loops by reading its file round again, never by looping the queue.
    const bool streamed = it != clips_.end() && it->second.streamed;
    alSourcei(s->main, AL_LOOPING, s->loop && !streamed ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::setVolume(eng::SourceId id, float volume) {
    Source* s = find(id);
    if (s == nullptr) return;
    bind();
    s->volume = unitGain(volume);
    applyGain(*s);
}

void OpenAlAudioDevice::setMute(eng::SourceId id, bool muted) {
    Source* s = find(id);
    if (s == nullptr) return;
    bind();
    s->muted = muted;
    applyGain(*s);
}

void OpenAlAudioDevice::setPitch(eng::SourceId id, float pitch) {
    Source* s = find(id);
    if (s == nullptr) return;
    // Negative values and NaN become 0, which means held.
    if (!(pitch > 0.0f)) pitch = 0.0f;
    bind();
    // Read before the new pitch is stored, since the steps below depend on the change and not on
    // the value alone. Going from 1 to 0 pauses, a second 0 changes nothing, and going from 0 to
    // 0.5 sets the pitch and resumes.
    const bool wasHeld = s->pitch <= 0.0f;
    s->pitch = pitch;
    if (pitch <= 0.0f) {
        // AL has no pitch 0, so hold by pausing. Paused sources keep their position.
        if (!wasHeld) {
            if (sourceState(s->main) == AL_PLAYING) alSourcePause(s->main);
            for (const Voice& v : s->oneShots) {
                if (sourceState(v.al) == AL_PLAYING) alSourcePause(v.al);
            }
        }
        return;
    }
    alSourcef(s->main, AL_PITCH, pitch);
    for (const Voice& v : s->oneShots) alSourcef(v.al, AL_PITCH, pitch);
    if (wasHeld) {
        // Resume what the hold paused, and start a clip that was asked to play while held.
        const ALint state = sourceState(s->main);
        // AL_INITIAL is the state play leaves a clip in when the source is held. A stopped clip is
        // left out, so one that had already finished does not start over.
        if (s->clipActive && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(s->main);
        for (const Voice& v : s->oneShots) {
            if (sourceState(v.al) == AL_PAUSED) alSourcePlay(v.al);
        }
    }
}

void OpenAlAudioDevice::setLoop(eng::SourceId id, bool loop) {
    Source* s = find(id);
    if (s == nullptr) return;
    bind();
    s->loop = loop;
    s->feed.loop = loop;  // a clip streaming now reads on, or stops, at its file's end
    // A looping AL source doesn't report its buffers as processed. On a stream, refill would get
    // none back and the few queued buffers would repeat, so AL looping stays off there.
    alSourcei(s->main, AL_LOOPING, loop && !streamedClip(*s) ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::setPlayOnEnable(eng::SourceId id, bool playOnEnable) {
    if (Source* s = find(id)) s->playOnEnable = playOnEnable;
}

void OpenAlAudioDevice::setEnabled(eng::SourceId id, bool enabled) {
    Source* s = find(id);
    // Enabling a source that is already enabled returns here, so its clip is not restarted.
    if (s == nullptr || s->enabled == enabled) return;
    bind();
    s->enabled = enabled;
    if (!enabled) {
        // Disabling forgets the position: with playOnEnable the clip later begins at its start,
        // and one-shots do not come back.
        stopAll(*s);
        return;
    }
    if (s->playOnEnable && s->clip != eng::kEmptyClip) play(id);
}

// Restarts the source's clip and leaves its one-shots sounding. A disabled source ignores the
// call, and does not make up for it when enabled.
void OpenAlAudioDevice::play(eng::SourceId id) {
    Source* s = find(id);
    if (s == nullptr || !s->enabled) return;
    bind();
    // Rewind rather than just play, so a finished or held clip restarts from its first sample.
    alSourceStop(s->main);
    if (const Clip* streamed = streamedClip(*s)) {
        std::string error;
        // Set before start, which already reads the first buffers by this flag. A looping file
        // shorter than those buffers is read round again while they fill.
        s->feed.loop = s->loop;
        // A source without an AL source stops at the first test, so its file is not opened and no
        // failure is logged.
        s->clipActive = s->main != 0 && s->feed.start(streamed->path, s->main, error);
        if (!s->clipActive && s->main != 0)
            logLine("cannot play clip " + streamed->path + ": " + error);
    } else {
        // Rewinding puts the source in AL_INITIAL, the state setPitch looks for when a held source
        // is released.
        alSourceRewind(s->main);
        s->clipActive = s->clip != eng::kEmptyClip && s->main != 0;
    }
    // A held source stays prepared with clipActive set, and setPitch starts it when the pitch
    // rises above 0.
    if (s->clipActive && s->pitch > 0.0f) alSourcePlay(s->main);
}

void OpenAlAudioDevice::stop(eng::SourceId id) {
    Source* s = find(id);
    if (s == nullptr) return;
    bind();
    stopAll(*s);
}

// Returns 0 when no voice can be had. Voices are created on demand and then reused, so voiceCount_
// is the number created, playing or not, and kMaxOneShotVoices bounds it for all sources together.
ALuint OpenAlAudioDevice::acquireVoice() {
    if (!freeVoices_.empty()) {
        const ALuint voice = freeVoices_.back();
        freeVoices_.pop_back();
        return voice;
    }
    if (voiceCount_ >= kMaxOneShotVoices) return 0;
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++voiceCount_;
    prepareSfxSource(voice);
    return voice;
}

// Gives the AL source back to the pool instead of deleting it. Detaching the buffer lets its clip
// be unloaded later. The entry in oneShots remains, so the caller must erase it, or the same voice
// could be shared by two owners.
void OpenAlAudioDevice::releaseVoice(Voice& voice) {
    alSourceStop(voice.al);
    alSourcei(voice.al, AL_BUFFER, 0);
    freeVoices_.push_back(voice.al);
    voice.al = 0;
}

void OpenAlAudioDevice::playOneShot(eng::SourceId id, eng::ClipId clip, float volumeScale) {
    Source* s = find(id);
    // Held sources drop one-shots instead of saving them: a burst of queued sounds when the
    // pitch comes back would be worse than missing them.
    if (s == nullptr || !s->enabled || s->pitch <= 0.0f) return;
    const auto it = clips_.find(clip);
    if (it == clips_.end() || it->second.streamed) return;  // a long track is no one-shot
    bind();
    const ALuint al = acquireVoice();
    if (al == 0) return;  // every voice busy: drop this one
    // The scale is kept with the voice, so applyGain can work out its gain again when the volume
    // changes while it sounds.
    Voice voice{al, clip, unitGain(volumeScale)};
    alSourcei(al, AL_BUFFER, static_cast<ALint>(it->second.buffer));
    alSourcei(al, AL_LOOPING, AL_FALSE);
    // A pooled voice still carries the pitch and gain of its last use, so both are set before it
    // starts.
    alSourcef(al, AL_PITCH, s->pitch);
    alSourcef(al, AL_GAIN, sourceGain(*s) * voice.scale);
    alSourcePlay(al);
    s->oneShots.push_back(voice);
}

bool OpenAlAudioDevice::isPlaying(eng::SourceId id) const {
    const Source* s = find(id);
    if (s == nullptr) return false;
    bind();
    // Paused and initial count as playing, so a held source still reports true. clipActive is
    // needed as well, because a source that was never played is not in the stopped state either.
    // AL is asked directly because clipActive is not cleared until the next update.
    if (s->clipActive && sourceState(s->main) != AL_STOPPED) return true;
    return std::any_of(s->oneShots.begin(), s->oneShots.end(),
                       [](const Voice& v) { return sourceState(v.al) != AL_STOPPED; });
}

// --- Streamed clips ---------------------------------------------------------------------------

const OpenAlAudioDevice::Clip* OpenAlAudioDevice::streamedClip(const Source& s) const {
    // Gives null for a short, empty or unloaded clip, so callers can use the result both as the
    // test and as the clip.
    const auto it = clips_.find(s.clip);
    return it != clips_.end() && it->second.streamed ? &it->second : nullptr;
}

// Opens the file, queues the first buffers and leaves the source ready but silent; the caller
// starts it. The source has to be stopped before the call, as play and playMusic see to.
bool OpenAlAudioDevice::Feed::start(const std::string& path, ALuint source, std::string& error) {
    // Empties the queue left by the last play. AL refuses new data for a buffer that is still
    // queued.
    alSourcei(source, AL_BUFFER, 0);
    file = VorbisStream::open(path, error);
    if (!file) return false;
    // Buffers are created on the first start and reused by later ones, since a zero first name
    // means there are none yet.
    if (buffers[0] == 0) alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    // Sized in samples for this file's channels: a stereo file needs twice the room of a mono one
    // for the same frames.
    scratch.assign(kMusicBufferFrames * static_cast<std::size_t>(file->channels()), 0);
    ended = false;
    for (ALuint buffer : buffers) {
        // A short file may end before the buffers are used up. Those already queued still play,
        // and the rest stay unused.
        if (!fill(buffer)) break;
        alSourceQueueBuffers(source, 1, &buffer);
    }
    alSourceRewind(source);  // initial, like a rewound clip: a held source starts it on release
    if (sourceQueued(source) == 0) {
        error = "the file holds no audio";
        return false;
    }
    return true;
}

// Reads the next stretch of the file into one buffer. Zero frames mark the feed as ended, and the
// buffer must then not be queued, as it would still hold old sound.
bool OpenAlAudioDevice::Feed::fill(ALuint buffer) {
    const std::size_t frames = loop ? file->readLooping(scratch) : file->read(scratch);
    if (frames == 0) {
        ended = true;
        return false;
    }
    // Sized by what was read and not by the scratch buffer, because the last read of a file may be
    // shorter: 100 stereo frames are 200 samples, and the rest of scratch is stale.
    const std::size_t samples = frames * static_cast<std::size_t>(file->channels());
    alBufferData(buffer, formatFor(file->channels()), scratch.data(), byteCount(samples),
                 file->sampleRate());
    return true;
}

// Takes back the buffers that have been played, fills them and queues them behind the others. Once
// the file has ended they are not queued again, so the queue runs out and the source stops by
// itself, which is how update learns that the clip is over.
void OpenAlAudioDevice::Feed::refill(ALuint source) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (!ended && fill(buffer)) alSourceQueueBuffers(source, 1, &buffer);
    }
}

// Unlike a stop, this gives up the buffers as well. They must leave the source before AL will
// delete them, and clearing the names makes a later start create new ones.
void OpenAlAudioDevice::Feed::drop(ALuint source) {
    file.reset();
    if (buffers[0] == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    buffers = {};
}

// --- Music ------------------------------------------------------------------------------------

void OpenAlAudioDevice::applyMusicGain() {
    alSourcef(music_.source, AL_GAIN, music_.volume * musicBus_);
}

bool OpenAlAudioDevice::playMusic(const std::string& path, float volume) {
    bind();
    // Asking for the track that is already playing changes its volume and does not restart it.
    if (music_.active && music_.path == path) {
        music_.volume = unitGain(volume);
        applyMusicGain();
        return true;
    }
    stopMusic();
    std::string error;
    if (!music_.feed.start(path, music_.source, error)) {
        logLine("cannot play music " + path + ": " + error);
        // start may fail after it has opened the file, so this closes it and leaves no
        // half-started track.
        stopMusic();
        return false;
    }
    music_.path = path;
    music_.volume = unitGain(volume);
    // The gain is set before playing, so the first samples don't sound at the previous track's
    // level.
    applyMusicGain();
    alSourcePlay(music_.source);
    music_.active = true;
    return true;
}

void OpenAlAudioDevice::stopMusic() {
    bind();
    // Stopping marks every queued buffer processed, and detaching the buffer empties the queue.
    alSourceStop(music_.source);
    alSourcei(music_.source, AL_BUFFER, 0);
    // Closes the file but keeps the feed's buffers for the next track; the destructor is what
    // deletes them.
    music_.feed.file.reset();
    music_.path.clear();
    music_.active = false;
}

// --- Mix --------------------------------------------------------------------------------------

void OpenAlAudioDevice::setBusVolume(eng::AudioBus bus, float volume) {
    bind();
    if (bus == eng::AudioBus::Music) {
        musicBus_ = unitGain(volume);
        applyMusicGain();
        // Sources can be on the music bus too, and follow it together with the music stream.
        for (auto& [id, source] : sources_)
            if (source.bus == eng::AudioBus::Music) applyGain(source);
        return;
    }
    soundBus_ = unitGain(volume);
    for (auto& [id, source] : sources_) applyGain(source);  // music-bus sources keep theirs
}

void OpenAlAudioDevice::setBus(eng::SourceId id, eng::AudioBus bus) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    bind();
    Source& s = it->second;
    s.bus = bus;
    // Music stays dry: a music source sends nothing to the reverb.
    if (efx_) {
        const ALint slot =
            bus == eng::AudioBus::Music ? AL_EFFECTSLOT_NULL : static_cast<ALint>(reverbSlot_);
        alSource3i(s.main, AL_AUXILIARY_SEND_FILTER, slot, 0, AL_FILTER_NULL);
        for (const Voice& v : s.oneShots)
            alSource3i(v.al, AL_AUXILIARY_SEND_FILTER, slot, 0, AL_FILTER_NULL);
    }
    // The gain depends on the bus: at volume 1, a move from a sound bus at 1 to a music bus at 0.4
    // drops the source to 0.4 at once.
    applyGain(s);
}

float OpenAlAudioDevice::busVolume(eng::AudioBus bus) const {
    return bus == eng::AudioBus::Music ? musicBus_ : soundBus_;
}

// Scales the finished mix, music included, on top of the bus volumes: a source at 0.4 heard
// through a listener gain of 0.5 comes out at 0.2.
void OpenAlAudioDevice::setListenerGain(float gain) {
    bind();
    alListenerf(AL_GAIN, unitGain(gain));
}

void OpenAlAudioDevice::setReverb(eng::ReverbPreset preset) {
    // Remembered even when there is no reverb to apply it to.
    reverb_ = preset;
    if (!efx_) return;
    bind();
    const EFXEAXREVERBPROPERTIES* props = presetProperties(preset);
    if (props == nullptr) {
        // Sources stay connected to the slot; with no effect in it their sends make no sound, and
        // the next preset needs no rewiring.
        alAuxiliaryEffectSloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        return;
    }
    loadReverb(reverbEffect_, eaxReverb_, *props);
    // The slot copies the effect's settings when attached, so attach after loading them.
    alAuxiliaryEffectSloti(reverbSlot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect_));
}

// --- Per frame --------------------------------------------------------------------------------

void OpenAlAudioDevice::update() {
    bind();
    for (auto& [id, s] : sources_) {
        // An open file is the mark of a streamed clip; a short one has its whole sound in one
        // buffer and needs no refill.
        if (s.clipActive && s.feed.file) {
            s.feed.refill(s.main);
            // A very long frame let the queue run dry and the source stopped: go on.
            if (!s.feed.ended && s.pitch > 0.0f && sourceState(s.main) == AL_STOPPED &&
                sourceQueued(s.main) > 0)
                alSourcePlay(s.main);
        }
        // Comes after the refill and restart above, so a stream that merely ran dry is playing
        // again by now and is not taken for finished.
        if (s.clipActive && sourceState(s.main) == AL_STOPPED) s.clipActive = false;
        std::erase_if(s.oneShots, [this](Voice& v) {
            // A paused voice is not stopped, so one-shots of a held source keep their voices until
            // they are released and run out.
            if (sourceState(v.al) != AL_STOPPED) return false;
            releaseVoice(v);
            return true;
        });
    }

    if (!music_.active) return;
    music_.feed.refill(music_.source);
    if (music_.feed.ended) {
        // Logged before stopMusic, which clears the path this message names.
        logLine("music stopped: " + music_.path + " yields no more audio");
        stopMusic();
        return;
    }
    // If a very long frame let the queue run dry the source stopped; start it again.
    if (sourceState(music_.source) != AL_PLAYING) alSourcePlay(music_.source);
}

}  // namespace plat
