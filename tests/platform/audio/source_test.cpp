// Sources on a loopback device: clips come out, pitch 0 holds, enabling starts, empty is silent,
// volume and mute reach one-shots.

#include <gtest/gtest.h>

#include <algorithm>

#include "loopback_harness.h"
#include "ogg_fixture.h"

namespace {

using namespace test_audio;

// Plays short generated Ogg tones on a device that renders into memory, and judges from the
// loudness of time windows what was heard. The files are encoded once per suite, while each
// fixture test opens a device of its own, so bus volumes, sources and clip ids do not carry over.
// A test sets up a source, lets run() advance the device by some seconds, then holds rms() of the
// result against a loud or silent bound. Successive run() calls continue the same playback, so a
// test has to count how much of a clip the earlier calls used up.
class SourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tonePath_ = writeOgg("tone.ogg", sine(0.3, 440.0), 1);   // 0.3 s
        blipPath_ = writeOgg("blip.ogg", sine(0.1, 1000.0), 1);  // 0.1 s
        // Stereo with the tone on the left only.
        std::vector<float> left;
        for (float s : sine(0.3, 440.0)) {
            left.push_back(s);
            left.push_back(0.0f);
        }
        leftOnlyPath_ = writeOgg("left_only.ogg", left, 2);
    }

    void SetUp() override {
        device_ = openLoopback();
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // device.
        ASSERT_TRUE(device_);
        tone_ = device_->loadClip(tonePath_);
        blip_ = device_->loadClip(blipPath_);
        ASSERT_NE(tone_, eng::kEmptyClip);
        ASSERT_NE(blip_, eng::kEmptyClip);
    }

    // An enabled source holding `clip`, not yet playing.
    eng::SourceId enabledSource(eng::ClipId clip = eng::kEmptyClip) {
        const eng::SourceId s = device_->createSource();
        // Turned off before enabling, since otherwise setEnabled would start the clip and hide
        // what play() does. LoopbackInt16 below relies on a new source having it on.
        device_->setPlayOnEnable(s, false);
        device_->setClip(s, clip);
        device_->setEnabled(s, true);
        return s;
    }

    static inline std::string tonePath_, blipPath_, leftOnlyPath_;
    std::unique_ptr<plat::OpenAlAudioDevice> device_;
    eng::ClipId tone_ = eng::kEmptyClip;
    eng::ClipId blip_ = eng::kEmptyClip;
};

TEST_F(SourceTest, ClipPlaysToItsEndThenStops) {
    EXPECT_NEAR(device_->clipSeconds(tone_), 0.3, 1e-3);
    EXPECT_EQ(device_->loadClip(tonePath_), tone_) << "the same path is loaded once";

    const auto s = enabledSource(tone_);
    device_->play(s);
    EXPECT_TRUE(device_->isPlaying(s));
    // Twice the clip's length. The windows stop 20 ms short of its end at 0.3 s and begin 20 ms
    // after it, so the exact sample of the cut does not matter.
    const auto out = run(*device_, 0.6);
    EXPECT_GT(rms(out, 0.0, 0.28), 0.1);
    EXPECT_LT(rms(out, 0.32, 0.6), kSilent);
    EXPECT_FALSE(device_->isPlaying(s));
}

TEST_F(SourceTest, MonoIsCentredAndStereoKeepsItsChannels) {
    const auto mono = enabledSource(tone_);
    device_->play(mono);
    const auto centred = run(*device_, 0.25);
    EXPECT_GT(channelRms(centred, 0), 0.1);
    EXPECT_NEAR(channelRms(centred, 0), channelRms(centred, 1), 1e-3);
    // The mono tone has 0.05 s left here. Left playing, it would sound in both channels and break
    // the silence expected on the right below.
    device_->destroySource(mono);

    const auto stereo = enabledSource(device_->loadClip(leftOnlyPath_));
    device_->play(stereo);
    const auto out = run(*device_, 0.25);
    EXPECT_GT(channelRms(out, 0), 0.2);
    EXPECT_LT(channelRms(out, 1), kSilent);
}

