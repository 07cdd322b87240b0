// Helpers shared by the bake tool tests: scratch folders, running a built tool, decoding its
// output with decoders independent of the tools themselves.
#pragma once

#include "bake_util.hpp"
#include "support/temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tools::test {

using eng::test::TempDir;

void writeText(const fs::path& path, const std::string& text);

// Runs build/tools/bake/<tool> with these arguments from `workDir`.
ProcessResult runTool(const std::string& tool, const std::vector<std::string>& args,
                      const fs::path& workDir);

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, full scale = 1
    std::size_t frames() const {
        return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};
Pcm decodeOgg(const fs::path& path);  // throws on failure

// Levels over frames [from, to) of all channels, in dBFS (RMS on the same scale as the peak).
double rmsDb(const Pcm& pcm, std::size_t from, std::size_t to);
double peakDb(const Pcm& pcm);

}  // namespace tools::test
