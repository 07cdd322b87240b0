/*
 * Forks and execs child processes and an X server, and drives the game through shell commands that
 * run xdotool. A Game starts its Process with the home and logs inside a TestDir, then polls
 * xdotool until a window id appears; that id is used for focus and clicks. XServer puts its
 * display into this process's environment, from which later children inherit it, so it has to be
 * started before a Game or a screenshot. What the game did is read back from its log files, with
 * waitFor polling the condition.
 */
#include "harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// Within single quotes a shell treats only the single quote itself as special, so that one closes
// the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 137.
int statusOf(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

// --- Process ----------------------------------------------------------------------------------

Process::~Process() {
    if (pid_ > 0 && !status_) kill();
}

bool Process::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::filesystem::path& out, const std::filesystem::path& err,
                    const std::filesystem::path& cwd) {
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        setpgid(0, 0);  // a group of its own, so a kill takes what it started too
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        // start() has already returned true in the parent, so 126 here and 127 after a failed exec
        // reach it only as the exit status. _exit leaves out the exit handlers and buffered output
        // copied from the test process.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        // Appending keeps the log of an earlier start with the same files, and lets both streams
        // share one file without overwriting each other.
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (o >= 0) dup2(o, 1);
        if (e >= 0) dup2(e, 2);
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null. argv must not be empty, or args[0]
        // would be the null itself.
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The status of an earlier run would make running() report the new child as finished.
    status_.reset();
    return true;
}

bool Process::running() {
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    // Gives 0 while the child runs and its pid once it has ended. That second answer also reaps it
    // and cannot be had again, so the status is stored at once.
    pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
        status_ = statusOf(raw);
        return false;
    }
    return r == 0;
}

std::optional<int> Process::wait(double seconds) {
    // running() does the reaping and fills status_; after a timeout that is still empty.
    waitFor(seconds, [&] { return !running(); });
    return status_;
}

void Process::signal(int sig) {
    // Reaches the process alone, not its group, and does not reap: a later running() or wait()
    // collects the status. Once reaped, the pid may belong to another process, hence the check.
    if (pid_ > 0 && !status_) ::kill(pid_, sig);
}

void Process::kill() {
    if (pid_ <= 0 || status_) return;
    ::kill(-pid_, SIGKILL);
    int raw = 0;
    if (waitpid(pid_, &raw, 0) == pid_) status_ = statusOf(raw);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

FileStamp stampOf(const std::filesystem::path& file) {
    struct stat st {};
    // A missing file gives the default stamp, whose size of -1 no existing file has, so comparing
    // stamps also shows a file being created.
    if (stat(file.c_str(), &st) != 0) return {};
    return {st.st_ino, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, st.st_size};
}

// --- XServer ----------------------------------------------------------------------------------

XServer::~XServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int raw = 0;
    // 40 polls of 50 ms give the server two seconds to end on SIGTERM before it is killed.
    for (int i = 0; i < 40; ++i) {
        if (waitpid(pid_, &raw, WNOHANG) == pid_) return;
        usleep(50000);
    }
    ::kill(pid_, SIGKILL);
    waitpid(pid_, &raw, 0);
}

std::string XServer::start(int width, int height) {
    int fds[2];
    // The child inherits the write end across exec and is told its number as text, so the display
    // number comes back through this pipe.
    if (pipe(fds) != 0) return "no pipe";
    pid_ = fork();
    if (pid_ < 0) return "no fork";
    if (pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        execl(THEO_XVFB, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this end left open the loop below would never see end of file if the child died without
    // writing. Closed, a failed exec ends the loop with an empty number.
    close(fds[1]);
    // Xvfb writes the display number and a newline once it takes connections.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start";
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    return {};
}

// --- shell --------------------------------------------------------------------------------------

int sh(const std::string& cmd) {
    int raw = std::system(cmd.c_str());
    return raw < 0 ? -1 : statusOf(raw);
}

std::string shOut(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // The command's status is dropped, so a failure shows only in the output. Game::start
        // relies on that: a search that finds nothing prints nothing and is tried again.
        pclose(p);
    }
    return out;
}

// --- TestDir ------------------------------------------------------------------------------------

TestDir::TestDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "theomachy-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so path_ can be taken only afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = tmpl;
    std::filesystem::create_directories(home());
}

