#pragma once
// Small labels every scene may carry: the name of a stored key binding, and the gamepad hint
// pictures of the chosen set. (Translated texts need no component: every Text carries its
// translations and shows the interface language.)
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Image;
class TypeRegistry;
}  // namespace eng

namespace game {

// The name a key-name label shows for a stored key code: the engine's key name, with the
// digits, shifts, controls and alts shortened ("Num5" -> "5", "LeftShift" -> "L.Shift"). A code
// that names no key (0, negative, past the last key: a damaged store) shows as key 0 does.
std::string keyLabel(int code);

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
