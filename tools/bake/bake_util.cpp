/*
 * Runs external tools as child processes, shuttles raw float samples and finished files to and
 * from disk, and turns failures into an exit status. A bake typically makes a ScratchDir beside
 * its output, runs each tool inside it through runChecked, and then calls moveIntoPlace. Errors
 * travel as BakeError up to runMain, and the unwinding on the way deletes the scratch directory.
 */
#include "bake_util.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

namespace tools {

BakeError::BakeError(const fs::path& file, const std::string& message)
    : std::runtime_error(file.string() + ": " + message) {}

// Gives the compiler-style form "song.abc:12: message".
BakeError::BakeError(const fs::path& file, int line, const std::string& message)
    : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + message) {}

ProcessResult runProcess(const std::vector<std::string>& argv, const fs::path& workDir) {
    ProcessResult result;
    if (argv.empty()) return result;

    // The pointers borrow from argv, which outlives the exec. This array and dir are built before
    // fork because allocating memory in the child would not be async-signal-safe.
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    for (const std::string& word : argv) cargv.push_back(const_cast<char*>(word.c_str()));
    cargv.push_back(nullptr);
    const std::string dir = workDir.string();

    int pipeFds[2];
    // Close-on-exec drops both original descriptors in the child at exec; the dup2 copies on
    // stdout and stderr do not inherit the flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.output = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        result.output = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        // Child: only async-signal-safe calls until exec.
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        execvp(cargv[0], cargv.data());
        // Stderr is already the pipe here, so this text ends up in result.output.
        const char msg[] = "exec failed\n";
        [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, msg, sizeof msg - 1);
        _exit(127);
    }
    // The parent must give up its write end, or read would never report end of file and the loop
    // below would hang.
    close(pipeFds[1]);
    char buffer[4096];
    for (;;) {
        // Drains the pipe before waitpid: a child with more output than the pipe holds would block
        // on write and never exit.
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // Follows the shell convention, so a child killed by signal 9 reports 137.
        result.exitCode = 128 + WTERMSIG(status);
    }
    return result;
}

std::string runChecked(const std::vector<std::string>& argv, const fs::path& workDir,
                       const fs::path& source) {
    ProcessResult r = runProcess(argv, workDir);
    if (r.exitCode != 0) {
        std::string tail = r.output;
        constexpr std::size_t kMaxTail = 2000;
        // Keeps the last 2000 bytes, since tools tend to print the fatal message last.
        if (tail.size() > kMaxTail) tail = "..." + tail.substr(tail.size() - kMaxTail);
        while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
        throw BakeError(source, argv.front() + " failed (exit " + std::to_string(r.exitCode) + ")" +
                                    (tail.empty() ? "" : ":\n" + tail));
    }
    return r.output;
}

// Being a sibling of the output lets the final rename normally stay on one filesystem. For
// "out/a.ogg" the pattern is "out/.a.ogg.bake-XXXXXX", and mkdtemp overwrites the X's in place.
ScratchDir::ScratchDir(const fs::path& near) {
    fs::path parent = near.parent_path();
    if (parent.empty()) parent = ".";
    std::error_code ec;
    fs::create_directories(parent, ec);
    std::string pattern = (parent / ("." + near.filename().string() + ".bake-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw BakeError(near,
                        std::string("cannot create scratch directory: ") + std::strerror(errno));
    }
    // Absolute, because child programs run with the scratch dir as their working directory.
    path_ = fs::absolute(pattern);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload doesn't report filesystem errors by throwing, which matters when
    // this runs during unwinding.
    fs::remove_all(path_, ec);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(path, "cannot open file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw BakeError(path, "read error");
    return text.str();
}

void writeFileAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The process id keeps parallel bakes of one target from sharing a temporary file.
    const fs::path temp = path.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may only show up in the check after this.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            throw BakeError(path, "cannot write file");
        }
    }
    moveIntoPlace(temp, path);
}

void moveIntoPlace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    // On POSIX this replaces an existing target in one step, so readers see either the old file or
    // the new one.
    fs::rename(from, to, ec);
    if (ec) {
        // Different filesystems: fall back to copy, still via a temporary sibling.
        const fs::path temp = to.string() + ".tmp" + std::to_string(getpid());
        fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temp, to, ec);
        if (ec) throw BakeError(to, "cannot write file: " + ec.message());
    }
}

std::vector<float> readRawFloat(const fs::path& path) {
    const std::string bytes = readFile(path);
    // Integer division drops an incomplete last sample: 10 bytes give 2 floats.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

void writeRawFloat(const fs::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    if (!out) throw BakeError(path, "cannot write file");
}

std::vector<float> decodeAudio(const fs::path& audio, int channels, const fs::path& workDir,
                               const fs::path& source) {
    // The tool resolves this path from workDir but readRawFloat resolves it from our own
    // directory, so workDir must be absolute, as ScratchDir's path is.
    const fs::path raw = workDir / "decoded.f32";
    runChecked({"sox", "-R", audio.string(), "-t", "raw", "-e", "floating-point", "-b", "32", "-r",
                "44100", "-c", std::to_string(channels), raw.string()},
               workDir, source);
    std::vector<float> samples = readRawFloat(raw);
    std::error_code ec;
    fs::remove(raw, ec);
    return samples;
}

double peakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    // Full scale is 0 dB and 0.5 is about -6.02. Silence or an empty vector gives minus infinity,
    // which callers must test before computing a gain.
    return peak > 0 ? 20.0 * std::log10(static_cast<double>(peak)) : -HUGE_VAL;
}

std::string formatNumber(double value) {
    if (value == 0.0) return "0";  // also folds -0
    char buffer[64];
    // to_chars ignores the locale, so the decimal separator is always a point, and it writes the
    // shortest text that reads back as the same double.
    const auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (err != std::errc()) return "0";
    return std::string(buffer, end);
}

std::uint32_t hash32(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        // The cast stops bytes above 127 from sign-extending, keeping the hash equal on every
        // platform. Stream serials derive from it, so changing it changes the baked files.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

int runMain(int (*body)(int, char**), int argc, char** argv) {
    try {
        return body(argc, argv);
    } catch (const BakeError& e) {
        std::cerr << e.what() << '\n';
    } catch (const std::exception& e) {
        std::cerr << (argc > 0 ? argv[0] : "bake") << ": " << e.what() << '\n';
    }
    return 1;
}

}  // namespace tools
