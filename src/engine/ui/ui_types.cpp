/*
 * Grows boxes, picks wordings, runs handler calls and loads borders and calls from YAML. A call is
 * loaded in two stages: its keys are read at once, while the target object and the argument's type
 * are settled in a callback handed to deferObject, since the argument kind is known only from the
 * target's components. When calls run, each looks its handler up by name again on the components
 * the target has at that moment.
 */
#include "engine/ui/ui_types.h"

#include <algorithm>

namespace eng {

// Each axis is handled alone about the original centre. With atLeast(108, 108) a 20 x 200 box
// gains 44 on its left and right and keeps its height.
UiBox UiBox::atLeast(float w, float h) const {
    UiBox b = *this;
    Vec2 c = center();
    if (b.max.x - b.min.x < w) {
        b.min.x = c.x - w * 0.5f;
        b.max.x = c.x + w * 0.5f;
    }
    if (b.max.y - b.min.y < h) {
        b.min.y = c.y - h * 0.5f;
        b.max.y = c.y + h * 0.5f;
    }
    return b;
}

const std::string& Translations::at(int language) const {
    switch (language) {
        case 1:
            return en;
        case 2:
            return tr;
        // 0 is Russian, and an out-of-range index lands here too. An empty wording is returned as
        // it is, with no fallback to another language.
        default:
            return ru;
    }
}

void UiCall::invoke() const {
    Object* o = target.get();
    if (!o || o->destroyed() || handler.empty()) return;
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->componentAt(i);
        // Components without a type have no handler table to search.
        if (!c->type()) continue;
        if (const HandlerInfo* h = c->type()->handler(handler)) h->call(*c, arg);
        // The handler just run may have destroyed the object, so the remaining components must not
        // be called.
        if (o->destroyed()) return;
    }
}

void invokeAll(const std::vector<UiCall>& calls) {
    // A handler may close the panel that owns the list (or destroy it): copy first.
    std::vector<UiCall> copy = calls;
    for (const UiCall& c : copy) c.invoke();
}

void FieldTraits<Border>::load(Border& v, const YAML::Node& n, LoadContext& c) {
    auto num = [&](const YAML::Node& x) { return detail::scalar<float>(x, c, "a number"); };
    if (n.IsScalar()) {
        float a = num(n);
        v = {a, a, a, a};
    } else if (n.IsSequence() && n.size() == 2) {
        float x = num(n[0]), y = num(n[1]);
        // [8, 4] gives left and right 8, top and bottom 4.
        v = {x, y, x, y};
    } else if (n.IsSequence() && n.size() == 4) {
        v = {num(n[0]), num(n[1]), num(n[2]), num(n[3])};
    } else {
        c.fail(n, "expected a number, [x, y] or [left, top, right, bottom]");
    }
    if (v.left < 0 || v.top < 0 || v.right < 0 || v.bottom < 0)
        c.fail(n, "caps cannot be negative");
}

namespace {
// The argument written for a handler, converted to what the handler takes.
void convertArg(EventArg& out, ArgKind kind, const std::string& text, bool given,
                const YAML::Node& at, LoadContext& c, const std::string& handler) {
    // Starts from a default argument, so nothing from an earlier load survives in the members this
    // kind does not set.
    out = {};
    out.kind = kind;
    if (kind == ArgKind::None) {
        if (given) c.fail(at, "handler '" + handler + "' takes no argument");
        return;
    }
    if (!given) c.fail(at, "handler '" + handler + "' needs an argument");
    // Wrapping the text in a scalar node lets the YAML converters parse it; they reject trailing
    // characters, so "1.5" is no whole number.
    YAML::Node value(text);
    switch (kind) {
        case ArgKind::Int:
            if (!YAML::convert<int>::decode(value, out.i))
                c.fail(at, "handler '" + handler + "' takes a whole number, got '" + text + "'");
            break;
        case ArgKind::Float:
            if (!YAML::convert<float>::decode(value, out.f))
                c.fail(at, "handler '" + handler + "' takes a number, got '" + text + "'");
            break;
        case ArgKind::Sound:
            out.sound = c.sound(at, text);
            break;
        case ArgKind::String:
            out.s = text;
            break;
        case ArgKind::None:
            break;
    }
}
}  // namespace

void FieldTraits<UiCall>::load(UiCall& v, const YAML::Node& n, LoadContext& c) {
    if (!n.IsMap()) c.fail(n, "a call is a map like {target: ../Panel, call: OPEN}");
    std::string path = ".";
    std::string call;
    std::string arg;
    bool hasArg = false;
    for (auto it = n.begin(); it != n.end(); ++it) {
        std::string key = it->first.Scalar();
        if (key == "target") {
            FieldTraits<std::string>::load(path, it->second, c);
        } else if (key == "call") {
            FieldTraits<std::string>::load(call, it->second, c);
        } else if (key == "arg") {
            FieldTraits<std::string>::load(arg, it->second, c);
            hasArg = true;
        } else {
            c.fail(it->first, "unknown call key '" + key + "' (one of: target, call, arg)");
        }
    }
    // "NAME(arg)" form, as animation events write it.
    size_t open = call.find('(');
    // Giving both the brackets and an `arg` key is refused, as it would leave two arguments to
    // choose from.
    if (open != std::string::npos) {
        if (call.back() != ')' || hasArg) c.fail(n, "malformed call '" + call + "'");
        // For "SET_LANGUAGE(1)" the bracket is at 12 and the length is 15, so one character from
        // 13 is taken: "1". "OPEN()" yields an empty argument that still counts as given, so a
        // handler without an argument rejects it.
        arg = call.substr(open + 1, call.size() - open - 2);
        hasArg = true;
        call = call.substr(0, open);
    }
    // Checked after the brackets are split off, so "(1)" is caught as well.
    if (call.empty()) c.fail(n, "a call needs 'call: HANDLER'");
    v.handler = call;
    YAML::Node at = n;
    // `v` and `c` are captured by reference: both must stay alive and at the same address until
    // the callback runs. The strings and the node are locals here and are captured by copy.
    c.deferObject(n, path, [&v, at, &c, call, arg, hasArg](Object& o) {
        const HandlerInfo* found = nullptr;
        for (auto& comp : o.components())
            if (comp->type())
                if (const HandlerInfo* h = comp->type()->handler(call)) {
                    // The first component that has the handler decides the argument kind.
                    found = h;
                    break;
                }
        if (!found) c.fail(at, "no component of '" + o.name() + "' has a handler '" + call + "'");
        convertArg(v.arg, found->arg, arg, hasArg, at, c, call);
        v.target = o.ref();
    });
}

}  // namespace eng
