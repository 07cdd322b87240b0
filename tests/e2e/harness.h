#pragma once
// What the end-to-end tests drive the real game with: a private X server, the game's process
// with its own home folder (so no test ever reads or writes a player's save), xdotool for the
// keys and the mouse, and screenshots of each step for whoever debugs a failure.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// How long a step may take before a test gives up on it. Only an upper bound, never a pace: a
// test waits for what the game does, and a loaded machine may take many times the usual time.
constexpr double kPatience = 90;

// A child process. Its output goes to the files given; the destructor kills what still runs.
class Process {
public:
    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    // Starts argv[0] (a path) with the current environment plus `env`, in the folder `cwd` (empty:
    // this process's). False when it could not.
    bool start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::filesystem::path& out, const std::filesystem::path& err,
               const std::filesystem::path& cwd = {});
    bool running();
    // Waits up to `seconds` for the exit; its status (exit code, or 128 + signal) or nullopt.
    std::optional<int> wait(double seconds);
    void signal(int sig);
    // SIGKILL to it and whatever it started (a shell's running command), and reap.
    void kill();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Xvfb on a display it picks itself (-displayfd), for the lifetime of the object. Sets DISPLAY
// for this process, so xdotool and import run by `sh` see it.
class XServer {
public:
    XServer() = default;
    ~XServer();
    // Empty on success, else why not.
    std::string start(int width, int height);
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Which file is at a path and when it was last written: a save replaces or rewrites it.
struct FileStamp {
    ino_t inode = 0;
    int64_t nanos = 0;
    off_t size = -1;
    bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const std::filesystem::path& file);

// A file's whole text (empty when it cannot be read): a process's logs.
std::string fileText(const std::filesystem::path& file);

// Runs a shell command; its exit status.
int sh(const std::string& cmd);
// Runs a shell command; its standard output.
std::string shOut(const std::string& cmd);

// The folder of one test: the fake home of the game, its logs and the screenshots. Removed when
// the test passed, kept (and named on stderr) when it failed or THEO_E2E_KEEP is set.
class TestDir {
public:
    TestDir();
    ~TestDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path home() const { return path_ / "home"; }
    // Where the game keeps its store under this home (its data folder, by its maker and name).
    std::filesystem::path settings() const;
    // A screenshot of the whole screen as NN-name.png.
    void shot(const std::string& name);

private:
    std::filesystem::path path_;
    int shots_ = 0;
};

// The game under test, started in a test folder's home.
class Game {
public:
    explicit Game(TestDir& dir, std::string logName = "game") : dir_(dir), log_(std::move(logName)) {}
    // Set before start(): variables over the test home's own, and the folder it runs in (empty:
    // the test's).
    std::map<std::string, std::string> extraEnv;
    std::filesystem::path cwd;
    std::vector<std::string> args;  // after the program's name ("--scene", "3")
    // Starts it and waits for its window (up to `seconds`); empty on success, else why not.
    std::string start(double seconds = kPatience);
    // How many times the scene of build index `index` has started so far (restarts count), as
    // the game tells it on stdout.
    int scenesStarted(int index) const;
    // Waits until the scene has started `count` times, the game still running; whether it did.
    bool waitForScene(int index, int count = 1, double seconds = kPatience);
    // Keys by X names ("Return", "Down", "a"): each pressed and let go, `delayMs` apart.
    void keys(const std::string& names, int delayMs = 120);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);
    // A left click at window pixels.
    void click(int x, int y);
    Process& process() { return proc_; }
    std::string stderrText() const;

private:
    TestDir& dir_;
    std::string log_;
    Process proc_;
    std::string window_;
};

// Polls `pred` every `every` (50 ms if not given) for up to `seconds`; whether it came true.
template <class Pred>
bool waitFor(double seconds, std::chrono::microseconds every, Pred pred);
template <class Pred>
bool waitFor(double seconds, Pred pred) {
    return waitFor(seconds, std::chrono::milliseconds(50), pred);
}

}  // namespace e2e

template <class Pred>
bool e2e::waitFor(double seconds, std::chrono::microseconds every, Pred pred) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (pred()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(every);
    }
}
