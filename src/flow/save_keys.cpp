/*
 * Reads, resets and repairs the entries of a settings store whose values may have the wrong type
 * or lie out of range. asNumber turns an entry of whatever type into a number, and both the reset
 * and the repair build on it. repairStore sends the keys through one Repair object, and each
 * change is described before the value is overwritten, so the message can still quote the old one.
 * Order matters there: an item's type is settled before its charges, and the star total is
 * compared only after the star keys have been walked. The repaired store is saved once, at the
 * end.
 */
#include "flow/save_keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/audio/audio_device.h"
#include "engine/store/settings_store.h"
#include "flow/levels.h"

namespace game {

namespace {

using eng::SettingsStore;
using eng::SettingType;

constexpr int kMaxGold = 999999;      // as HeroStats::kMaxGold
constexpr float kMaxHubX = 1.0e5f;    // far beyond any hub; a larger x is a damaged value

// The key must be present, because the type is dereferenced without a check. Messages are
// therefore built before a key is deleted.
std::string shown(const SettingsStore& s, const std::string& key) {
    switch (*s.typeOf(key)) {
    case SettingType::Int: return std::to_string(s.getInt(key));
    case SettingType::Float: {
        const float f = s.getFloat(key);
        if (std::isnan(f)) return "not a number";
        return std::to_string(f);
    }
    case SettingType::String: return "the text \"" + s.getString(key) + "\"";
    }
    return "?";
}

// The stored value as a number whatever its type; nullopt when it does not read as one.
std::optional<double> asNumber(const SettingsStore& s, const std::string& key) {
    // As in shown, the key must exist; callers test has() first.
    switch (*s.typeOf(key)) {
    case SettingType::Int: return s.getInt(key);
    case SettingType::Float: {
        const float f = s.getFloat(key);
        // NaN and the infinities count as "not a number", so the range checks and integer casts
        // made later meet finite values only.
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }
    case SettingType::String: {
        std::string t = s.getString(key);
        // from_chars does not skip leading blanks, so spaces and tabs are trimmed here: " 12 "
        // reads as 12, and a text of blanks alone is not a number.
        const auto b = t.find_first_not_of(" \t"), e = t.find_last_not_of(" \t");
        if (b == std::string::npos) return std::nullopt;
        t = t.substr(b, e - b + 1);
        double v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text has to be consumed: "0.5" passes, while "12abc" stops at the "a" and is
        // refused.
        if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    }
    }
    return std::nullopt;
}

// What a stored whole number means to the player, for the repair's messages ("" for a plain
// number).
using Meaning = std::string (*)(int);
std::string plainNumber(int) { return ""; }
std::string weaponMeaning(int id) {
    static constexpr const char* kNames[] = {"the sword", "the great sword", "the shield",
                                             "the halberd", "the rod", "the fists"};
    // Ids start at 1 and the table at 0, so id 3 gives kNames[2], "the shield". An id outside the
    // range gives no name.
    return id >= 1 && id <= keys::kWeaponKinds ? kNames[id - 1] : "";
}
std::string itemMeaning(int type) {
    static constexpr const char* kNames[] = {"an empty slot",  "a healing potion",
                                             "a stamina buff", "a balance buff",
                                             "a hit buff",     "a magic flask",
                                             "a magic trap"};
    // Type 0 is a real entry here, the empty slot, so the type is the index itself and the table
    // holds one entry more than kItemKinds.
    return type >= 0 && type <= keys::kItemKinds ? kNames[type] : "";
}
std::string languageMeaning(int lang) {
    static constexpr const char* kNames[] = {"Russian", "English", "Turkish"};
    return lang >= 0 && lang <= 2 ? kNames[lang] : "";
}
std::string secretWallMeaning(int) { return "the secret wall stays broken"; }
std::string keyMeaning(int code) { return code == 0 ? "no key" : ""; }

// Holds references to the store and the message list, so both must outlive it. Its changed flag is
// only ever raised, so after a run of calls it tells whether at least one of them altered the
// store.
class Repair {
public:
    Repair(SettingsStore& s, std::vector<std::string>& out) : s_(s), out_(out) {}

