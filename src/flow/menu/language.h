#pragma once
// The interface language as the store keeps it: "Lang" 0 the scenes' own (Russian) text,
// 1 English, 2 Turkish. Every label takes the stored language as it starts (TranslateText); the
// main menu writes it.
namespace eng {
class SettingsStore;
class World;
}  // namespace eng

namespace game {

inline constexpr int kLanguages = 3;

// The stored language when it is usable: a whole number 0..2 (an int, or a real holding one).
// Absent, of another type or out of range (a damaged or hand-edited store): -1.
int storedLanguageOrNone(const eng::SettingsStore& store);
// The same, with English standing in for an unusable value.
int storedLanguage(const eng::SettingsStore& store);

// The language a label of this world takes: the stored one, or the scenes' own (0) when none is
// stored or usable, as an absent "Lang" reads.
int labelLanguage(const eng::World& world);

// Every label of the world takes the stored language again, now (TranslateText::changeLang).
void retranslate(eng::World& world);

}  // namespace game