TEST_F(SourceTest, PitchZeroHoldsTheClipWhereItIs) {
    const auto s = enabledSource(tone_);
    device_->play(s);
    EXPECT_GT(rms(run(*device_, 0.1)), 0.1);

    device_->setPitch(s, 0.0f);
    EXPECT_LT(rms(run(*device_, 0.5)), kSilent) << "held source must be silent";
    EXPECT_TRUE(device_->isPlaying(s)) << "held is not stopped";

    device_->setPitch(s, 1.0f);
    const auto resumed = run(*device_, 0.4);
    // 0.2 s of the clip were left: it resumes, rather than restarting from the beginning.
    EXPECT_GT(rms(resumed, 0.0, 0.18), 0.1);
    // A restart would play the full 0.3 s and still be loud between 0.22 and 0.3, so this window
    // tells the two apart.
    EXPECT_LT(rms(resumed, 0.22, 0.4), kSilent);
}

TEST_F(SourceTest, OneShotFiredWhileHeldIsDroppedNotDeferred) {
    const auto s = enabledSource();
    device_->setPitch(s, 0.0f);
    for (int i = 0; i < 3; ++i) device_->playOneShot(s, blip_, 1.0f);
    EXPECT_LT(rms(run(*device_, 0.2)), kSilent);
    EXPECT_FALSE(device_->isPlaying(s));

    device_->setPitch(s, 1.0f);
    EXPECT_LT(rms(run(*device_, 0.3)), kSilent) << "a dropped one-shot came out after the hold";

    // A one-shot already playing when the hold starts is paused with it and resumes.
    device_->playOneShot(s, tone_, 1.0f);
    EXPECT_GT(rms(run(*device_, 0.1)), 0.1);
    device_->setPitch(s, 0.0f);
    EXPECT_LT(rms(run(*device_, 0.3)), kSilent);
    device_->setPitch(s, 1.0f);
    // 0.1 s was heard before the hold, so 0.2 s remain and the 0.15 s rendered here stay inside
    // the tone.
    EXPECT_GT(rms(run(*device_, 0.15)), 0.1);
}

TEST_F(SourceTest, EmptyAndMissingClipsAreSilent) {
    EXPECT_EQ(device_->loadClip(fixturePath("does_not_exist.ogg")), eng::kEmptyClip);
    EXPECT_EQ(device_->clipSeconds(eng::kEmptyClip), 0.0);

    const auto s = enabledSource(tone_);
    device_->setClip(s, eng::kEmptyClip);  // replaces a real clip with silence
    device_->setLoop(s, true);
    device_->play(s);
    device_->playOneShot(s, eng::kEmptyClip, 1.0f);
    EXPECT_FALSE(device_->isPlaying(s));
    EXPECT_LT(rms(run(*device_, 0.3)), kSilent);
}

TEST_F(SourceTest, EnablingStartsTheClipOnlyWhenSetToPlayOnEnable) {
    struct Case {
        bool playOnEnable;
        bool heard;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.playOnEnable ? "play on enable" : "no play on enable");
        const auto s = device_->createSource();
        device_->setClip(s, tone_);
        device_->setPlayOnEnable(s, c.playOnEnable);
        device_->play(s);  // ignored: a disabled source does not play
        EXPECT_LT(rms(run(*device_, 0.05)), kSilent);

        // In the second case, silence here also shows that the play() ignored above was not
        // remembered and started late.
        device_->setEnabled(s, true);
        const double loud = rms(run(*device_, 0.1));
        if (c.heard) {
            EXPECT_GT(loud, 0.1);
        } else {
            EXPECT_LT(loud, kSilent);
        }
        device_->setEnabled(s, false);  // disabling stops it
        // Only 0.1 s of the 0.3 s tone has sounded, so the silence comes from disabling and not
        // from the clip's end. The first 10 ms are left out to allow a short tail.
        EXPECT_LT(rms(run(*device_, 0.1), 0.01), kSilent);
        device_->destroySource(s);
    }
}

TEST_F(SourceTest, LoopingClipKeepsPlaying) {
    const auto s = enabledSource(blip_);
    device_->setLoop(s, true);
    device_->play(s);
    const auto out = run(*device_, 0.5);  // five times the clip's length
    // By 0.4 s four passes of 0.1 s are over, so only a repeated clip can sound in this window.
    EXPECT_GT(rms(out, 0.4, 0.5), 0.1);
    EXPECT_TRUE(device_->isPlaying(s));
    device_->stop(s);
    EXPECT_LT(rms(run(*device_, 0.1), 0.01), kSilent);
}