    // A whole number in lo..hi. Not a number: `bad`; outside the range: clamped, or `bad` when
    // `clamp` is false. Absent keys are left absent. The message names what the new value
    // means through `meaning`.
    void whole(const std::string& key, int lo, int hi, int bad, bool clamp,
               Meaning meaning = plainNumber) {
        if (!s_.has(key)) return;
        const auto v = asNumber(s_, key);
        if (!v) return set(key, bad, "is not a number", meaning);
        // Rounding comes before the range check, so a charge count stored as 99.4 becomes 99 and
        // is in range rather than too high.
        const double r = std::nearbyint(*v);
        const bool inRange = r >= lo && r <= hi;
        // A real number rounded into range still fails this test because its type is not Int, so
        // it is rewritten as a whole number.
        if (inRange && s_.typeOf(key) == SettingType::Int) return;
        if (inRange) return set(key, static_cast<int>(r), "is not stored as a whole number", meaning);
        // With clamping, a "Gold" of 1200000 becomes 999999. Without it, a "Weapon" of 9 becomes
        // the fallback 1, since the nearest id would be just another weapon and not a closer
        // value.
        const int to = !clamp ? bad : r < lo ? lo : hi;
        set(key, to, r < lo ? "is below " + std::to_string(lo) : "is above " + std::to_string(hi),
            meaning);
    }
    // A real number in lo..hi; not a number: `bad`.
    void real(const std::string& key, float lo, float hi, float bad) {
        if (!s_.has(key)) return;
        const auto v = asNumber(s_, key);
        // Both the range and the type must fit for the entry to be left alone; a volume stored as
        // the text "0.5" is in range but is rewritten as a real number.
        if (v && *v >= lo && *v <= hi && s_.typeOf(key) == SettingType::Float) return;
        const float to = !v ? bad : static_cast<float>(std::clamp(*v, double(lo), double(hi)));
        note(key, !v ? "is not a number" : *v < lo || *v > hi ? "is out of range" : "is not stored as a real number",
             std::to_string(to));
        // Written after note(), which reads the old value from the store for its message.
        s_.setFloat(key, to);
        changed = true;
    }
    // Drops a key whose absence is the only sane value.
    void drop(const std::string& key, const std::string& why, const char* meaning) {
        // The message comes first: once the key is deleted, shown() would have no type to read.
        out_.push_back("Save: \"" + key + "\" (" + shown(s_, key) + ") " + why + "; removed, " +
                       meaning + ".");
        s_.deleteKey(key);
        changed = true;
    }

    bool changed = false;

private:
    void set(const std::string& key, int to, const std::string& why, Meaning meaning) {
        const std::string named = meaning(to);
        // The old value is quoted here, so this must stay ahead of setInt.
        note(key, why, std::to_string(to) + (named.empty() ? "" : " (" + named + ")"));
        s_.setInt(key, to);
        changed = true;
    }
    void note(const std::string& key, const std::string& why, const std::string& to) {
        out_.push_back("Save: \"" + key + "\" (" + shown(s_, key) + ") " + why + "; set to " + to +
                       ".");
    }
    SettingsStore& s_;
    std::vector<std::string>& out_;
};

// "boss_3_levelstar_2" -> {"boss_3_level", 2}; not a star key: {"", 0}.
std::pair<std::string, int> splitStarKey(const std::string& key) {
    constexpr std::string_view mark = "star_";
    // Requires the mark, a digit and at least one character of level name, so a bare "star_1" is
    // not a star key.
    if (key.size() < mark.size() + 2) return {"", 0};
    const char d = key.back();
    if (d < '1' || d > '4') return {"", 0};
    // For "boss_3_levelstar_2", 18 characters long, this is 18 - 1 - 5 = 12: the mark starts there
    // and the first 12 characters are the level name.
    const std::size_t at = key.size() - 1 - mark.size();
    if (key.compare(at, mark.size(), mark) != 0) return {"", 0};
    return {key.substr(0, at), d - '0'};
}

}  // namespace

// The reverse of splitStarKey for stars 1 to 4. Nothing separates the name from the mark, so the
// two functions must agree on the exact text.
std::string levelStarKey(std::string_view levelName, int star) {
    return std::string(levelName) + "star_" + std::to_string(star);
}

int languageForSystem(std::string_view code) {
    // Cuts off the region: "uk-UA" and "uk_UA" both give "uk". With no separator the whole code is
    // taken.
    const std::string_view lang = code.substr(0, code.find_first_of("-_"));
    auto is = [&](std::string_view c) {
        // Equal lengths are required, so a longer code that merely starts with "ru" does not
        // match.
        if (lang.size() != c.size()) return false;
        for (std::size_t i = 0; i < c.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(lang[i])) != c[i]) return false;
        return true;
    };
    if (is("ru") || is("uk") || is("be")) return 0;
    if (is("tr")) return 2;
    return 1;
}

