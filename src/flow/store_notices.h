#pragma once
// What the player is told about his save: a store that could not be read, a data folder that
// could not be made, a save that failed. One StoreNotices lives for the whole run (the app's
// session owns it and hands it to every scene's world); the banner on every interface (the main
// menu and the overlay) shows what it holds, in the interface language, naming the file.
//
// Each failed save goes to stderr as it happens. The first in a run is told with the full
// notice, every later one with a short "not saved again" line; a store that was refused at
// start or lives in memory only was told about already, and its saves do not fail.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class SettingsStore;
struct SettingsLoadResult;
struct SettingsSaveResult;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

enum class StoreNoticeKind {
    CannotSave,      // the first failed save of the run; `where` the store's file
    NotSavedAgain,   // a later one
    KeptAside,       // the store was damaged and moved aside; `where` the name it has now
    DamagedInPlace,  // damaged and could not be moved: left alone, never saved over; `where` it
    NoDataFolder,    // no folder for the save could be made: nothing is saved; `where` why not
};

struct StoreNotice {
    StoreNoticeKind kind = StoreNoticeKind::CannotSave;
    std::string where;
    int serial = 0;  // 1 for the first notice of the run, counting up
};

class StoreNotices {
public:
    // Listens to the store's failed saves until destroyed.
    explicit StoreNotices(eng::SettingsStore& store);
    ~StoreNotices();
    StoreNotices(const StoreNotices&) = delete;
    StoreNotices& operator=(const StoreNotices&) = delete;

    // What opening the store found: a damaged file is told (kept aside, or left in place).
    void opened(const eng::SettingsLoadResult& loaded);
    // The platform gave no data folder: the store lives in memory, and the player is told why.
    void noDataFolder(std::string why);
    void saveFailed(const eng::SettingsSaveResult& result);

    static constexpr float kShowSeconds = 10;  // a notice stays up this long (unscaled)...
    static constexpr float kShortSeconds = 4;  // ... and a "not saved again" one this long

    // The notice to show now: the newest, while its time lasts (a scene change in between
    // carries it over to the next scene's banner); null when none is up.
    const StoreNotice* current() const { return latest_ && left_ > 0 ? &*latest_ : nullptr; }
    // The banner showing the current notice spends its time.
    void spend(float seconds) { left_ -= seconds; }
    const std::optional<StoreNotice>& latest() const { return latest_; }
    int failedSaves() const { return failedSaves_; }

private:
    void post(StoreNoticeKind kind, std::string where);
    eng::SettingsStore& store_;
    std::optional<StoreNotice> latest_;
    float left_ = 0;
    int failedSaves_ = 0;
};

// The banner that shows the run's newest store notice for a while, over everything, without
// taking input. One child Text per kind carries that kind's words in every language; `where`
// shows the file (the same in every language).
class StoreNoticeBanner : public eng::ComponentOf<StoreNoticeBanner> {
public:
    eng::CRef<eng::Text> cannotSave, notSavedAgain, keptAside, damagedInPlace, noDataFolder;
    eng::CRef<eng::Text> where;
    eng::ObjectRef box;  // shown while a notice is up

    void start() override;
    void update() override;
    // The serial of the notice on screen, 0 for none.
    int showing() const { return showing_; }

private:
    void show(const StoreNotice& n);
    void hide();
    int showing_ = 0;
};

void bindStoreNotices(eng::TypeRegistry& r);

}  // namespace game
