// Reverb on the Sound bus and streamed music on the Music bus.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "loopback_harness.h"
#include "ogg_fixture.h"

namespace {

using namespace test_audio;

// RMS of what is left once a 0.1 s blip has ended, with the given reverb.
double tailAfterBlip(eng::ReverbPreset preset, const std::string& blipPath) {
    auto device = openLoopback();
    if (!device) return -1.0;
    device->setReverb(preset);
    const auto s = device->createSource();
    device->setEnabled(s, true);
    device->playOneShot(s, device->loadClip(blipPath), 1.0f);
    const auto out = run(*device, 0.6);
    return rms(out, 0.15, 0.6);
}

TEST(Reverb, PresetsLeaveATailThatDrySoundHasNot) {
    const std::string blip = writeOgg("reverb_blip.ogg", sine(0.1, 1000.0, 0.8f), 1);
    {
        auto probe = openLoopback();
        ASSERT_TRUE(probe);
        if (!probe->hasReverb()) GTEST_SKIP() << "driver has no effects extension";
    }
    const double dry = tailAfterBlip(eng::ReverbPreset::None, blip);
    EXPECT_LT(dry, kSilent);
    for (const auto preset : {eng::ReverbPreset::StoneCorridor, eng::ReverbPreset::Forest,
                              eng::ReverbPreset::ConcertHall, eng::ReverbPreset::Cave,
                              eng::ReverbPreset::Mountains, eng::ReverbPreset::Hall}) {
        SCOPED_TRACE(std::string(eng::reverbPresetName(preset)));
        EXPECT_GT(tailAfterBlip(preset, blip), std::max(10 * dry, 1e-3));
    }
}

// A 0.5 s, 440 Hz sine: exactly 220 cycles, so looping it sample-exactly is a continuous tone.
class MusicTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loopPath_ = writeOgg("loop.ogg", sine(0.5, 440.0), 1); }
    void SetUp() override {
        device_ = openLoopback();
        ASSERT_TRUE(device_);
    }
    static inline std::string loopPath_;
    std::unique_ptr<plat::OpenAlAudioDevice> device_;
};

TEST_F(MusicTest, LoopsWithoutGapOrClick) {
    ASSERT_TRUE(device_->playMusic(loopPath_, 1.0f));
    EXPECT_TRUE(device_->isMusicPlaying());
    // Ten loops; the whole stream queue is recycled several times over.
    const auto left = channel(run(*device_, 5.0), 0);
    // Skip the very start, where the codec's first block fades in.
    const std::size_t from = 2048;
    ASSERT_GT(left.size(), from);

    float peak = 0.0f;
    for (std::size_t i = from; i < left.size(); ++i) peak = std::max(peak, std::abs(left[i]));
    ASSERT_GT(peak, 0.2f);

    // A sine's largest step between samples is 2*pi*f/rate of its peak; a click or a jump back
    // to a wrong phase at a loop point is far above that.
    const double maxStep = 2.0 * std::numbers::pi * 440.0 / kRate * static_cast<double>(peak);
    std::size_t quietRun = 0, longestQuiet = 0, worstAt = 0;
    double worstStep = 0.0;
    for (std::size_t i = from; i < left.size(); ++i) {
        quietRun = std::abs(left[i]) < 0.01f * peak ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
        const double step =
            std::abs(static_cast<double>(left[i]) - static_cast<double>(left[i - 1]));
        if (step > worstStep) {
            worstStep = step;
            worstAt = i;
        }
    }
    // Zero crossings give runs of one or two quiet samples; a gap gives hundreds.
    EXPECT_LE(longestQuiet, 3u);
    EXPECT_LT(worstStep, 1.25 * maxStep) << "at frame " << worstAt << " (loop length 22050)";
}

TEST_F(MusicTest, MusicBusIsSeparateAndMusicStaysDry) {
    ASSERT_TRUE(device_->playMusic(loopPath_, 1.0f));
    const double full = rms(run(*device_, 0.2), 0.05);
    ASSERT_GT(full, 0.1);

    device_->setBusVolume(eng::AudioBus::Sound, 0.0f);
    EXPECT_NEAR(rms(run(*device_, 0.2), 0.05) / full, 1.0, 0.05) << "sound bus touched music";
    device_->setBusVolume(eng::AudioBus::Music, 0.5f);
    EXPECT_NEAR(rms(run(*device_, 0.2), 0.05) / full, 0.5, 0.05);
    // The same track again only changes its volume; it does not restart or stop.
    EXPECT_TRUE(device_->playMusic(loopPath_, 0.5f));
    EXPECT_NEAR(rms(run(*device_, 0.2), 0.05) / full, 0.25, 0.05);

    // With a long reverb on, stopping music leaves no tail: music never reaches the reverb.
    device_->setBusVolume(eng::AudioBus::Sound, 1.0f);
    device_->setReverb(eng::ReverbPreset::ConcertHall);
    run(*device_, 0.3);
    device_->stopMusic();
    EXPECT_FALSE(device_->isMusicPlaying());
    EXPECT_LT(rms(run(*device_, 0.3), 0.02), kSilent);
}

TEST_F(MusicTest, UnreadableMusicIsRefusedAndStopsTheOldTrack) {
    ASSERT_TRUE(device_->playMusic(loopPath_, 1.0f));
    EXPECT_FALSE(device_->playMusic(fixturePath("missing.ogg"), 1.0f));
    EXPECT_FALSE(device_->isMusicPlaying());
    EXPECT_LT(rms(run(*device_, 0.2), 0.02), kSilent);
}

}  // namespace