void applyStoredVolumes(eng::AudioDevice& device, const SettingsStore& s) {
    const std::pair<const char*, eng::AudioBus> volumes[] = {
        {keys::kSoundVolume, eng::AudioBus::Sound}, {keys::kMusicVolume, eng::AudioBus::Music}};
    for (const auto& [key, bus] : volumes)
        if (s.has(key)) device.setBusVolume(bus, std::clamp(s.getFloat(key), 0.0f, 1.0f));
}

bool writeFirstRunDefaults(SettingsStore& s, std::string_view systemLanguage) {
    if (!s.has(keys::kLang)) s.setInt(keys::kLang, languageForSystem(systemLanguage));
    if (!s.has(keys::kSoundVolume)) s.setFloat(keys::kSoundVolume, 1.0f);
    if (!s.has(keys::kMusicVolume)) s.setFloat(keys::kMusicVolume, 1.0f);
    if (!s.has(keys::kGamepadIcons)) s.setInt(keys::kGamepadIcons, 0);
    if (!s.has(keys::kShowTimer)) s.setInt(keys::kShowTimer, 0);
    return !s.has(keys::kDifficulty);
}

void resetKeepingSettings(SettingsStore& s) {
    // -1 stands for "was absent": every kept value is 0 or more. A hand-edited value is kept
    // when it still reads as a number ("0.5" as text), and counts as absent when it does not.
    auto real = [&](const char* k) {
        const auto v = s.has(k) ? asNumber(s, k) : std::nullopt;
        return v ? static_cast<float>(*v) : -1.0f;
    };
    auto whole = [&](const char* k) {
        const auto v = s.has(k) ? asNumber(s, k) : std::nullopt;
        // The bound keeps the cast within int; a number of a billion or more counts as absent.
        return v && std::abs(*v) < 1e9 ? static_cast<int>(std::nearbyint(*v)) : -1;
    };
    const float sound = real(keys::kSoundVolume), music = real(keys::kMusicVolume);
    const int lang = whole(keys::kLang), icons = whole(keys::kGamepadIcons),
              input = whole(keys::kInputType), timer = whole(keys::kShowTimer);
    std::array<int, keys::kKeyBindings.size()> bindings{};
    // An absent or unusable binding comes back as -1 and is raised to 0, which is why the bindings
    // can be written back without a test.
    for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i] = std::max(whole(keys::kKeyBindings[i]), 0);

    // Everything to be kept must have been read by now. A new setting that should survive the
    // reset needs a read above this line and a write below it.
    s.deleteAll();

    if (sound >= 0) s.setFloat(keys::kSoundVolume, sound);
    if (music >= 0) s.setFloat(keys::kMusicVolume, music);
    if (lang >= 0) s.setInt(keys::kLang, lang);
    if (icons >= 0) s.setInt(keys::kGamepadIcons, icons);
    if (input >= 0) s.setInt(keys::kInputType, input);
    if (timer >= 0) s.setInt(keys::kShowTimer, timer);
    for (std::size_t i = 0; i < bindings.size(); ++i) s.setInt(keys::kKeyBindings[i], bindings[i]);
    s.save();
}

