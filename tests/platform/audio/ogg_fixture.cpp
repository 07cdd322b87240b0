/*
 * Synthesises tones and encodes them as Ogg Vorbis files in a temporary directory shared by the
 * whole test process. A test passes the samples from sine() to writeOgg(), which returns the path
 * to hand to the audio device. Samples go through the Vorbis encoder as blocks, then packets, and
 * writePages() moves the finished Ogg pages to disk. Writing the same name twice replaces the
 * earlier file.
 */
#include "ogg_fixture.h"
#include "support/temp_dir.h"

#include <vorbis/vorbisenc.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <stdexcept>

namespace test_audio {

namespace {

// Made on first use, deleted at exit so repeated runs leave nothing behind.
const std::filesystem::path& fixtureDir() {
    static const eng::test::TempDir dir{"theo-audio-test"};
    return dir.path();
}

// Without flush, a page comes out only once libogg has gathered enough data; with it, a
// part-filled page is forced out too. Several pages may be ready at once, hence the loop.
void writePages(ogg_stream_state& stream, std::FILE* out, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
        std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
        std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
    }
}

}  // namespace

// Only builds the path and creates no file, so a test can also use it to name a file that does not
// exist.
std::string fixturePath(const std::string& name) {
    return (fixtureDir() / name).string();
}

std::vector<float> sine(double seconds, double hz, float amplitude, int sampleRate) {
    // Rounding keeps a product just under a whole number from losing a frame: 0.5 s at 44100 Hz is
    // 22050 frames.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // Phase comes from the index, not a running sum, so rounding errors do not build up over a
        // long tone.
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate;
        out[i] = amplitude * static_cast<float>(std::sin(phase));
    }
    return out;
}

std::string writeOgg(const std::string& name, const std::vector<float>& interleaved, int channels,
                     int sampleRate) {
    const std::string path = fixturePath(name);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path);

    vorbis_info info;
    vorbis_info_init(&info);
    // High quality keeps coding noise far below the thresholds the tests use.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.8f) != 0) {
        std::fclose(out);
        throw std::runtime_error("vorbis encoder setup failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Vorbis requires audio data to start on a fresh page, so the headers are flushed out first.
    writePages(stream, out, true);

    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kChunk = 1024;
    for (std::size_t start = 0;;) {
        // 22050 frames go in as 21 chunks of 1024, one of 546, then a zero count.
        const std::size_t n = std::min(kChunk, frames - start);
        if (n > 0) {
            float** buffers = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // The encoder wants one array per channel: in stereo, frame 3 of channel 1 is
                    // read from index 7.
                    buffers[c][i] = interleaved[(start + i) * static_cast<std::size_t>(channels) +
                                                static_cast<std::size_t>(c)];
                }
            }
        }
        // A zero count marks the end of the stream.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                writePages(stream, out, false);
            }
        }
        // Leaves only after the drain above, since the end mark releases the last blocks.
        if (n == 0) break;
        start += n;
    }
    writePages(stream, out, true);

    ogg_stream_clear(&stream);
    // The block and the encoder state build on info, so info is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(out);
    return path;
}

}  // namespace test_audio
