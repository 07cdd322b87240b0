#pragma once
// Small value types shared by the interface widgets, and how content spells them.
//
// Interface coordinates are "reference pixels": a canvas is 1080 of them tall whatever the
// window, and as wide as the window's aspect makes it (1440 at 4:3, 1920 at 16:9, 2520 at 21:9).
// x grows to the right and y grows DOWN, like the screen: anchor [0, 0] is a parent's top-left.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/type.h"
#include "engine/render/draw_list.h"

namespace eng {

// An axis-aligned box, min at the top-left (y down).
struct UiBox {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiBox expanded(float by) const { return {min - Vec2(by), max + Vec2(by)}; }
    // Grown about its centre to at least `w` x `h`.
    UiBox atLeast(float w, float h) const;
    UiBox scaled(float s) const { return {min * s, max * s}; }
};

// The interface languages. Index 0 is the Russian the scenes are written in.
constexpr int kLanguageCount = 3;
inline constexpr const char* kLanguageCodes[kLanguageCount] = {"ru", "en", "tr"};

// One wording in the three interface languages (a table's entry: a level's place or quest).
struct Translations {
    std::string ru, en, tr;
    const std::string& at(int language) const;
    bool any() const { return !ru.empty() || !en.empty() || !tr.empty(); }
};

// Cap sizes of a nine-sliced sprite, in sprite pixels.
struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class VAlign { Top, Middle, Bottom };

// One handler call from a button or panel: every component of `target` that has the handler
// gets it (disabled ones too, as with animation events). A dead target is skipped.
struct UiCall {
    ObjectRef target;
    std::string handler;
    EventArg arg;
    void invoke() const;
};
void invokeAll(const std::vector<UiCall>& calls);

}  // namespace eng

THEO_ENUM_NAMES(eng::FillMethod, "Horizontal", "Vertical", "Radial360");
THEO_ENUM_NAMES(eng::VAlign, "Top", "Middle", "Bottom");
THEO_ENUM_NAMES(eng::TextAlign, "Left", "Center", "Right");

namespace eng {

// `pos` and `size` of a Rect are optional: content gives either them or the two offsets.
template <>
struct FieldTraits<std::optional<Vec2>> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "vec2"; }
    static void load(std::optional<Vec2>& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsNull()) {
            v.reset();
            return;
        }
        Vec2 p;
        FieldTraits<Vec2>::load(p, n, c);
        v = p;
    }
};

// One number for all four caps, [x, y] for left/right and top/bottom, or [left, top, right,
// bottom].
template <>
struct FieldTraits<Border> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "border"; }
    static void load(Border& v, const YAML::Node& n, LoadContext& c);
};

// {target: ../Panel, call: OPEN} or {target: /Game, call: SET_LANGUAGE, arg: 1} or
// {target: /Game, call: "SET_LANGUAGE(1)"}. `target` defaults to the owner itself. The handler
// must exist on a component of the target and its argument must fit, or the load fails.
template <>
struct FieldTraits<UiCall> {
    static constexpr bool kHasRefs = true;
    static const char* name() { return "call"; }
    static void load(UiCall& v, const YAML::Node& n, LoadContext& c);
    static void remap(UiCall& v, const RefRemap& m) {
        if (Object* o = m.map(v.target.get())) v.target = o->ref();
    }
};

}  // namespace eng
