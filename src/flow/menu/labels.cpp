#include "flow/menu/labels.h"

#include <array>
#include <utility>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "flow/save_keys.h"

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kShort = {{
    {"LeftShift", "L.Shift"},
    {"RightShift", "R.Shift"},
    {"LeftCtrl", "L.Control"},
    {"RightCtrl", "R.Control"},
    {"LeftAlt", "L.Alt"},
}};

}  // namespace

std::string LoadControlText::ButtonCheck(std::string_view name) {
    // The digit row: "Num0".."Num9" read as the bare digit.
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
        return std::string(1, name[3]);
    for (const auto& [full, shortName] : kShort)
        if (name == full) return std::string(shortName);
    return std::string(name);
}

std::string keyLabel(int code) {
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

void GamepadControlButtons::onEnable() {
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    const int set = store ? store->getInt(keys::kGamepadIcons) : 0;
    if (set != 0 && set != 1) return;
    if (auto* own = object().get<eng::Image>()) own->setEnabled(set == 0);
    if (PS4_image) PS4_image->setEnabled(set == 1);
}

}  // namespace game
