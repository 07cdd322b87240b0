// Saving: failures are reported and lose nothing, and a process killed at any moment of a save
// leaves a whole store behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "engine/store/settings_store.h"
#include "store_test_util.h"

namespace eng {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

void expectFailedSaveKeepsValues(SettingsStore& store, const std::string& expectInError) {
    store.setInt("video.scale", 3);
    store.setString("player.name", "Ada");
    for (int attempt = 0; attempt < 2; ++attempt) {  // a retry must not turn into "success"
        const auto result = store.save();
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(static_cast<bool>(result));
        EXPECT_NE(result.error.find("'" + store.path().string() + "'"), std::string::npos)
            << result.error;
        EXPECT_NE(result.error.find(expectInError), std::string::npos) << result.error;
    }
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("video.scale"), 3);
    EXPECT_EQ(store.getString("player.name"), "Ada");
}

// The tests run as root, for whom permission bits never stop a write, so an unwritable folder
// is made from things that refuse even root: a folder that does not exist, a "folder" that is
// really a regular file, and /proc, where the kernel refuses to create any file.
TEST(SettingsStoreSave, UnwritableFolderIsReportedAsFailure) {
    TempDir dir;
    writeFile(dir / "plain-file", "x");
    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {dir / "no-such-folder" / "settings.txt", "No such file or directory"},
        {dir / "plain-file" / "settings.txt", "Not a directory"},
        {"/proc/theomachy-settings-test.txt", "cannot create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto loaded = SettingsStore::open(c.file);
        EXPECT_TRUE(loaded.warnings.empty());  // nothing there to load: a first run
        expectFailedSaveKeepsValues(loaded.store, c.reason);
    }
}

TEST(SettingsStoreSave, FailedSaveLeavesOldStoreWhole) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    auto store = SettingsStore::open(file).store;
    store.setInt("old", 1);
    ASSERT_TRUE(store.save().ok);
    const std::string before = readFile(file);

    // A folder squatting on the temporary file's name makes its creation fail.
    std::filesystem::create_directory(dir / "settings.txt.tmp");
    expectFailedSaveKeepsValues(store, "settings.txt.tmp");
    std::filesystem::remove(dir / "settings.txt.tmp");

    // A file size limit stands in for a full disk: the write itself fails part way.
    {
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &previous), 0);
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 16;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        store.setString("filler", std::string(1000, 'f'));
        const auto result = store.save();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::sigaction(SIGXFSZ, &previous, nullptr);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("cannot write"), std::string::npos) << result.error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.tmp"));  // cleaned up
    EXPECT_EQ(readFile(file), before);

    // Once the obstacle is gone the same store saves everything it held.
    ASSERT_TRUE(store.save().ok);
    auto reloaded = SettingsStore::open(file);
    EXPECT_TRUE(reloaded.warnings.empty());
    EXPECT_EQ(reloaded.store.getInt("video.scale"), 3);
    EXPECT_EQ(reloaded.store.getString("filler"), std::string(1000, 'f'));
}

// A link planted at the temporary file's name is never followed: the file it points to keeps
// its bytes and the store stays a file of its own.
TEST(SettingsStoreSave, LinkAtTheTemporaryNameIsNotFollowed) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    const auto victim = dir / "victim.txt";
    writeFile(victim, "precious");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        std::filesystem::create_symlink(dangling ? dir / "made-by-the-save" : victim,
                                        dir / "settings.txt.tmp");
        auto store = SettingsStore::open(file).store;
        store.setInt("gold", dangling ? 2 : 1);
        ASSERT_TRUE(store.save().ok);
        EXPECT_EQ(readFile(victim), "precious");
        EXPECT_FALSE(std::filesystem::exists(dir / "made-by-the-save"));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "settings.txt.tmp")));
        EXPECT_EQ(SettingsStore::open(file).store.getInt("gold"), dangling ? 2 : 1);
    }
}

