/*
 * Puts words on small labels and chooses gamepad pictures from values in the settings store.
 * TranslateText swaps in the stored language once, and settleLabel() lets other code force that
 * swap before it writes to the label. Key labels go from a stored code through keyLabel() to the
 * engine's key name and then ButtonCheck()'s short form.
 */
#include "flow/menu/labels.h"

#include <array>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/menu/language.h"
#include "flow/save_keys.h"

namespace game {

namespace {

// Full engine key name to short form, matched exactly. A name not listed is shown unchanged.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kShort = {{
    {"LeftShift", "L.Shift"},
    {"RightShift", "R.Shift"},
    {"LeftCtrl", "L.Control"},
    {"RightCtrl", "R.Control"},
    {"LeftAlt", "L.Alt"},
    {"RightAlt", "R.Alt"},
}};

}  // namespace

// --- TranslateText -------------------------------------------------------------------------

void TranslateText::start() {
    if (!one) translate();
}

// Shared by translate() and changeLang(); it leaves `one` alone, so only translate() marks the
// label done.
void TranslateText::replace(int language) {
    eng::Text* t = object().get<eng::Text>();
    if (!t || (language != 1 && language != 2)) return;
    t->setText(language == 1 ? englishText : TurkishText);
}

void TranslateText::translate() {
    if (one) return;
    const int language = labelLanguage(world());
    // Leaving before `one` is set lets a later translate() still act if the stored language has
    // changed from 0 by then.
    if (language != 1 && language != 2) return;
    replace(language);
    one = true;
}

void TranslateText::changeLang() { replace(labelLanguage(world())); }

// Returns a reference, for language 0 to the caller's own string, so do not keep the result when
// passing a temporary.
const std::string& TranslateText::wordsFor(int language, const std::string& russian) const {
    return language == 1 ? englishText : language == 2 ? TurkishText : russian;
}

void settleLabel(eng::Text& t) {
    if (auto* tt = t.object().get<TranslateText>()) tt->translate();
}

void extendLabel(eng::Text& t, const std::string& tail) {
    // Must come before the append: a translation made later would replace the whole text and lose
    // the tail.
    settleLabel(t);
    t.text += tail;
}

// --- LoadControlText -------------------------------------------------------------------------

std::string LoadControlText::ButtonCheck(std::string_view name) {
    // The keypad's digits, "Keypad0".."Keypad9", read "Num 0".."Num 9" (the digit row's keys are
    // named by their bare digit already).
    constexpr std::string_view kKeypad = "Keypad";
    // One character after the prefix and a digit: "Keypad5" becomes "Num 5", while "KeypadEnter"
    // falls through to the table.
    if (name.size() == kKeypad.size() + 1 && name.starts_with(kKeypad) && name.back() >= '0' &&
        name.back() <= '9')
        return std::string("Num ") + name.back();
    for (const auto& [full, shortName] : kShort)
        if (name == full) return std::string(shortName);
    return std::string(name);
}

std::string keyLabel(int code) {
    // The range is checked before the cast, so a damaged code never reaches keyName() as an
    // invalid Key.
    const bool known = code > 0 && code < static_cast<int>(eng::Key::Count);
    const eng::Key k = known ? static_cast<eng::Key>(code) : eng::Key::None;
    return LoadControlText::ButtonCheck(eng::keyName(k));
}

void LoadControlText::load() {
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    // A binding stored as another type (a hand-edited store) reads as no key.
    button = store && store->typeOf(buttonName) == eng::SettingType::Int
                 ? store->getInt(buttonName)
                 : 0;
    buttString = keyLabel(button);
    if (auto* t = object().get<eng::Text>()) t->setText(buttString);
}

// Reads the setting at each enable, so a change shows the next time the picture is enabled.
// Without a store the object's own image is used.
void GamepadControlButtons::onEnable() {
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const int set = store ? store->getInt(keys::kGamepadIcons) : 0;
    if (set != 0 && set != 1) return;
    if (auto* own = object().get<eng::Image>()) own->setEnabled(set == 0);
    if (PS4_image) PS4_image->setEnabled(set == 1);
}

}  // namespace game
