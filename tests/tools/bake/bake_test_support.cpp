/*
 * Writes the inputs of the bake tests, starts the built tools on them and turns their Ogg output
 * into float samples that can be measured. Failed writes and decodes throw, while a failing tool
 * is reported through its ProcessResult, so tests can expect failure.
 */
#include "bake_test_support.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace tools::test {

void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

ProcessResult runTool(const std::string& tool, const std::vector<std::string>& args,
                      const fs::path& workDir) {
    std::vector<std::string> argv = {(fs::path(THEO_BAKE_TOOL_DIR) / tool).string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, workDir);
}

Pcm decodeOgg(const fs::path& path) {
    Pcm pcm;
    short* data = nullptr;
    // The decoder returns frames per channel, negative on failure, and allocates the buffer with
    // malloc, hence std::free below.
    const int frames = stb_vorbis_decode_filename(path.c_str(), &pcm.channels, &pcm.rate, &data);
    if (frames < 0 || data == nullptr) throw std::runtime_error("cannot decode " + path.string());
    const std::size_t count =
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(pcm.channels);
    pcm.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) pcm.samples[i] = static_cast<float>(data[i]) / 32768.0f;
    std::free(data);
    return pcm;
}

double rmsDb(const Pcm& pcm, std::size_t from, std::size_t to) {
    const auto ch = static_cast<std::size_t>(pcm.channels);
    // Only the end is clamped. An empty range leaves the sum at 0 and yields minus infinity, as
    // digital silence does, without dividing by n.
    to = std::min(to, pcm.frames());
    double sum = 0;
    for (std::size_t i = from * ch; i < to * ch; ++i)
        sum += static_cast<double>(pcm.samples[i]) * static_cast<double>(pcm.samples[i]);
    const double n = static_cast<double>((to - from) * ch);
    return sum > 0 ? 10.0 * std::log10(sum / n) : -HUGE_VAL;
}

double peakDb(const Pcm& pcm) {
    // The qualifier is needed: this function hides the one in tools that takes samples.
    return tools::peakDb(pcm.samples);
}

}  // namespace tools::test
