#pragma once
// A settings store on disk in a folder of its own, removed afterwards; reopen() reads back what
// the last save wrote.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/settings_store.h"
#include "support/temp_dir.h"

namespace game::test {

class ScratchStore {
public:
    ScratchStore() { reopen(); }
    eng::SettingsStore& operator*() { return opened_->store; }
    eng::SettingsStore* operator->() { return &opened_->store; }
    // Drops what is in memory and reads the file again.
    eng::SettingsStore& reopen() {
        opened_ = std::make_unique<eng::SettingsLoadResult>(
            eng::SettingsStore::open(dir_ / "settings.txt"));
        return opened_->store;
    }

private:
    eng::test::TempDir dir_{"theo-flow"};
    std::unique_ptr<eng::SettingsLoadResult> opened_;
};

}  // namespace game::test