TEST_F(SourceTest, VolumeMuteAndTheSourcesBusReachPlayingOneShots) {
    // Long enough to outlast every step below.
    const auto longTone = device_->loadClip(writeOgg("long_tone.ogg", sine(1.0, 440.0), 1));
    const auto s = enabledSource();
    device_->playOneShot(s, longTone, 1.0f);
    const double full = rms(run(*device_, 0.06), 0.02);
    ASSERT_GT(full, 0.1);

    // Each step starts from the state the earlier ones left. The ratio is the source's volume
    // times that of its bus, or 0 when muted: volume 0.5 with the sound bus at 0.5 gives 0.25, and
    // with the music bus at 0.8 gives 0.4.
    struct Step {
        const char* what;
        void (*apply)(plat::OpenAlAudioDevice&, eng::SourceId);
        double expectedRatio;
    };
    const Step steps[] = {
        {"volume 0.5", [](auto& d, auto id) { d.setVolume(id, 0.5f); }, 0.5},
        {"muted", [](auto& d, auto id) { d.setMute(id, true); }, 0.0},
        {"unmuted", [](auto& d, auto id) { d.setMute(id, false); }, 0.5},
        {"sound bus 0.5", [](auto& d, auto) { d.setBusVolume(eng::AudioBus::Sound, 0.5f); }, 0.25},
        {"music bus 0", [](auto& d, auto) { d.setBusVolume(eng::AudioBus::Music, 0.0f); }, 0.25},
        // Moved to the music bus, the source follows that bus and no longer the sound bus.
        {"on the music bus", [](auto& d, auto id) { d.setBus(id, eng::AudioBus::Music); }, 0.0},
        {"music bus 0.8", [](auto& d, auto) { d.setBusVolume(eng::AudioBus::Music, 0.8f); }, 0.4},
        {"sound bus 0", [](auto& d, auto) { d.setBusVolume(eng::AudioBus::Sound, 0.0f); }, 0.4},
    };
    // Eight steps and the reference take 9 * 0.06 = 0.54 s, within the 1.0 s tone. A longer list
    // has to stay under that length, or the clip's end would look like a wrong gain.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(*device_, s);
        // Skip the first 20 ms: the mixer ramps gain changes over about 16 ms to avoid clicks.
        const double level = rms(run(*device_, 0.06), 0.02);
        EXPECT_NEAR(level / full, step.expectedRatio, 0.05);
    }
}

TEST_F(SourceTest, OneShotsOverlapOnOneSource) {
    const auto s = enabledSource();
    device_->playOneShot(s, tone_, 0.25f);
    const double one = rms(run(*device_, 0.1));
    run(*device_, 0.3);  // let it end

    // With no run() between the two calls, both start on the same sample. Their peaks add to 2 *
    // 0.25 * 0.5 = 0.25 of full scale, so clipping does not flatten the sum.
    device_->playOneShot(s, tone_, 0.25f);
    device_->playOneShot(s, tone_, 0.25f);
    // In phase, so two identical one-shots are twice the amplitude of one.
    EXPECT_NEAR(rms(run(*device_, 0.1)) / one, 2.0, 0.05);
}

