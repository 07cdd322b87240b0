// Shared plumbing for the content bake tools: error reporting, running external programs
// with an argument vector, scratch directories and atomic file output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

namespace fs = std::filesystem;

// A bake failure. what() is already formatted as "file: message" or "file:line: message" so the
// tool's main() prints it verbatim and exits non-zero.
class BakeError : public std::runtime_error {
public:
    explicit BakeError(const std::string& text) : std::runtime_error(text) {}
    BakeError(const fs::path& file, const std::string& message);
    // line is 1-based as editors show it.
    BakeError(const fs::path& file, int line, const std::string& message);
};

struct ProcessResult {
    int exitCode = -1;   // exit status, or 128 + signal number if the child was killed
    std::string output;  // stdout and stderr of the child, interleaved
};

// Runs argv[0] (looked up in PATH) with exactly these arguments; no shell is involved, so
// words taken from content files can never be reinterpreted. The child's working directory is
// workDir (the scratch dir, so a stray relative file write lands there) and its stdin is
// /dev/null.
ProcessResult runProcess(const std::vector<std::string>& argv, const fs::path& workDir);

// As runProcess, but throws BakeError naming `source` when the program fails to start or exits
// non-zero; the message carries the command name and the tail of its output.
std::string runChecked(const std::vector<std::string>& argv, const fs::path& workDir,
                       const fs::path& source);

// A fresh private directory next to `near` (same filesystem, so results can be renamed into
// place atomically); removed with its contents on destruction.
class ScratchDir {
public:
    explicit ScratchDir(const fs::path& near);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readFile(const fs::path& path);  // throws BakeError if unreadable
// Writes via a temporary sibling and rename(), so readers and an interrupted build never see a
// half-written output.
void writeFileAtomic(const fs::path& path, std::string_view bytes);
// Moves a finished scratch file onto its destination (rename, replacing any old file).
void moveIntoPlace(const fs::path& from, const fs::path& to);

// Decodes any audio file sox can read into interleaved 32-bit float samples at 44.1 kHz with
// `channels` channels (via a raw file in workDir).
std::vector<float> decodeAudio(const fs::path& audio, int channels, const fs::path& workDir,
                               const fs::path& source);
std::vector<float> readRawFloat(const fs::path& path);  // native-endian float32 samples
void writeRawFloat(const fs::path& path, const std::vector<float>& samples);
// Largest absolute sample in dBFS (-inf for silence).
double peakDb(const std::vector<float>& samples);

// Formats a number for index files and tool arguments: shortest form that round-trips, never
// locale-dependent, so output is byte-stable.
std::string formatNumber(double value);

// Stable 32-bit FNV-1a hash; used for Ogg stream serial numbers so encodes are deterministic.
std::uint32_t hash32(std::string_view text);

// Wraps a tool's main: catches BakeError and other exceptions, prints them to stderr and maps
// them to exit code 1.
int runMain(int (*body)(int, char**), int argc, char** argv);

}  // namespace tools
