#pragma once
// The interface language as the store keeps it: "Lang" 0 the scenes' own (Russian) text,
// 1 English, 2 Turkish. Every scene's interface starts in the stored language (the app's
// session reads it when it builds a scene's world); the main menu writes it.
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

// Tells the world's interface the language: every Text shows it from now on. Out-of-range
// numbers are ignored. Nothing happens in a world without an interface pass.
void applyLanguage(eng::World& world, int language);

}  // namespace game
