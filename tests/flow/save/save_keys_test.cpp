// The save keys: first-run defaults, the reset that keeps the settings, and the repair of a
// damaged or hand-edited store, on a real store on disk.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>

#include "flow/levels.h"
#include "flow/save_keys.h"
#include "scratch_store.h"

namespace game {
namespace {

using test::ScratchStore;

// Each row starts from an empty store, so the defaults come from the call alone. The system code
// decides just Lang; both volumes read 1.0 whatever the language.
TEST(FirstRun, LanguageComesFromTheSystemAndDifficultyStaysUnasked) {
    struct Row {
        const char* system;
        int lang;
    };
    // Both separators count, as ru-RU and be_BY show, and uk and be share 0 with ru. The row "rus"
    // begins with ru yet expects 1, so a match on the first two letters alone would fail here.
    // Unlisted codes such as de, and an empty one, also give 1.
    const Row rows[] = {{"ru", 0}, {"ru-RU", 0}, {"uk", 0}, {"be_BY", 0}, {"tr-TR", 2},
                        {"en", 1}, {"de", 1},    {"", 1},   {"rus", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.system);
        ScratchStore s;
        EXPECT_TRUE(writeFirstRunDefaults(*s, r.system));
        EXPECT_EQ(s->getInt("Lang"), r.lang);
        EXPECT_EQ(s->getFloat("SoundVolume"), 1.0f);
        EXPECT_EQ(s->getFloat("MusicVolume"), 1.0f);
        EXPECT_TRUE(s->has("GamepadIcons") && s->has("ShowTimer"));
        // Absence is a state of its own for Difficulty, so the check is has and not getInt: a
        // default written here would look like an answer the player gave.
        EXPECT_FALSE(s->has("Difficulty"));
        // Committed by the next explicit save, not here.
        EXPECT_EQ(s.reopen().size(), 0u);
    }
}

TEST(FirstRun, StoredSettingsAreLeftAlone) {
    ScratchStore s;
    s->setInt("Lang", 2);
    s->setFloat("SoundVolume", 0.25f);
    s->setInt("Difficulty", 1);
    // False is expected although MusicVolume was absent and must read 1.0 afterwards. A caller
    // can't take the result to mean that every default was already stored.
    EXPECT_FALSE(writeFirstRunDefaults(*s, "ru"));
    EXPECT_EQ(s->getInt("Lang"), 2);
    EXPECT_EQ(s->getFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(s->getFloat("MusicVolume"), 1.0f);
}

TEST(Reset, ProgressGoesSettingsStay) {
    struct Row {
        const char* what;
        bool settingsPresent;
    };
    // The second row shows that the reset doesn't invent settings: what was absent before it stays
    // absent. The key bindings are the exception, checked below.
    for (const Row r : {Row{"settings stored", true}, Row{"fresh settings", false}}) {
        SCOPED_TRACE(r.what);
        ScratchStore s;
        // Only the presence of these keys is checked later, so one value serves them all.
        // Difficulty stands among them: it goes with the progress, not with the settings.
        for (const char* k : {"Gold", "Stars", "Weapon", "Item_1", "Item_2_MaxNumber", "LoadPosType",
                              "SecretGold", "Difficulty", "boss_1_levelstar_1", "swordBought"})
            s->setInt(k, 3);
        s->setFloat("LoadPosX", 12.5f);
        s->setString("LastPortal", "boss_1_level");
        if (r.settingsPresent) {
            s->setFloat("SoundVolume", 0.3f);
            s->setFloat("MusicVolume", 0.0f);
            s->setInt("Lang", 2);
            s->setInt("GamepadIcons", 1);
            s->setInt("InputType", 4);
            s->setInt("ShowTimer", 1);
            s->setInt("jumpButton", 32);
        }
        // Nothing in this test calls save, so whatever the reopened store holds was committed by
        // the reset itself. In the row without settings, the key bindings are what prove it, since
        // the other checks there expect absence.
        resetKeepingSettings(*s);

        eng::SettingsStore& back = s.reopen();  // the reset saved
        EXPECT_FALSE(back.has("Gold") || back.has("Stars") || back.has("Weapon") ||
                     back.has("Item_1") || back.has("Item_2_MaxNumber") || back.has("LoadPosType") ||
                     back.has("LoadPosX") || back.has("LastPortal") || back.has("SecretGold") ||
                     back.has("Difficulty") || back.has("boss_1_levelstar_1") ||
                     back.has("swordBought"));
        // Every binding must exist after a reset, even if none was stored before. One that had no
        // value is written as 0, while jumpButton keeps its 32 in the row that set it.
        for (const char* k : keys::kKeyBindings) {
            EXPECT_TRUE(back.has(k)) << k;
            EXPECT_EQ(back.getInt(k), r.settingsPresent && std::string(k) == "jumpButton" ? 32 : 0) << k;
        }
        EXPECT_EQ(back.has("SoundVolume"), r.settingsPresent);
        EXPECT_EQ(back.has("InputType"), r.settingsPresent);
        EXPECT_EQ(back.has("Lang"), r.settingsPresent);
        if (r.settingsPresent) {
            EXPECT_FLOAT_EQ(back.getFloat("SoundVolume"), 0.3f);
            EXPECT_TRUE(back.has("MusicVolume"));  // a volume of 0 is kept, not taken for absent
            EXPECT_EQ(back.getFloat("MusicVolume"), 0.0f);
            EXPECT_EQ(back.getInt("Lang"), 2);
            EXPECT_EQ(back.getInt("GamepadIcons"), 1);
            EXPECT_EQ(back.getInt("InputType"), 4);
            EXPECT_EQ(back.getInt("ShowTimer"), 1);
        }
    }
}

// Hand-edited settings survive a reset when they still read as numbers; others count as absent.
TEST(Reset, KeepsEditedSettingsThatStillReadAsNumbers) {
    // Survivors are also brought to their proper type: the text "0.5" becomes a Float, the real
    // 1.0 of ShowTimer an Int 1 and the text "74" the number 74. A word such as "English" can't be
    // read as a number, so its key is dropped instead of getting a default.
    ScratchStore s;
    s->setString("SoundVolume", "0.5");
    s->setString("Lang", "English");
    s->setFloat("ShowTimer", 1.0f);
    s->setString("attackButton", "74");
    s->setInt("Gold", 100);
    resetKeepingSettings(*s);
    EXPECT_EQ(s->typeOf("SoundVolume"), eng::SettingType::Float);
    EXPECT_FLOAT_EQ(s->getFloat("SoundVolume"), 0.5f);
    EXPECT_FALSE(s->has("Lang"));  // the menu's first-run step asks the system again
    EXPECT_EQ(s->typeOf("ShowTimer"), eng::SettingType::Int);
    EXPECT_EQ(s->getInt("ShowTimer"), 1);
    EXPECT_EQ(s->getInt("attackButton"), 74);
    EXPECT_FALSE(s->has("Gold"));
}

// The repair tests lean on the names in this table: boss_1_level, boss_2_level and boss_4_level
// must be in it, while "nowhere" and boss_99_level must not.
LevelTable shipped() {
    const std::string path = std::string(THEO_CONTENT_DIR) + "/flow/levels.yaml";
    return LevelTable::parse(YAML::LoadFile(path), path);
}

using Value = std::variant<std::monostate, int, float, std::string>;  // monostate: absent

// The has check comes first because the result of typeOf is dereferenced in the switch. It also
// keeps an absent key apart from one that holds 0 or an empty text.
Value read(const eng::SettingsStore& s, const std::string& k) {
    if (!s.has(k)) return std::monostate{};
    switch (*s.typeOf(k)) {
    case eng::SettingType::Int: return s.getInt(k);
    case eng::SettingType::Float: return s.getFloat(k);
    case eng::SettingType::String: return s.getString(k);
    }
    // Reached only by a type outside the three cases above, each of which returns.
    return std::monostate{};
}

// The type is part of the text, so comparing two results compares type and value at once: an int 0
// gives "int 0" and a float 0 gives "real 0.000000". A repair that leaves the right number in the
// wrong type therefore fails.
std::string str(const Value& v) {
    if (std::holds_alternative<int>(v)) return "int " + std::to_string(std::get<int>(v));
    if (std::holds_alternative<float>(v)) return "real " + std::to_string(std::get<float>(v));
    if (std::holds_alternative<std::string>(v)) return "text " + std::get<std::string>(v);
    return "absent";
}

// Each row damages one thing in an otherwise sound store; the repair fixes that key, says so,
// and leaves every sound key as it was.
TEST(Repair, DamagedValuesComeBackSaneWithAMessage) {
    const LevelTable levels = shipped();
    using Prep = std::function<void(eng::SettingsStore&)>;
    struct Row {
        const char* what;
        Prep damage;
        const char* key;
        Value expected;
        const char* message;  // a word the message must hold
    };
    const float nan = std::nanf("");
    // The type of each expected literal matters: 0 means a stored int, 0.0f a stored float, and
    // monostate a key that the repair removes. Numbers beyond a limit are pulled to it, as gold of
    // 1e12 to 999999, while an unknown choice falls back, as weapon 9 to 1.
    const Row rows[] = {
        {"gold as text", [](auto& s) { s.setString("Gold", "lots"); }, "Gold", 0, "not a number"},
        {"gold as text of a number", [](auto& s) { s.setString("Gold", " 250 "); }, "Gold", 250,
         "whole number"},
        {"negative gold", [](auto& s) { s.setInt("Gold", -50); }, "Gold", 0, "below 0"},
        {"huge gold", [](auto& s) { s.setFloat("Gold", 1e12f); }, "Gold", 999999, "above"},
        {"unknown weapon", [](auto& s) { s.setInt("Weapon", 9); }, "Weapon", 1, "sword"},
        {"weapon zero", [](auto& s) { s.setInt("Weapon", 0); }, "Weapon", 1, "sword"},
        {"weapon as real", [](auto& s) { s.setFloat("Weapon", 3.0f); }, "Weapon", 3, "whole"},
        // Says what it was and what it became, not the name of the fallback.
        {"weapon as text of a number", [](auto& s) { s.setString("Weapon", "3"); }, "Weapon", 3,
         "(the text \"3\") is not stored as a whole number; set to 3 (the shield)."},
        {"item as text of a number", [](auto& s) { s.setString("Item_1", "5"); }, "Item_1", 5,
         "set to 5 (a magic flask)."},
        {"unknown item", [](auto& s) { s.setInt("Item_2", 42); }, "Item_2", 0, "empty slot"},
        {"charges of the unknown item",
         [](auto& s) {
             // Both keys are set because the charges follow their item: once item 42 is turned
             // into an empty slot, its 3 charges must become 0 too, with a message of their own.
             s.setInt("Item_2", 42);
             s.setInt("Item_2_MaxNumber", 3);
         },
         "Item_2_MaxNumber", 0, "empty slot"},
        {"a thousand potions", [](auto& s) { s.setInt("Item_1_MaxNumber", 1000); },
         "Item_1_MaxNumber", 99, "above 99"},
        {"stars above the keys", [](auto& s) { s.setInt("Stars", 500); }, "Stars", 2, "disagrees"},
        {"stars as text", [](auto& s) { s.setString("Stars", "x"); }, "Stars", 2, "disagrees"},
        {"star key holding 0", [](auto& s) { s.setInt("boss_2_levelstar_3", 0); },
         "boss_2_levelstar_3", 1, "earned star"},
        {"star key of an unknown level", [](auto& s) { s.setInt("boss_99_levelstar_1", 1); },
         "boss_99_levelstar_1", 1, "unknown level"},
        {"unknown load position", [](auto& s) { s.setInt("LoadPosType", 7); }, "LoadPosType",
         std::monostate{}, "start point"},
        {"load x not a number", [=](auto& s) { s.setFloat("LoadPosX", nan); }, "LoadPosX", 0.0f,
         "not a number"},
        {"load x far away", [](auto& s) { s.setFloat("LoadPosX", 1e9f); }, "LoadPosX", 1e5f,
         "out of range"},
        {"portal of no level", [](auto& s) { s.setString("LastPortal", "nowhere"); }, "LastPortal",
         std::monostate{}, "names no level"},
        {"secret wall as text", [](auto& s) { s.setString("SecretGold", "yes"); }, "SecretGold", 1,
         "secret wall"},
        {"difficulty as text", [](auto& s) { s.setString("Difficulty", "hard"); }, "Difficulty",
         std::monostate{}, "asked again"},
        {"difficulty 5", [](auto& s) { s.setInt("Difficulty", 5); }, "Difficulty", 1, "above 1"},
        {"language 9", [](auto& s) { s.setInt("Lang", 9); }, "Lang", 1, "English"},
        {"loud sound", [](auto& s) { s.setFloat("SoundVolume", 3.5f); }, "SoundVolume", 1.0f,
         "out of range"},
        {"music as int", [](auto& s) { s.setInt("MusicVolume", 0); }, "MusicVolume", 0.0f,
         "real number"},
        {"negative key code", [](auto& s) { s.setInt("upButton", -3); }, "upButton", 0, "below 0"},
        {"show timer 4", [](auto& s) { s.setInt("ShowTimer", 4); }, "ShowTimer", 0, "above 1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScratchStore s;
        // A sound store: two stars earned, gear, settings.
        s->setInt("Gold", 400);
        // This must agree with the two star keys below, or every row would report a mismatch. It
        // is also the total the repair returns to: 500 becomes 2, and a star key holding 0 is
        // mended to 1 and still counts.
        s->setInt("Stars", 2);
        s->setInt("boss_1_levelstar_1", 1);
        s->setInt("boss_2_levelstar_3", 1);
        s->setInt("Weapon", 2);
        s->setInt("Item_1", 1);
        s->setInt("Item_1_MaxNumber", 2);
        s->setInt("Lang", 2);
        s->setFloat("MusicVolume", 0.5f);
        s->setString("LastPortal", "boss_2_level");
        s->save();
        // The damage is saved and read back, so the repair meets it as a player's store would load
        // it.
        r.damage(*s);
        s->save();
        eng::SettingsStore& st = s.reopen();
        std::vector<Value> before;
        // The names are copied before the repair, which may remove keys. The values in before
        // follow the same order, so one index serves both lists.
        const std::vector<std::string> keysBefore = st.keys();
        for (const std::string& k : keysBefore) before.push_back(read(st, k));

        const StoreRepair repair = repairStore(st, &levels);
        const std::vector<std::string>& msgs = repair.lines;
        // An assertion that ends the test, since msgs.front() below needs at least one line.
        ASSERT_FALSE(msgs.empty());
        // A star of an unknown level is kept as it is: said in the log, but nothing changed.
        EXPECT_EQ(repair.changed, std::string(r.key) != "boss_99_levelstar_1");
        // One line must hold both the key and the words. A message about another key doesn't
        // count.
        bool found = false;
        for (const std::string& m : msgs)
            found |= m.find(r.message) != std::string::npos && m.find(r.key) != std::string::npos;
        EXPECT_TRUE(found) << msgs.front();

        eng::SettingsStore& back = s.reopen();  // the repair saved
        EXPECT_EQ(str(read(back, r.key)), str(r.expected));
        for (std::size_t i = 0; i < keysBefore.size(); ++i) {
            const std::string& k = keysBefore[i];
            // Stars may be recounted after damage to a star key, and a bad Item_2 also changes its
            // charges, so these are left out of the comparison. The rfind at position 0 tests for
            // a prefix.
            if (k == r.key || k == "Stars" || k.rfind("Item_2", 0) == 0) continue;
            EXPECT_EQ(str(read(back, k)), str(before[i])) << k << " was touched";
        }
        // Judged by dirty and not by the lines returned, because the star of an unknown level is
        // reported without any change.
        repairStore(back, &levels);
        EXPECT_FALSE(back.dirty()) << "a second repair changes more";
    }
}

// The values here are unusual but valid: a volume of exactly 0, weapon 6, and a single star that
// matches its one key. Keys that are missing, such as Lang, are no reason for a message either.
TEST(Repair, SoundStoreIsLeftUntouchedAndUnsaved) {
    ScratchStore s;
    const LevelTable levels = shipped();
    s->setInt("Gold", 10);
    s->setInt("Stars", 1);
    s->setInt("boss_4_levelstar_2", 1);
    s->setInt("Weapon", 6);
    s->setFloat("SoundVolume", 0.0f);
    // Saving and reopening first gives a store with no pending changes, so a dirty flag afterwards
    // could come only from the repair.
    s->save();
    eng::SettingsStore& st = s.reopen();
    const StoreRepair repair = repairStore(st, &levels);
    EXPECT_TRUE(repair.lines.empty());
    EXPECT_FALSE(repair.changed);
    EXPECT_FALSE(st.dirty());
    // With nothing stored, the repair must not create keys, not even a Stars of 0. Filling in
    // defaults belongs to writeFirstRunDefaults.
    ScratchStore empty;
    EXPECT_TRUE(repairStore(*empty, &levels).lines.empty());
    EXPECT_EQ(empty->size(), 0u);
}

}  // namespace
}  // namespace game
