/*
 * Reads the stored language from whatever type the store holds, with English as storedLanguage's
 * fallback and 0 as labelLanguage's.
 */
#include "flow/menu/language.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "flow/menu/labels.h"
#include "flow/save_keys.h"

namespace game {

int storedLanguageOrNone(const eng::SettingsStore& store) {
    // An absent key is treated as String and so ends at -1.
    switch (store.typeOf(keys::kLang).value_or(eng::SettingType::String)) {
    case eng::SettingType::Int: {
        const int v = store.getInt(keys::kLang);
        return v >= 0 && v < kLanguages ? v : -1;
    }
    case eng::SettingType::Float: {
        const float f = store.getFloat(keys::kLang);
        // The finite test and the range test guard the cast below: 2.0 becomes 2, while 1.5, -1.0
        // and 3.0 give -1.
        if (!std::isfinite(f) || f != std::floor(f) || f < 0 || f >= kLanguages) return -1;
        return static_cast<int>(f);
    }
    case eng::SettingType::String: return -1;
    }
    return -1;
}

int storedLanguage(const eng::SettingsStore& store) {
    const int v = storedLanguageOrNone(store);
    return v < 0 ? 1 : v;
}

int labelLanguage(const eng::World& world) {
    const eng::SettingsStore* store = world.context<eng::SettingsStore>();
    const int v = store ? storedLanguageOrNone(*store) : -1;
    return v < 0 ? 0 : v;
}

void retranslate(eng::World& world) {
    world.forEachObject([](eng::Object& o) {
        if (auto* t = o.get<TranslateText>()) t->changeLang();
    });
}

}  // namespace game
