// Persistent key-value store for player settings: one human-readable file in the user's data
// folder, loaded once, read from memory, and written back only by an explicit save().
//
// Contract in short:
//  - open() never fails: a missing file is a first run; a damaged or unreadable file is moved
//    aside (never overwritten) and reported in the returned warnings, and the store starts empty.
//  - save() replaces the file atomically (temporary file, fsync, rename, fsync of the folder):
//    after a crash or kill the file holds either the previous or the new contents, whole.
//  - A failed save keeps every in-memory value and dirty() stays true, and is told to the
//    listener set with onSaveFailed(), so the game can tell the player at once.
//  - A store made by inMemory() has no file: it is for tools, and for a game that could not get
//    a data folder and says so; its save() writes nothing and succeeds.
// Not thread-safe; one store per file per process.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/settings_format.h"

namespace eng {

struct SettingsLoadResult;

enum class SettingType { Int, Float, String };

// Outcome of SettingsStore::save(). On failure `error` names the file and the reason.
struct SettingsSaveResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

class SettingsStore {
public:
    static constexpr std::size_t kMaxKeyBytes = settings_format::kMaxKeyBytes;
    static constexpr std::size_t kMaxStringBytes = settings_format::kMaxStringBytes;
    static constexpr std::size_t kMaxFileBytes = settings_format::kMaxFileBytes;

    // Loads `file` (e.g. <data folder>/settings.txt). Only touches the disk to read the file and,
    // if it is damaged, to rename it to "<name>.bad-YYYYMMDD-HHMMSS[-N]" beside it.
    static SettingsLoadResult open(std::filesystem::path file);
    // A store that lives in memory only (see the contract above).
    static SettingsStore inMemory();
    // False for a store made by inMemory().
    bool persistent() const { return persistent_; }

    // Reads never touch the disk. An absent key, or one holding another type, reads as the
    // default (0, 0.0f, "").
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool has(std::string_view key) const;
    std::optional<SettingType> typeOf(std::string_view key) const;

    // Setters replace any previous value of any type. They refuse (return false, store unchanged)
    // a key that is empty, longer than kMaxKeyBytes or not valid UTF-8, a string longer than
    // kMaxStringBytes, or a value that would push the file past kMaxFileBytes.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Returns whether the key existed.
    bool deleteKey(std::string_view key);
    void deleteAll();

    // Writes the whole store to its file if anything changed since the last load or save (a
    // clean store returns success without writing).
    SettingsSaveResult save();

    // True when memory holds changes that are not yet on disk.
    bool dirty() const { return dirty_; }
    // Called with the result of every save that fails, as it returns.
    void onSaveFailed(std::function<void(const SettingsSaveResult&)> listener) {
        saveFailed_ = std::move(listener);
    }

    // All keys in byte order, for tools and tests.
    std::vector<std::string> keys() const;
    std::size_t size() const { return values_.size(); }
    const std::filesystem::path& path() const { return path_; }

private:
    explicit SettingsStore(std::filesystem::path file) : path_(std::move(file)) {}
    bool set(std::string_view key, SettingValue value);
    // The name the damaged file now has, or nothing when it could not be moved.
    std::optional<std::filesystem::path> moveDamagedAside(const std::string& reason,
                                                          std::vector<std::string>& warnings);
    SettingsSaveResult write();

    std::filesystem::path path_;
    SettingsMap values_;
    std::size_t entryBytes_ = 0;  // sum of the entry line sizes as they would be written
    bool dirty_ = false;
    // A damaged file could not be moved aside at load; save() retries before overwriting it.
    bool damagedInPlace_ = false;
    bool persistent_ = true;
    std::function<void(const SettingsSaveResult&)> saveFailed_;
};

struct SettingsLoadResult {
    SettingsStore store;
    // Human-readable messages for the log; empty on a clean load.
    std::vector<std::string> warnings;
    // The file found was damaged (or was no file of its own) and the store started empty.
    bool damaged = false;
    // Where the damaged file was moved; empty when it could not be moved and stays in place
    // (the store then never saves over it).
    std::filesystem::path keptAside;
};

}  // namespace eng
