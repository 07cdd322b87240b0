#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>

namespace eng {
namespace {

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string errnoText(int err) { return std::strerror(err); }

// Closes on scope exit so every early return releases the descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the error, since close() can surface a deferred write error.
    int closeChecked() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

enum class ReadStatus { Ok, Missing, Damaged };

// Reads the whole file, refusing anything that is not a regular file or is over the size limit
// (so a huge or endless file never gets pulled into memory).
ReadStatus readStoreFile(const std::filesystem::path& file, std::string& text,
                         std::string& reason) {
    // O_NONBLOCK keeps a FIFO planted at the path from hanging the game at start-up; O_NOFOLLOW
    // refuses a store that is a link to some other file (the link is then moved aside like any
    // damaged store, and the next save makes a file of its own).
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        if (errno == ELOOP) {
            reason = "it is a symbolic link, not a file of its own";
            return ReadStatus::Damaged;
        }
        reason = "could not be opened: " + errnoText(errno);
        return ReadStatus::Damaged;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason = "could not be examined: " + errnoText(errno);
        return ReadStatus::Damaged;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return ReadStatus::Damaged;
    }
    const auto limit = settings_format::kMaxFileBytes;
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        reason = "file is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                 std::to_string(limit);
        return ReadStatus::Damaged;
    }
    // Read one byte past the limit in case the file grew after fstat.
    text.resize(limit + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = "could not be read: " + errnoText(errno);
            return ReadStatus::Damaged;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return ReadStatus::Ok;
}

bool sameValue(const SettingValue& a, const SettingValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN equals itself and -0 differs from +0: "unchanged" means "same bytes".
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

SettingsLoadResult SettingsStore::open(std::filesystem::path file) {
    SettingsLoadResult result{SettingsStore(std::move(file)), {}, false, {}};
    SettingsStore& store = result.store;
    if (!store.path_.has_filename()) {
        // Nothing sensible can be loaded from or moved away from a folder path; save() refuses it.
        result.warnings.push_back("settings path " + quoted(store.path_) +
                                  " names a folder, not a file; settings will not be saved");
        return result;
    }
    std::string text;
    std::string reason;
    switch (readStoreFile(store.path_, text, reason)) {
        case ReadStatus::Missing:
            return result;  // first run
        case ReadStatus::Damaged:
            break;
        case ReadStatus::Ok:
            if (settings_format::decode(text, store.values_, reason)) {
                for (const auto& [key, value] : store.values_) {
                    store.entryBytes_ += settings_format::entryLineSize(key, value);
                }
                return result;
            }
            store.values_.clear();
            break;
    }
    result.damaged = true;
    result.keptAside = store.moveDamagedAside(reason, result.warnings).value_or("");
    return result;
}

SettingsStore SettingsStore::inMemory() {
    SettingsStore store{std::filesystem::path()};
    store.persistent_ = false;
    return store;
}

std::optional<std::filesystem::path> SettingsStore::moveDamagedAside(
    const std::string& reason, std::vector<std::string>& warnings) {
    char stamp[32] = "unknown-time";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    const std::string base = path_.string() + ".bad-" + stamp;
    int err = EEXIST;
    std::filesystem::path backup;
    // A suffix keeps two damaged loads within the same second from overwriting each other.
    for (int n = 0; n < 1000; ++n) {
        backup = n == 0 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(backup.c_str(), &st) == 0) continue;
        err = ::rename(path_.c_str(), backup.c_str()) == 0 ? 0 : errno;
        break;
    }
    if (err == 0) {
        damagedInPlace_ = false;
        warnings.push_back("settings file " + quoted(path_) + " is damaged (" + reason +
                           "); moved it to " + quoted(backup) +
                           " and started from default settings");
        return backup;
    }
    damagedInPlace_ = true;
    warnings.push_back("settings file " + quoted(path_) + " is damaged (" + reason +
                       ") and could not be moved aside (" + errnoText(err) +
                       "); started from default settings and will not overwrite it");
    return std::nullopt;
}

int SettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float SettingsStore::getFloat(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0.0f;
}

std::string SettingsStore::getString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<SettingType> SettingsStore::typeOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<SettingType>(it->second.index());
}

