#pragma once
// Drives a loopback device the way the main loop would: render one "frame" of audio, then
// update(). Everything is deterministic; no wall clock is involved.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/openal_device.h"

namespace test_audio {

inline constexpr int kRate = plat::OpenAlAudioDevice::kLoopbackRate;
inline constexpr std::size_t kFrameChunk = 735;  // one 60 Hz game frame at 44.1 kHz

inline std::unique_ptr<plat::OpenAlAudioDevice> openLoopback(
    plat::LoopbackSampleType type = plat::LoopbackSampleType::Float32) {
    std::string error;
    auto device = plat::OpenAlAudioDevice::openLoopback(type, error);
    EXPECT_TRUE(device) << error;
    return device;
}

// Renders `seconds` of interleaved stereo, calling update() after each game frame.
inline std::vector<float> run(plat::OpenAlAudioDevice& device, double seconds) {
    const auto total = static_cast<std::size_t>(std::lround(seconds * kRate));
    std::vector<float> out;
    out.reserve(total * 2);
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(kFrameChunk, total - done);
        const auto block = device.render(n);
        out.insert(out.end(), block.begin(), block.end());
        device.update();
        done += n;
    }
    return out;
}

inline double squared(double v) {
    return v * v;
}

// RMS over both channels of interleaved samples [fromSeconds, toSeconds).
inline double rms(const std::vector<float>& stereo, double fromSeconds = 0.0,
                  double toSeconds = 1e9) {
    const std::size_t frames = stereo.size() / 2;
    const auto from = std::min(frames, static_cast<std::size_t>(fromSeconds * kRate));
    const auto to = std::min(frames, static_cast<std::size_t>(toSeconds * kRate));
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from * 2; i < to * 2; ++i) sum += squared(stereo[i]);
    return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

// One channel (0 = left) of interleaved stereo.
inline std::vector<float> channel(const std::vector<float>& stereo, std::size_t which) {
    std::vector<float> out(stereo.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[i * 2 + which];
    return out;
}

// RMS of one channel over the whole render.
inline double channelRms(const std::vector<float>& stereo, std::size_t which) {
    const auto mono = channel(stereo, which);
    double sum = 0.0;
    for (float v : mono) sum += squared(v);
    return mono.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(mono.size()));
}

// Below this RMS a window counts as silent (16-bit dither is about 3e-5).
inline constexpr double kSilent = 1e-4;

}  // namespace test_audio
