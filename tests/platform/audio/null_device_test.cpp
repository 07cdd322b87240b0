// The null device, and the engine-side names the game configures audio with.

#include <gtest/gtest.h>

#include "engine/audio/null_audio_device.h"
#include "platform/audio/openal_device.h"

namespace {

TEST(NullAudioDevice, AcceptsEveryCall) {
    eng::NullAudioDevice device;
    eng::AudioDevice& audio = device;
    EXPECT_FALSE(audio.hasOutput());

    const eng::ClipId clip = audio.loadClip("sfx/sword.ogg");
    // Ids stay meaningful without output: a path gets a non-empty id, the same path gets that id
    // again, and only the empty path gives the empty clip.
    EXPECT_NE(clip, eng::kEmptyClip);
    EXPECT_EQ(audio.loadClip("sfx/sword.ogg"), clip);
    EXPECT_EQ(audio.loadClip(""), eng::kEmptyClip);
    EXPECT_EQ(audio.clipSeconds(clip), 0.0);

    const eng::SourceId source = audio.createSource();
    EXPECT_NE(source, eng::kNoSource);
    // Known, unknown and empty ids alike.
    for (const eng::SourceId id : {source, eng::SourceId{999}, eng::kNoSource}) {
        audio.setClip(id, clip);
        // Volume 2 and pitch 0 are deliberately extreme; the calls must simply return for a live,
        // an unknown and an empty id.
        audio.setVolume(id, 2.0f);
        audio.setMute(id, true);
        audio.setPitch(id, 0.0f);
        audio.setLoop(id, true);
        audio.setPlayOnEnable(id, true);
        audio.setEnabled(id, true);
        audio.play(id);
        audio.playOneShot(id, clip, 0.5f);
        audio.playOneShot(id, eng::kEmptyClip, 1.0f);
        // Nothing counts as playing, even right after play() on a looping, enabled source.
        EXPECT_FALSE(audio.isPlaying(id));
        audio.stop(id);
        audio.destroySource(id);
    }
    audio.unloadClip(clip);
    audio.unloadClip(12345);

    // Success here means the request was accepted, not that music sounds, so the next check
    // expects false.
    EXPECT_TRUE(audio.playMusic("music/theme.ogg", 0.7f));
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic();
    audio.setListenerGain(0.5f);
    audio.setReverb(eng::ReverbPreset::Cave);
    EXPECT_EQ(audio.reverb(), eng::ReverbPreset::Cave);
    audio.setBusVolume(eng::AudioBus::Music, 1.5f);
    // 1.5 comes back as 1.0, while 0.25 below is in range and comes back unchanged.
    EXPECT_EQ(audio.busVolume(eng::AudioBus::Music), 1.0f) << "clamped to 0..1";
    audio.setBusVolume(eng::AudioBus::Sound, 0.25f);
    EXPECT_EQ(audio.busVolume(eng::AudioBus::Sound), 0.25f);
    audio.update();
}

TEST(NullAudioDevice, IsWhatAnUnopenableOutputFallsBackTo) {
    const auto audio = plat::openAudioDevice("no such output device");
    // An unknown device name must still yield an object, one that reports no output.
    ASSERT_TRUE(audio);
    EXPECT_FALSE(audio->hasOutput());
}

TEST(ReverbPresetNames, RoundTripAndIgnoreCase) {
    for (const auto preset : eng::allReverbPresets()) {
        EXPECT_EQ(eng::reverbPresetFromName(eng::reverbPresetName(preset)), preset);
    }
    EXPECT_EQ(eng::reverbPresetFromName("stonecorridor"), eng::ReverbPreset::StoneCorridor);
    // An unknown name gives an empty optional, not a default preset.
    EXPECT_EQ(eng::reverbPresetFromName("Nowhere"), std::nullopt);
}

}  // namespace