bool SettingsStore::setInt(std::string_view key, int value) { return set(key, value); }
bool SettingsStore::setFloat(std::string_view key, float value) { return set(key, value); }
bool SettingsStore::setString(std::string_view key, std::string_view value) {
    if (value.size() > kMaxStringBytes) return false;
    return set(key, std::string(value));
}

bool SettingsStore::set(std::string_view key, SettingValue value) {
    if (!settings_format::isValidKey(key)) return false;
    const std::size_t newLine = settings_format::entryLineSize(key, value);
    auto it = values_.find(key);
    const std::size_t oldLine =
        it == values_.end() ? 0 : settings_format::entryLineSize(key, it->second);
    const std::size_t total = entryBytes_ - oldLine + newLine;
    if (total + settings_format::kFrameReserve > kMaxFileBytes) return false;
    if (it != values_.end()) {
        if (sameValue(it->second, value)) return true;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    entryBytes_ = total;
    dirty_ = true;
    return true;
}

bool SettingsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    entryBytes_ -= settings_format::entryLineSize(it->first, it->second);
    values_.erase(it);
    dirty_ = true;
    return true;
}

void SettingsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    entryBytes_ = 0;
    dirty_ = true;
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& entry : values_) out.push_back(entry.first);
    return out;
}

SettingsSaveResult SettingsStore::save() {
    if (!dirty_) return {true, {}};
    if (!persistent_) {
        dirty_ = false;  // memory is all this store has
        return {true, {}};
    }
    SettingsSaveResult result = write();
    if (!result.ok && saveFailed_) saveFailed_(result);
    return result;
}

SettingsSaveResult SettingsStore::write() {
    const std::string prefix = "could not save settings to " + quoted(path_) + ": ";
    if (damagedInPlace_) {
        std::vector<std::string> notes;
        if (!moveDamagedAside("found at load", notes)) {
            return {false, prefix + "the damaged file there could not be moved aside, so it "
                                    "is left untouched"};
        }
    }
    if (!path_.has_filename()) return {false, prefix + "the path names no file"};

    const std::string contents = settings_format::encode(values_);
    std::filesystem::path tmp = path_;
    tmp += ".tmp";
    std::filesystem::path folder = path_.parent_path();
    if (folder.empty()) folder = ".";

    // 1. Write the new contents to a temporary file beside the store and flush it to disk, so
    //    the rename below can only ever expose a complete file. The temporary file is made
    //    afresh: whatever stands at its name (left by a save that was killed, or a link planted
    //    there) is unlinked, never opened, and O_EXCL | O_NOFOLLOW refuse anything that
    //    appears there meanwhile, so a save never writes through to another file.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR && errno != EISDIR) {
        return {false, prefix + "cannot remove the old " + quoted(tmp) + ": " + errnoText(errno)};
    }
    Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        return {false, prefix + "cannot create " + quoted(tmp) + ": " + errnoText(errno)};
    }
    auto fail = [&](const char* step, int err) {
        ::unlink(tmp.c_str());
        return SettingsSaveResult{false, prefix + step + " " + quoted(tmp) + ": " +
                                             errnoText(err)};
    };
    if (const int err = writeAll(out.get(), contents)) return fail("cannot write", err);
    if (::fsync(out.get()) != 0) return fail("cannot flush", errno);
    if (const int err = out.closeChecked()) return fail("cannot close", err);

    // 2. Atomically replace the old store.
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("cannot rename", errno);

    // 3. Flush the folder so the rename itself survives a power cut. Some file systems refuse
    //    fsync on a folder (EINVAL); nothing more can be done there, so that counts as done.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
        // The new file is in place, but its survival is not guaranteed: stay dirty so the
        // caller's next save tries again.
        return {false, prefix + "written, but cannot flush folder " + quoted(folder) + ": " +
                           errnoText(errno)};
    }
    dirty_ = false;
    return {true, {}};
}

}  // namespace eng