// Each failed save reaches the listener as it happens, with the same words the caller gets; a
// save that succeeds, or has nothing to write, does not.
TEST(SettingsStoreSave, EveryFailedSaveIsToldToTheListener) {
    TempDir dir;
    auto store = SettingsStore::open(dir / "no-such-folder" / "settings.txt").store;
    std::vector<std::string> told;
    store.onSaveFailed([&](const SettingsSaveResult& r) { told.push_back(r.error); });
    EXPECT_TRUE(store.save().ok);  // clean: nothing to write, nothing to tell
    store.setInt("a", 1);
    const auto first = store.save();
    const auto second = store.save();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], first.error);
    EXPECT_EQ(told[1], second.error);
    std::filesystem::create_directory(dir / "no-such-folder");
    EXPECT_TRUE(store.save().ok);
    EXPECT_EQ(told.size(), 2u);
}

// A store in memory writes nothing anywhere, not even in the working folder.
TEST(SettingsStoreSave, StoreInMemoryWritesNothing) {
    TempDir dir;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    auto store = SettingsStore::inMemory();
    EXPECT_FALSE(store.persistent());
    store.setInt("a", 1);
    EXPECT_TRUE(store.save().ok);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("a"), 1);
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Writer run in the child: every save stores one counter value under all keys, so any file
// that mixes two saves is caught. Reports each completed save down `pipeFd`.
constexpr int kMirrorKeys = 24;

std::string textFor(int counter) {
    // Length varies with the counter so that a cut-off file differs in size, too.
    return std::string(static_cast<std::size_t>(counter % 97), '~') + "\n#" +
           std::to_string(counter);
}

[[noreturn]] void runWriter(const std::filesystem::path& file, int pipeFd) {
    auto loaded = SettingsStore::open(file);
    int counter = loaded.warnings.empty() ? loaded.store.getInt("counter") : -1000000;
    SettingsStore& store = loaded.store;
    for (int i = 0; i < 100000; ++i) {
        ++counter;
        store.setInt("counter", counter);
        for (int k = 0; k < kMirrorKeys; ++k) store.setInt("k" + std::to_string(k), counter);
        store.setFloat("half", static_cast<float>(counter) * 0.5f);
        store.setString("text", textFor(counter));
        if (counter % 2) {
            store.setInt("odd", 1);
        } else {
            store.deleteKey("odd");
        }
        if (!store.save().ok) _exit(3);
        if (::write(pipeFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
    _exit(0);
}

TEST(SettingsStoreSave, SurvivesKillAtRandomMomentsOfASaveLoop) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    std::mt19937 rng(20261229);  // fixed, so a failure replays the same kill points
    std::uniform_int_distribution<int> delayUs(0, 3000);
    constexpr int kRounds = 300;
    int onDisk = 0;  // counter found in the store after the previous kill
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a crashed test
            runWriter(file, fds[1]);
        }
        ::close(fds[1]);
        // Wait for one completed save so every kill lands with saves under way, then kill at
        // a random point of the following ones.
        int reported = 0;
        const bool started = ::read(fds[0], &reported, sizeof reported) == sizeof reported;
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int v = 0; ::read(fds[0], &v, sizeof v) == sizeof v;) reported = v;
        ::close(fds[0]);
        ASSERT_TRUE(started) << "writer failed before its first save, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        ASSERT_GT(reported, onDisk);

        auto loaded = SettingsStore::open(file);
        ASSERT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
        const SettingsStore& store = loaded.store;
        const int counter = store.getInt("counter");
        // Every save that returned is on disk; at most the one in flight went further.
        ASSERT_GE(counter, reported);
        ASSERT_LE(counter, reported + 1);
        // One consistent snapshot of that save.
        ASSERT_EQ(store.size(), static_cast<std::size_t>(kMirrorKeys + 3 + counter % 2));
        for (int k = 0; k < kMirrorKeys; ++k) {
            ASSERT_EQ(store.getInt("k" + std::to_string(k)), counter) << "key k" << k;
        }
        ASSERT_EQ(store.getFloat("half"), static_cast<float>(counter) * 0.5f);
        ASSERT_EQ(store.getString("text"), textFor(counter));
        ASSERT_EQ(store.has("odd"), counter % 2 == 1);
        onDisk = counter;
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const auto name = e.path().filename().string();
        EXPECT_TRUE(name == "settings.txt" || name == "settings.txt.tmp") << name;
    }
}

}  // namespace
}  // namespace eng
