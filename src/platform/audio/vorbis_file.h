#pragma once
// Ogg Vorbis decoding to signed 16-bit interleaved PCM, whole-file for clips and streamed for
// music. Only mono and stereo files are accepted.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat {

struct PcmData {
    int channels = 0;                   // 1 or 2
    int sampleRate = 0;                 // Hz
    std::vector<std::int16_t> samples;  // interleaved, frames() * channels values

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Decodes a whole file. On failure returns nullopt and puts a one-line reason in `error`.
std::optional<PcmData> decodeVorbisFile(const std::string& path, std::string& error);

// A file decoded piecewise, wrapping to its first sample when it reaches the end so a looped
// track has no gap: the frame after the last one is frame 0, with nothing in between.
class VorbisStream {
public:
    // Opens `path`; nullptr with a reason in `error` if it is not a readable mono/stereo Vorbis.
    static std::unique_ptr<VorbisStream> open(const std::string& path, std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const;
    int sampleRate() const;

    // Fills `out` (interleaved; its size a multiple of channels()) and returns the frames
    // written. That is out.size() / channels() unless the file yields no audio at all (empty or
    // broken), in which case it is fewer and the stream should be dropped.
    std::size_t readLooping(std::span<std::int16_t> out);
    // The same without the wrap: fewer frames (0 at the end) once the file is used up.
    std::size_t read(std::span<std::int16_t> out);
    // Length in seconds.
    double seconds() const;
    // The whole file, decoded from its first sample (as decodeVorbisFile, without opening it
    // again); leaves the stream at its end.
    std::optional<PcmData> decodeAll(std::string& error);

private:
    struct State;
    explicit VorbisStream(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace plat
