#pragma once
// Small labels every scene may carry: a label's words in the other interface languages, the
// name of a stored key binding, and the gamepad hint pictures of the chosen set.
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

// The name a key-name label shows for a stored key code: the engine's key name, with the
// keypad's digits, shifts, controls and alts shortened ("Keypad5" -> "Num 5", "LeftShift" ->
// "L.Shift"). A code
// that names no key (0, negative, past the last key: a damaged store) shows as key 0 does.
std::string keyLabel(int code);

// On a Text: the label's words in English and Turkish. The scene is written in Russian (the
// Text's own text); when the label starts it takes the words of the stored language ("Lang") once,
// so code that later extends or replaces the words (a time limit, a quest line) keeps them.
class TranslateText : public eng::ComponentOf<TranslateText> {
public:
    std::string englishText, TurkishText;

    void start() override;
    // Nothing once done (`one`). "Lang" 1 or 2: the label takes englishText or TurkishText and
    // is done; "Lang" 0: the authored Russian stays, and it is not done.
    void translate();
    // The same replacement for "Lang" 1 and 2, each time it is called, whether done or not.
    void changeLang();
    bool translated() const { return one; }
    // The words for language 0, 1 or 2, given the label's authored Russian.
    const std::string& wordsFor(int language, const std::string& russian) const;

private:
    void replace(int language);
    bool one = false;  // translated already
};

// Code that writes a label's words first lets the label take the stored language (when it has a
// TranslateText), so that the label's own start later does not put the authored words back.
void settleLabel(eng::Text& t);
// Appends `tail` to a label's words in the stored language.
void extendLabel(eng::Text& t, const std::string& tail);

// On a Text: shows the key stored under `buttonName` (one of the twelve key-binding keys)
// each time it is enabled.
class LoadControlText : public eng::ComponentOf<LoadControlText> {
public:
    std::string buttonName;

    void onEnable() override { load(); }
    void load();
    // The short form of a key name, or the name itself.
    static std::string ButtonCheck(std::string_view name);

private:
    int button = 0;
    std::string buttString;
};

// On a gamepad button picture: "GamepadIcons" 0 shows this object's own Image, 1 shows
// `PS4_image` instead; any other value leaves both as they are.
class GamepadControlButtons : public eng::ComponentOf<GamepadControlButtons> {
public:
    eng::CRef<eng::Image> PS4_image;

    void onEnable() override;
};

}  // namespace game