StoreRepair repairStore(SettingsStore& s, const LevelTable* levels) {
    StoreRepair result;
    std::vector<std::string>& out = result.lines;
    Repair r(s, out);

    r.whole(keys::kGold, 0, kMaxGold, 0, true);
    r.whole(keys::kWeapon, 1, keys::kWeaponKinds, 1, false, weaponMeaning);
    for (int i = 0; i < 3; ++i) {
        const std::string type = keys::kItem[i], charges = keys::kItemMax[i];
        // The type is repaired before the slot is tested for emptiness. An unknown type 9 with 5
        // charges first becomes type 0, then its charges are cleared by the check that follows.
        r.whole(type, 0, keys::kItemKinds, 0, false, itemMeaning);
        r.whole(charges, 0, keys::kMaxCharges, 0, true);
        // An empty slot holds no charges.
        if (s.has(type) && s.getInt(type) == 0 && s.getInt(charges) != 0 &&
            s.typeOf(charges) == SettingType::Int) {
            out.push_back("Save: \"" + charges + "\" (" + shown(s, charges) +
                          ") belongs to an empty slot; set to 0.");
            s.setInt(charges, 0);
            r.changed = true;
        }
    }
    if (s.has(keys::kLoadPosType)) {
        const auto v = asNumber(s, keys::kLoadPosType);
        // Only an exact 1 or 2 is kept. The text "2" passes and whole() then stores it as an int,
        // while 1.5 is dropped instead of being rounded to 2.
        if (v && (*v == 1 || *v == 2)) {
            r.whole(keys::kLoadPosType, 1, 2, 1, false);
        } else {
            r.drop(keys::kLoadPosType, "is neither 1 nor 2",
                   "the hero enters the hub at its start point");
        }
    }
    r.real(keys::kLoadPosX, -kMaxHubX, kMaxHubX, 0.0f);
    if (s.has(keys::kLastPortal)) {
        // The type is checked before the text is read. The name can be looked up only with a level
        // table; without one, any text is kept.
        const bool text = s.typeOf(keys::kLastPortal) == SettingType::String;
        if (!text)
            r.drop(keys::kLastPortal, "is not a level name", "no last portal to teleport to");
        else if (levels && !levels->byName(s.getString(keys::kLastPortal)))
            r.drop(keys::kLastPortal, "names no level of the game", "no last portal to teleport to");
    }
    // With equal bounds and an equal fallback, whatever is stored under this key ends up as 1, and
    // an absent key stays absent. The same holds for the next key.
    r.whole(keys::kSecretGold, 1, 1, 1, true, secretWallMeaning);
    r.whole(keys::kSecretGoldTaken, 1, 1, 1, true);

    if (s.has(keys::kDifficulty)) {
        // A number is clamped, so 5 becomes 1 and -3 becomes 0. Anything else is removed, because
        // an absent difficulty is what makes the menu ask.
        if (asNumber(s, keys::kDifficulty))
            r.whole(keys::kDifficulty, 0, 1, 1, true);
        else
            r.drop(keys::kDifficulty, "is not a number", "the difficulty will be asked again");
    }
    r.real(keys::kSoundVolume, 0.0f, 1.0f, 1.0f);
    r.real(keys::kMusicVolume, 0.0f, 1.0f, 1.0f);
    r.whole(keys::kLang, 0, 2, 1, false, languageMeaning);
    // These switches fall back to 0 instead of clamping, so a stored 7 turns the timer off, not
    // on.
    r.whole(keys::kShowTimer, 0, 1, 0, false);
    r.whole(keys::kGamepadIcons, 0, 1, 0, false);
    // The upper bound is the largest int, which a double holds exactly, so the cast in whole()
    // cannot overflow. A negative code becomes 0, "no key".
    for (const char* k : keys::kKeyBindings) r.whole(k, 0, INT_MAX, 0, true, keyMeaning);

    if (levels) {
        int earned = 0;
        for (const std::string& key : s.keys()) {
            auto [name, star] = splitStarKey(key);
            // Keys that are not star keys come back with star 0 and are passed over, the total
            // "Stars" among them.
            if (star == 0) continue;
            if (!levels->byName(name)) {
                // Kept: it may belong to a level of a later version of the game.
                out.push_back("Save: \"" + key + "\" is a star of an unknown level \"" + name +
                              "\"; kept, not counted.");
                continue;
            }
            // The key's presence is what counts as earned; its value is then brought to 1 if it
            // holds something else.
            ++earned;
            if (s.typeOf(key) != SettingType::Int || s.getInt(key) != 1) {
                out.push_back("Save: \"" + key + "\" (" + shown(s, key) +
                              ") marks an earned star; set to 1.");
                s.setInt(key, 1);
                r.changed = true;
            }
        }
        if (s.typeOf(keys::kStars) != SettingType::Int || s.getInt(keys::kStars) != earned) {
            // An absent total is left absent while no star is earned. With three star keys and a
            // stored total of 5, the total becomes 3.
            if (s.has(keys::kStars) || earned > 0) {
                out.push_back("Save: \"Stars\" (" +
                              (s.has(keys::kStars) ? shown(s, keys::kStars) : std::string("absent")) +
                              ") disagrees with the " + std::to_string(earned) +
                              " level stars earned; set to " + std::to_string(earned) + ".");
                s.setInt(keys::kStars, earned);
                r.changed = true;
            }
        }
    } else {
        // Without a level table the stars cannot be recounted, so the total is only kept within
        // bounds.
        r.whole(keys::kStars, 0, 999, 0, true);
    }

    // Lines about stars of unknown levels do not raise the flag, so a store with nothing else to
    // report is not saved again.
    if (r.changed) s.save();
    result.changed = r.changed;
    return result;
}

}  // namespace game
