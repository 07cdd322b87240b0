#pragma once
// A settings store on disk in a folder of its own, removed afterwards; reopen() reads back what
// the last save wrote.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/settings_store.h"

namespace game::test {

class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "theo-flow-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        reopen();
    }
    ~ScratchStore() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    eng::SettingsStore& operator*() { return opened_->store; }
    eng::SettingsStore* operator->() { return &opened_->store; }
    // Drops what is in memory and reads the file again.
    eng::SettingsStore& reopen() {
        opened_ = std::make_unique<eng::SettingsLoadResult>(
            eng::SettingsStore::open(dir_ / "settings.txt"));
        return opened_->store;
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::SettingsLoadResult> opened_;
};

}  // namespace game::test
