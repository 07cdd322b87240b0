// Values, keys and limits of the settings store: what goes in comes back out after a save and a
// fresh load, byte for byte.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/store/settings_store.h"
#include "store_test_util.h"

namespace eng {
namespace {

using test::TempDir;

SettingsStore openClean(const std::filesystem::path& file) {
    auto loaded = SettingsStore::open(file);
    EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
    return std::move(loaded.store);
}

TEST(SettingsStore, AwkwardKeysAndValuesSurviveSaveAndReload) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    const std::vector<std::string> keys = {
        "plain",           "with space",       "line\nbreak\r\n", "tab\there",
        "quote\"inside\"", "back\\slash\\",    "a=b",             "ünïcødé ✓ 🎮",
        "# not a comment", "end 0 00000000",   "i \"x\" 3",       "CaSe",
        "case",            std::string(SettingsStore::kMaxKeyBytes - 1, 'k')};
    const std::vector<std::string> strings = {
        "",
        "multi\nline\n",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f controls",
        "\xff\xfe not utf-8 \xc0\xaf \xed\xa0\x80",  // stray bytes, overlong, surrogate
        "\"\\x41\" looks like an escape",
        std::string(SettingsStore::kMaxStringBytes, '\n'),
    };
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       16777216.0f,
                                       3.14159265f};

    const std::string maxKey(SettingsStore::kMaxKeyBytes, 'k');
    // Each key is stored once per type, behind a one-letter prefix.
    auto expectedKey = [&](std::size_t i, char type) { return std::string(1, type) + keys[i]; };
    {
        auto store = openClean(file);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(store.setInt(expectedKey(i, 'i'), ints[i % ints.size()]));
            ASSERT_TRUE(store.setFloat(expectedKey(i, 'f'), floats[i % floats.size()]));
            ASSERT_TRUE(store.setString(expectedKey(i, 's'), strings[i % strings.size()]));
        }
        ASSERT_TRUE(store.setString(maxKey, "longest key"));
        const auto saved = store.save();
        ASSERT_TRUE(saved.ok) << saved.error;
    }
    auto store = openClean(file);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.size(), keys.size() * 3 + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_EQ(store.getInt(expectedKey(i, 'i')), ints[i % ints.size()]);
        // Bitwise: -0 and NaN must come back as themselves.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(expectedKey(i, 'f'))),
                  std::bit_cast<std::uint32_t>(floats[i % floats.size()]));
        EXPECT_EQ(store.getString(expectedKey(i, 's')), strings[i % strings.size()]);
    }
    EXPECT_EQ(store.getString(maxKey), "longest key");
    EXPECT_TRUE(store.has("iCaSe"));
    EXPECT_FALSE(store.has("icasE"));  // keys are case-sensitive
}

TEST(SettingsStore, FileIsPlainTextInKeyOrder) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    auto store = openClean(file);
    store.setInt("video.scale", 3);
    store.setString("player.name", "Ada \"the Bold\"\n");
    store.setFloat("audio.music", 0.8f);
    ASSERT_TRUE(store.save().ok);
    EXPECT_EQ(test::readFile(file), test::sealed("f \"audio.music\" 0.8\n"
                                                 "s \"player.name\" \"Ada \\\"the Bold\\\"\\n\"\n"
                                                 "i \"video.scale\" 3\n",
                                                 3));
    // The footer uses the standard CRC-32, so any common tool can check or fix a hand edit.
    EXPECT_EQ(settings_format::crc32("123456789"), 0xCBF43926u);
}

TEST(SettingsStore, AbsentOrOtherTypeReadsAsDefault) {
    TempDir dir;
    auto store = openClean(dir / "settings.txt");  // first run: no file, no message
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_FALSE(store.typeOf("missing").has_value());

    store.setInt("n", 7);
    store.setFloat("x", 2.5f);
    store.setString("s", "text");
    EXPECT_EQ(store.getFloat("n"), 0.0f);
    EXPECT_EQ(store.getString("n"), "");
    EXPECT_EQ(store.getInt("x"), 0);
    EXPECT_EQ(store.getInt("s"), 0);
    EXPECT_EQ(store.typeOf("x"), SettingType::Float);

    // A setter of another type replaces the value and its type.
    store.setString("n", "seven");
    EXPECT_EQ(store.typeOf("n"), SettingType::String);
    EXPECT_EQ(store.getInt("n"), 0);
    EXPECT_EQ(store.getString("n"), "seven");
}

