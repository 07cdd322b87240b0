#pragma once
// The one list of the keys the game keeps in the settings store, what each may hold, the
// first-run defaults, the reset that keeps the player's settings, and the repair of a store that
// was damaged or edited by hand.
//
// Progress keys (absent reads as the first column's default):
//   "Gold" int 0..HeroStats::kMaxGold          "Stars" int, one per earned level star
//   "Weapon" int 1..6 (Sword..Fists)           "Item_1".."Item_3" int 0..6 (0 empty)
//   "Item_1_MaxNumber".. int charges 0..99     levelName + "star_1".."star_4" int 1 once earned
//   "LoadPosType" int 1 or 2, "LoadPosX" real, "LastPortal" string levelName, "SecretGold" int 1,
//   "SecretGoldTaken" int 1 (the gold behind the broken wall was paid),
//   the hub stands' own bought keys (int 1; their names are scene data).
// Settings keys (kept by the reset):
//   "Lang" int 0 scene text (Russian) / 1 English / 2 Turkish, "SoundVolume" and "MusicVolume"
//   real 0..1, "ShowTimer" int 0/1, "GamepadIcons" int 0/1, "InputType" int, "Difficulty" int 0
//   easy / 1 standard (not kept), and twelve key-binding entries (int key codes).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class AudioDevice;
class SettingsStore;
}  // namespace eng

namespace game {

class LevelTable;

namespace keys {
inline constexpr const char* kGold = "Gold";
inline constexpr const char* kStars = "Stars";
inline constexpr const char* kWeapon = "Weapon";
inline constexpr std::array<const char*, 3> kItem = {"Item_1", "Item_2", "Item_3"};
inline constexpr std::array<const char*, 3> kItemMax = {"Item_1_MaxNumber", "Item_2_MaxNumber",
                                                        "Item_3_MaxNumber"};
inline constexpr const char* kLoadPosType = "LoadPosType";
inline constexpr const char* kLoadPosX = "LoadPosX";
inline constexpr const char* kLastPortal = "LastPortal";
inline constexpr const char* kSecretGold = "SecretGold";
inline constexpr const char* kSecretGoldTaken = "SecretGoldTaken";
// "LoadPosType" values: placed at "LoadPosX" in the hub; teleported in (in the hub before the
// portal named by "LastPortal").
inline constexpr int kLoadAtHubX = 1;
inline constexpr int kLoadByTeleport = 2;

inline constexpr const char* kDifficulty = "Difficulty";
inline constexpr const char* kSoundVolume = "SoundVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kLang = "Lang";
inline constexpr const char* kShowTimer = "ShowTimer";
inline constexpr const char* kGamepadIcons = "GamepadIcons";
inline constexpr const char* kInputType = "InputType";
inline constexpr std::array<const char*, 12> kKeyBindings = {
    "upButton",     "downButton",    "leftButton",    "rightButton",
    "attackButton", "jumpButton",    "rollButton",    "parryButton",
    "item_1_Button", "item_2_Button", "item_3_Button", "teleportButton"};

// Value bounds the game relies on.
inline constexpr int kWeaponKinds = 6;   // weapon ids 1..6
inline constexpr int kItemKinds = 6;     // item types 1..6, 0 empty
inline constexpr int kMaxCharges = 99;
inline constexpr int kStarsPerLevel = 4;
}  // namespace keys

// levelName + "star_" + k, k 1..4: present with 1 once that star of that level is earned.
std::string levelStarKey(std::string_view levelName, int star);

// Interface language for a system language code ("ru", "uk-UA", "tr"...): 0 (the scenes' own
// Russian text) for Russian, Ukrainian and Belarusian, 2 for Turkish, 1 (English) otherwise.
int languageForSystem(std::string_view code);

// Drives the audio buses from the stored "SoundVolume" (effects) and "MusicVolume" (music), each
// only when present (a store without them keeps the buses as they are). A damaged store may hold
// any number: a volume outside 0..1 is clamped. Sources keep their own placed volumes, so none
// is scaled twice.
void applyStoredVolumes(eng::AudioDevice& device, const eng::SettingsStore& store);

// First run: writes each of "Lang" (from the system language), "SoundVolume" and "MusicVolume"
// (1.0), "GamepadIcons" and "ShowTimer" (0) that is absent. "Difficulty" is never written here:
// its absence makes the menu ask for it. Not saved: the next explicit save commits them.
// Returns true when "Difficulty" is absent (the difficulty choice opens without a way back).
bool writeFirstRunDefaults(eng::SettingsStore& store, std::string_view systemLanguage);

// Deletes all progress and the difficulty and keeps the player's settings: the volumes, "Lang",
// "GamepadIcons", "InputType" and "ShowTimer" when they were present, and the twelve key-binding
// entries always (0 when they were absent). Saves.
void resetKeepingSettings(eng::SettingsStore& store);

// Brings a store read from disk back to values the game can use and says what it changed, one
// readable line per key: a wrong type is converted where the value still reads as a number
// (else the key's default), numbers outside their range are clamped to it, an unknown weapon
// becomes the sword, an unknown item type empties its slot, "Stars" is recounted from the level
// star keys of known levels, a star key of an unknown level is kept but not counted. Nothing
// valid is touched and no key is dropped except those whose absence is their only sane value
// ("LoadPosType" outside 1..2, "LastPortal" naming no level, "Difficulty" that is not a number).
// Saves when anything changed. `levels` may be null: star keys are then left as they are.
struct StoreRepair {
    // One readable line per key changed, and per key looked at and kept as it is (a star of a
    // level this version does not know).
    std::vector<std::string> lines;
    bool changed = false;  // some value was changed (only then is the player told)
};
StoreRepair repairStore(eng::SettingsStore& store, const LevelTable* levels);

}  // namespace game
