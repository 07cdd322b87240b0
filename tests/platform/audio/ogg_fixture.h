#pragma once
// Test fixtures made at test time: tiny Ogg Vorbis files encoded from generated PCM, written to
// a per-process temporary folder that is removed when the test program ends.

#include <string>
#include <vector>

namespace test_audio {

// Encodes interleaved float samples (-1..1) as an Ogg Vorbis file named `name` in the fixture
// folder and returns its path.
std::string writeOgg(const std::string& name, const std::vector<float>& interleaved, int channels,
                     int sampleRate = 44100);

// A sine of `seconds` at `hz` and `amplitude`, mono.
std::vector<float> sine(double seconds, double hz, float amplitude = 0.5f, int sampleRate = 44100);

// A path inside the fixture folder (the file need not exist).
std::string fixturePath(const std::string& name);

}  // namespace test_audio
