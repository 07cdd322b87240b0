// What the player is told about his save, in the shipped menu and hub: a save that fails (the
// first with the full notice, each later one too), a damaged store kept aside, no data folder
// at all; each names the file and shows in the interface language, and a notice still up is
// carried over a scene change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/session.h"
#include "engine/ui/widgets.h"
#include "flow/app_host.h"
#include "flow/store_notices.h"
#include "hero/hero_stats.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

struct StoreNoticeScene : ::testing::Test {
    eng::test::TempDir dir{"theo-notice"};
    std::optional<eng::SettingsLoadResult> opened;
    FakeAppHost host;
    std::unique_ptr<app::Session> s;
    eng::InputFrame frame;

    // The store as the game opens it from `dataDir` (empty: no data folder), with the settings
    // of a player who has chosen his language and difficulty already.
    void open(const fs::path& dataDir, int lang = 1) {
        opened.emplace(app::openPlayerStore(dataDir));
        opened->store.setInt("Lang", lang);
        opened->store.setInt("Difficulty", 1);
    }
    void start(int scene) {
        s = std::make_unique<app::Session>(
            app::SessionConfig{{THEO_CONTENT_DIR}, 1, nullptr, &opened->store, &host});
        s->storeNotices().opened(*opened);
        s->loadScene(scene);
        step(2);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            s->tick(frame);
            frame.clearEdges();
        }
    }
    void seconds(float t) { step(static_cast<int>(t * 60) + 1); }

    // The banner of the scene: the kind of text it shows and the file it names; "" when down.
    StoreNoticeBanner& banner() {
        for (StoreNoticeBanner* b : s->world().live<StoreNoticeBanner>()) return *b;
        throw std::runtime_error("no store notice banner in this scene");
    }
    std::string shownKind() {
        eng::Object* box = banner().object().find("Box");
        if (!box || !box->activeInHierarchy()) return "";
        for (const char* kind : {"CannotSave", "NotSavedAgain", "KeptAside", "DamagedInPlace",
                                 "NoDataFolder"})
            if (eng::Object* t = box->find(kind); t && t->activeInHierarchy()) return kind;
        return "(box without words)";
    }
    std::string words(const char* kind) {
        return banner().object().find(std::string("Box/") + kind)->get<eng::Text>()->text;
    }
    std::string where() { return banner().object().find("Box/Where")->get<eng::Text>()->text; }
};

// The data folder is a plain file in its way, so every save fails as a full disk would, and the
// hub saves as it loads. The first failure shows the full notice naming the file, in the
// player's language; each later one shows again, and each reaches the log as it happens.
TEST_F(StoreNoticeScene, EveryFailedSaveIsShownAndTheFirstSaysWhere) {
    std::ofstream(dir.path() / "plain-file") << "x";
    const fs::path dataDir = dir.path() / "plain-file";
    open(dataDir, 2);
    testing::internal::CaptureStderr();
    start(1);
    const int atStart = s->storeNotices().failedSaves();
    EXPECT_GE(atStart, 1);
    EXPECT_EQ(shownKind(), "CannotSave");
    EXPECT_EQ(where(), (dataDir / "settings.txt").string());
    EXPECT_NE(words("CannotSave").find("kaydedilemiyor"), std::string::npos) << "in Turkish";

    seconds(StoreNotices::kShowSeconds + 0.5f);
    EXPECT_EQ(shownKind(), "") << "the notice goes after its time";
    s->world().find("Hero")->get<HeroStats>()->saveStats();  // a purchase, a teleport...
    step();
    EXPECT_EQ(shownKind(), "NotSavedAgain");
    EXPECT_EQ(where(), (dataDir / "settings.txt").string());
    seconds(StoreNotices::kShortSeconds + 0.5f);
    EXPECT_EQ(shownKind(), "");
    const std::string log = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = log.find("progress not saved"); at != std::string::npos;
         at = log.find("progress not saved", at + 1))
        ++lines;
    EXPECT_GT(s->storeNotices().failedSaves(), atStart);
    EXPECT_EQ(lines, static_cast<std::size_t>(s->storeNotices().failedSaves())) << log;
    EXPECT_FALSE(fs::exists(fs::current_path() / "settings.txt"));
}

// A damaged store is moved aside at start: the menu says so and names the copy it kept; the
// notice still up when the player goes on is shown in the hub for the rest of its time.
TEST_F(StoreNoticeScene, ADamagedStoreKeptAsideIsNamedAndCarriedOverAChange) {
    std::ofstream(dir.path() / "settings.txt") << "theomachy-settings 1\ngarbage\n";
    open(dir.path());
    ASSERT_TRUE(opened->damaged);
    start(0);
    EXPECT_EQ(shownKind(), "KeptAside");
    EXPECT_EQ(where(), opened->keptAside.string());
    EXPECT_TRUE(fs::exists(opened->keptAside));
    EXPECT_NE(words("KeptAside").find("kept"), std::string::npos) << "in English";
    seconds(2);
    s->loadScene(1);
    step();
    EXPECT_EQ(shownKind(), "KeptAside");
    seconds(StoreNotices::kShowSeconds);
    EXPECT_EQ(shownKind(), "");
}

// No data folder: the player is told at once that nothing will be saved, plays on, and the
// store is written nowhere, least of all into the working folder.
TEST_F(StoreNoticeScene, NoDataFolderIsToldAndNothingIsWrittenAnywhere) {
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    open({});
    start(0);
    s->storeNotices().noDataFolder("Couldn't create directory '/x/Theomachy/': 'Not a directory'");
    step();
    EXPECT_EQ(shownKind(), "NoDataFolder");
    EXPECT_NE(where().find("/x/Theomachy/"), std::string::npos);
    opened->store.setInt("Gold", 5);
    EXPECT_TRUE(opened->store.save().ok);
    s->loadScene(1);  // the hub saves as it loads
    seconds(1);
    EXPECT_EQ(shownKind(), "NoDataFolder") << "no second notice about saves";
    EXPECT_EQ(s->storeNotices().failedSaves(), 0);
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A damaged store that could not be moved aside is left in place and never saved over: the
// start-up notice says so, and the saves it refuses add no notice while that one is up. A burst
// of failures is one notice on screen, and a later failure shows once none is up.
TEST(StoreNotices, OneNoticeAtATimeAndNoneTwiceForTheSameCause) {
    eng::test::TempDir dir{"theo-notice"};
    eng::SettingsLoadResult damaged{eng::SettingsStore::open(dir.path() / "no-folder" / "s.txt").store,
                                    {}, true, {}};
    StoreNotices notices(damaged.store);
    notices.opened(damaged);
    ASSERT_TRUE(notices.current());
    EXPECT_EQ(notices.current()->kind, StoreNoticeKind::DamagedInPlace);
    EXPECT_EQ(notices.current()->where, (dir.path() / "no-folder" / "s.txt").string());
    damaged.store.setInt("Gold", 1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(damaged.store.save().ok);
    EXPECT_EQ(notices.failedSaves(), 3);
    EXPECT_EQ(notices.current()->kind, StoreNoticeKind::DamagedInPlace);
    notices.spend(StoreNotices::kShowSeconds);
    EXPECT_EQ(notices.current(), nullptr);
    EXPECT_FALSE(damaged.store.save().ok);
    ASSERT_TRUE(notices.current());
    EXPECT_EQ(notices.current()->kind, StoreNoticeKind::NotSavedAgain);
    EXPECT_EQ(notices.current()->serial, 2);
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace game::test
