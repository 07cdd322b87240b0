// A damaged store file is never overwritten and never crashes the game: it is moved aside, the
// player is told where it went and why, and settings start from defaults.
#include <gtest/gtest.h>

#include "engine/core/regex.h"
#include "engine/store/settings_store.h"
#include "store_test_util.h"

namespace eng {
namespace {

using test::readFile;
using test::sealed;
using test::TempDir;
using test::writeFile;

// Every file in `dir` other than the store itself and its temporary.
std::vector<std::filesystem::path> backupsIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const auto name = e.path().filename().string();
        if (name != "settings.txt" && name != "settings.txt.tmp") out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string validFile() {
    TempDir dir;
    auto store = SettingsStore::open(dir / "settings.txt").store;
    store.setInt("video.scale", 3);
    store.setFloat("audio.music", 0.75f);
    store.setString("player.name", "Ada\nLovelace");
    EXPECT_TRUE(store.save().ok);
    return readFile(dir / "settings.txt");
}

struct DamageCase {
    const char* name;
    std::string contents;
    const char* reason;  // expected part of the message
};

std::vector<DamageCase> damageCases() {
    using namespace std::string_literals;
    const std::string good = validFile();
    std::string flipped = good;
    flipped[flipped.find("3\n")] = '4';  // one changed value, checksum left as is
    std::string huge(SettingsStore::kMaxFileBytes + 1, 'x');
    return {
        {"Empty", "", "empty"},
        {"TruncatedMidEntry", good.substr(0, good.size() / 2), "truncated"},
        {"TruncatedFooter", good.substr(0, good.size() - 3), "truncated"},
        {"Garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR junk junk"s, "not a settings file"},
        {"Huge", huge, "over the limit"},
        {"BadChecksum", flipped, "checksum"},
        {"FutureVersion", "theomachy-settings 2\nend 0 00000000\n", "unsupported"},
        {"UnparsableInt", sealed("i \"a\" twelve\n", 1), "line 2: bad integer"},
        {"IntOutOfRange", sealed("i \"a\" 4294967296\n", 1), "bad integer"},
        {"UnknownType", sealed("b \"a\" true\n", 1), "unknown type"},
        {"UnknownEscape", sealed("s \"a\" \"\\q\"\n", 1), "unknown escape"},
        {"UnterminatedString", sealed("s \"a\" \"one\n", 1), "unterminated"},
        {"EscapedInvalidUtf8Key", sealed("i \"\\xff\" 1\n", 1), "key is not valid UTF-8"},
        {"RawInvalidUtf8Key", sealed("i \"\xc3\x28\" 1\n", 1), "invalid UTF-8"},
        {"EmptyKey", sealed("i \"\" 1\n", 1), "key length 0"},
        {"DuplicateKey", sealed("i \"a\" 1\ni \"a\" 2\n", 2), "line 3: duplicate key"},
        {"CountMismatch", sealed("i \"a\" 1\n", 2), "says 2 entries, found 1"},
    };
}

// Keeps test names readable when gtest prints a case.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class SettingsStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SettingsStoreDamage, MovesFileAsideAndStartsFromDefaults) {
    const DamageCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "settings.txt";
    writeFile(file, c.contents);

    auto loaded = SettingsStore::open(file);
    ASSERT_EQ(loaded.warnings.size(), 1u);
    const std::string& msg = loaded.warnings[0];
    const auto backups = backupsIn(dir.path());
    ASSERT_EQ(backups.size(), 1u) << msg;
    EXPECT_NE(msg.find("'" + file.string() + "'"), std::string::npos) << msg;
    EXPECT_NE(msg.find("'" + backups[0].string() + "'"), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                 std::regex(R"(settings\.txt\.bad-\d{8}-\d{6})")))
        << backups[0];
    EXPECT_EQ(readFile(backups[0]), c.contents);  // kept byte for byte
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(loaded.damaged);
    EXPECT_EQ(loaded.keptAside, backups[0]);  // what the game names on screen

    SettingsStore& store = loaded.store;
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.dirty());
    // The game carries on: new settings save and load cleanly, the backup stays.
    store.setInt("video.scale", 2);
    ASSERT_TRUE(store.save().ok);
    auto again = SettingsStore::open(file);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(again.store.getInt("video.scale"), 2);
    EXPECT_EQ(backupsIn(dir.path()), backups);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreDamage, ::testing::ValuesIn(damageCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SettingsStoreDamageMore, EveryTruncationIsDetected) {
    const std::string good = validFile();
    TempDir dir;
    const auto file = dir / "settings.txt";
    for (std::size_t len = 0; len < good.size(); ++len) {
        writeFile(file, good.substr(0, len));
        auto loaded = SettingsStore::open(file);
        ASSERT_EQ(loaded.warnings.size(), 1u) << "prefix of " << len << " bytes loaded silently";
        EXPECT_EQ(loaded.store.size(), 0u);
    }
    EXPECT_EQ(backupsIn(dir.path()).size(), good.size());  // none overwrote another
}

// A store that is a link to another file is refused, whether or not the file it names reads as
// a store: the link (not its target) is moved aside and the next save makes a file of its own.
TEST(SettingsStoreDamageMore, LinkInPlaceOfFileIsMovedAsideAndItsTargetLeftAlone) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    const auto elsewhere = dir / "elsewhere.txt";
    const std::string target = validFile();
    writeFile(elsewhere, target);
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a valid store");
        std::filesystem::create_symlink(dangling ? dir / "nothing-here" : elsewhere, file);
        auto loaded = SettingsStore::open(file);
        ASSERT_EQ(loaded.warnings.size(), 1u);
        EXPECT_NE(loaded.warnings[0].find("symbolic link"), std::string::npos) << loaded.warnings[0];
        EXPECT_TRUE(loaded.damaged);
        EXPECT_EQ(loaded.store.size(), 0u);
        ASSERT_FALSE(loaded.keptAside.empty());
        EXPECT_TRUE(std::filesystem::is_symlink(loaded.keptAside));
        loaded.store.setInt("a", 1);
        ASSERT_TRUE(loaded.store.save().ok);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(readFile(elsewhere), target);
        std::filesystem::remove(file);
    }
}

TEST(SettingsStoreDamageMore, FolderInPlaceOfFileIsMovedAside) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    std::filesystem::create_directory(file);
    auto loaded = SettingsStore::open(file);
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("not a regular file"), std::string::npos);
    loaded.store.setInt("a", 1);
    EXPECT_TRUE(loaded.store.save().ok);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

}  // namespace
}  // namespace eng