// A long clip (here past 1 s) is read from its file as it plays: through several refills of its
// queue without a gap, to its end, round again when looping, held by pitch 0 like any clip.
class StreamedClipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { longPath_ = writeOgg("long_tone.ogg", sine(1.5, 440.0), 1); }
    void SetUp() override {
        device_ = openLoopback();
        ASSERT_TRUE(device_);
        device_->setStreamClipsLongerThan(1.0);
        clip_ = device_->loadClip(longPath_);
        ASSERT_NE(clip_, eng::kEmptyClip);
        source_ = device_->createSource();
        device_->setPlayOnEnable(source_, false);
        device_->setClip(source_, clip_);
        device_->setEnabled(source_, true);
    }
    // The quietest 50-ms window between from and to (seconds into `out`).
    static double quietest(const std::vector<float>& out, double from, double to) {
        // Measured per window because one short gap would hardly lower the rms of the whole range.
        // A last piece under 50 ms is dropped: 0.02 to 1.0 gives 19 windows, ending at 0.97. A
        // range shorter than one window returns 1e9, which passes the callers' lower bounds, so
        // give a longer one.
        double least = 1e9;
        for (double t = from; t + 0.05 <= to; t += 0.05) least = std::min(least, rms(out, t, t + 0.05));
        return least;
    }
    static inline std::string longPath_;
    std::unique_ptr<plat::OpenAlAudioDevice> device_;
    eng::ClipId clip_ = eng::kEmptyClip;
    eng::SourceId source_ = 0;
};

TEST_F(StreamedClipTest, PlaysThroughItsRefillsToTheEndThenStops) {
    EXPECT_NEAR(device_->clipSeconds(clip_), 1.5, 1e-3);
    device_->play(source_);
    const auto out = run(*device_, 2.0);
    EXPECT_GT(quietest(out, 0.02, 1.45), 0.1) << "a gap where the queue was refilled";
    EXPECT_LT(rms(out, 1.55, 2.0), kSilent);
    EXPECT_FALSE(device_->isPlaying(source_));
    device_->playOneShot(source_, clip_, 1.0f);  // a long track is never a one-shot
    EXPECT_LT(rms(run(*device_, 0.2)), kSilent);
    device_->play(source_);  // from its first sample again
    EXPECT_GT(rms(run(*device_, 0.3), 0.02, 0.3), 0.1);
}

TEST_F(StreamedClipTest, LoopsRoundItsFileAndStopsOnRequest) {
    device_->setLoop(source_, true);
    device_->play(source_);
    // Two full passes and 0.6 s of a third, so the windows below cross the joins at 1.5 s and 3.0
    // s.
    const auto out = run(*device_, 3.6);
    EXPECT_GT(quietest(out, 0.02, 3.55), 0.1);
    EXPECT_TRUE(device_->isPlaying(source_));
    device_->stop(source_);
    EXPECT_LT(rms(run(*device_, 0.1), 0.01), kSilent);
    EXPECT_FALSE(device_->isPlaying(source_));
}

TEST_F(StreamedClipTest, PitchZeroHoldsItAndAStartWhileHeldWaitsForTheRelease) {
    device_->setPitch(source_, 0.0f);
    device_->play(source_);
    EXPECT_LT(rms(run(*device_, 0.2)), kSilent);
    EXPECT_TRUE(device_->isPlaying(source_));
    device_->setPitch(source_, 1.0f);
    const auto out = run(*device_, 1.0);
    EXPECT_GT(quietest(out, 0.02, 1.0), 0.1);
    device_->setPitch(source_, 0.0f);
    EXPECT_LT(rms(run(*device_, 0.3), 0.02, 0.3), kSilent);
    device_->setPitch(source_, 1.0f);
    // 1.0 s was heard before this hold, so 0.5 s are left: sound up to 0.45 and silence from 0.6.
    // A restart would fill all 0.8 s.
    const auto rest = run(*device_, 0.8);
    EXPECT_GT(rms(rest, 0.02, 0.45), 0.1) << "it goes on from where it was held";
    EXPECT_LT(rms(rest, 0.6, 0.8), kSilent) << "and ends when its 1.5 s are played";
}

TEST(LoopbackInt16, RendersShortSamples) {
    const std::string path = writeOgg("tone16.ogg", sine(0.2, 440.0), 1);
    auto device = openLoopback(plat::LoopbackSampleType::Int16);
    ASSERT_TRUE(device);
    const auto s = device->createSource();
    device->setClip(s, device->loadClip(path));
    // There is no play() here: a new source starts its clip when enabled, so the clip has to be
    // set first.
    device->setEnabled(s, true);
    const auto samples = device->renderInt16(4410);
    double sum = 0.0;
    for (auto v : samples) sum += squared(v);
    // The float tests' bound of 0.1 scaled to 16-bit samples, about 3277.
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples.size())), 0.1 * 32768);
}

}  // namespace