TEST(SettingsStore, DeletesPersist) {
    TempDir dir;
    const auto file = dir / "settings.txt";
    {
        auto store = openClean(file);
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.setString("c", "3");
        ASSERT_TRUE(store.save().ok);
        EXPECT_TRUE(store.deleteKey("b"));
        EXPECT_FALSE(store.deleteKey("b"));
        EXPECT_FALSE(store.has("b"));
        ASSERT_TRUE(store.save().ok);
    }
    {
        auto store = openClean(file);
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
        store.deleteAll();
        EXPECT_FALSE(store.has("a"));
        EXPECT_EQ(store.size(), 0u);
        ASSERT_TRUE(store.save().ok);
    }
    EXPECT_EQ(openClean(file).size(), 0u);
}

TEST(SettingsStore, DirtyOnlyAfterRealChanges) {
    TempDir dir;
    auto store = openClean(dir / "settings.txt");
    store.deleteAll();
    EXPECT_FALSE(store.deleteKey("nothing"));
    EXPECT_FALSE(store.dirty());

    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save().ok);
    EXPECT_FALSE(store.dirty());

    store.setFloat("f", std::numeric_limits<float>::quiet_NaN());  // same bits
    EXPECT_FALSE(store.dirty());
    store.setInt("f", 0);  // same "number", other type
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save().ok);
    store.setInt("f", 0);
    EXPECT_FALSE(store.dirty());
}

TEST(SettingsStore, RefusesOversizeAndInvalidInputWithoutChangingAnything) {
    TempDir dir;
    auto store = openClean(dir / "settings.txt");
    ASSERT_TRUE(store.setString("name", "kept"));
    ASSERT_TRUE(store.save().ok);

    const std::string longKey(SettingsStore::kMaxKeyBytes + 1, 'k');
    EXPECT_FALSE(store.setInt(longKey, 1));
    EXPECT_FALSE(store.setInt("", 1));
    EXPECT_FALSE(store.setFloat("bad\xff", 1.0f));
    EXPECT_FALSE(store.setString("half\xe2\x9c", "x"));  // cut-off multibyte character
    EXPECT_FALSE(store.setString("name", std::string(SettingsStore::kMaxStringBytes + 1, 'x')));
    EXPECT_EQ(store.getString("name"), "kept");
    EXPECT_EQ(store.size(), 1u);
    EXPECT_FALSE(store.dirty());
}

TEST(SettingsStore, TotalSizeStaysLoadable) {
    // Control bytes are written as four-byte escapes, so a few maximal strings of them reach the
    // file size limit. The store must refuse the one that would cross it rather than write a file
    // it would later reject as damaged.
    TempDir dir;
    const auto file = dir / "settings.txt";
    auto store = openClean(file);
    const std::string worst(SettingsStore::kMaxStringBytes, '\x01');
    int accepted = 0;
    while (store.setString("blob" + std::to_string(accepted), worst)) ++accepted;
    EXPECT_EQ(accepted, 15);  // 15 lines of ~256 KiB fit in 4 MiB, a 16th does not
    EXPECT_TRUE(store.setInt("small", 1));  // still room for small values
    ASSERT_TRUE(store.save().ok);
    EXPECT_LE(std::filesystem::file_size(file), SettingsStore::kMaxFileBytes);

    auto reloaded = openClean(file);
    EXPECT_EQ(reloaded.size(), static_cast<std::size_t>(accepted) + 1);
    EXPECT_EQ(reloaded.getString("blob0"), worst);
    EXPECT_TRUE(reloaded.deleteKey("blob0"));
    EXPECT_TRUE(reloaded.setString("blob0", worst));  // room freed by a delete is reusable
}

}  // namespace
}  // namespace eng