TestDir::~TestDir() {
    // Null outside a running test. The object must be destroyed while its test is current for a
    // failure to be noticed.
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    if ((t && t->result()->Failed()) || std::getenv("THEO_E2E_KEEP")) {
        std::fprintf(stderr, "e2e: logs and screenshots kept in %s\n", path_.c_str());
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TestDir::settings() const {
    return home() / ".local/share/Theomachy/Theomachy/settings.txt";
}

void TestDir::shot(const std::string& name) {
    if (std::string(THEO_IMPORT).empty()) return;
    char file[160];
    // The first shot named "start" becomes 01-start.png, so files sort in the order taken up to
    // 99.
    std::snprintf(file, sizeof file, "%02d-%s.png", ++shots_, name.c_str());
    sh(std::string(THEO_IMPORT) + " -window root " + quoted((path_ / file).string()) +
       " >/dev/null 2>&1");
}

// --- Game ---------------------------------------------------------------------------------------

std::string Game::start(double seconds) {
    const std::string home = dir_.home().string();
    // A silent sound device: the machines that run these tests have no sound card.
    std::map<std::string, std::string> env = {{"HOME", home},
                                              {"XDG_DATA_HOME", home + "/.local/share"},
                                              {"LANG", "C"},
                                              {"LC_ALL", "C"},
                                              {"ALSOFT_DRIVERS", "null"}};
    // Merged last, so a test can replace even HOME.
    for (const auto& [k, v] : extraEnv) env[k] = v;
    std::vector<std::string> argv = {THEO_GAME};
    argv.insert(argv.end(), args.begin(), args.end());
    if (!proc_.start(argv, env, dir_.path() / (log_ + ".out"), dir_.path() / (log_ + ".err"),
                     cwd))
        return "the game could not be started";
    // Waits for a window of the game's own process (another test's game may share no display,
    // but be exact anyway).
    const std::string search = std::string(THEO_XDOTOOL) + " search --onlyvisible --pid " +
                               std::to_string(proc_.pid()) + " --name Theomachy 2>/dev/null";
    bool found = waitFor(seconds, [&] {
        std::istringstream ids(shOut(search));
        return static_cast<bool>(ids >> window_);
    });
    if (!found) return "no game window within the time";
    // No window manager runs on the private server, so focus is given directly (windowactivate
    // needs one).
    sh(std::string(THEO_XDOTOOL) + " windowfocus --sync " + window_ + " >/dev/null 2>&1");
    return {};
}

void Game::keys(const std::string& names, int delayMs) {
    sh(std::string(THEO_XDOTOOL) + " key --delay " + std::to_string(delayMs) + " " + names);
}

void Game::keyDown(const std::string& name) { sh(std::string(THEO_XDOTOOL) + " keydown " + name); }
void Game::keyUp(const std::string& name) { sh(std::string(THEO_XDOTOOL) + " keyup " + name); }

void Game::click(int x, int y) {
    sh(std::string(THEO_XDOTOOL) + " mousemove --window " + window_ + " " + std::to_string(x) + " " +
       std::to_string(y) + " click 1");
}

int Game::scenesStarted(int index) const {
    std::ifstream in(dir_.path() / (log_ + ".out"));
    const std::string want = "theomachy: scene " + std::to_string(index);
    int n = 0;
    // Whole lines are compared, so scene 1 does not count the line of scene 12.
    for (std::string line; std::getline(in, line);) n += line == want;
    return n;
}

bool Game::waitForScene(int index, int count, double seconds) {
    // The poll also ends when the game dies, so a crash does not use up the whole time. The second
    // check then tells that from success.
    return waitFor(seconds, [&] { return scenesStarted(index) >= count || !proc_.running(); }) &&
           scenesStarted(index) >= count;
}

std::string Game::stderrText() const { return fileText(dir_.path() / (log_ + ".err")); }

}  // namespace e2e
