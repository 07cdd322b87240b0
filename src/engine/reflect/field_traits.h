#pragma once
// How each kind of component field is read from content and re-pointed in template copies.
#include <yaml-cpp/yaml.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace eng {

// A sound clip known to the content (0 is the empty clip, which is silent).
struct SoundRef {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundRef&) const = default;
};
// A sprite of a baked atlas (0 is none).
struct SpriteRef {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SpriteRef&) const = default;
};

// What the content loader offers to field readers.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Fails the load with the node's file and line.
    [[noreturn]] virtual void fail(const YAML::Node& at, const std::string& msg) = 0;
    // The same with a line of the file being read (1-based; 0: none), for a check made after
    // its nodes were read.
    [[noreturn]] virtual void failAtLine(int line, const std::string& msg) = 0;
    // Object references are resolved once the whole scene or template is built, so they may
    // point forward. `set` receives the object; a path that names nothing fails the load.
    virtual void deferObject(const YAML::Node& at, const std::string& path,
                             std::function<void(Object&)> set) = 0;
    virtual SoundRef sound(const YAML::Node& at, const std::string& name) = 0;
    virtual SpriteRef sprite(const YAML::Node& at, const std::string& name) = 0;
};

// Old object -> its copy, while a template copy re-points references.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual Object* map(const Object* old) const = 0;  // null when outside the copy
};

// Enum names in content: specialise with a `names` array, in the enum's order.
template <class E>
struct EnumNames;

#define THEO_ENUM_NAMES(E, ...)                                   \
    template <>                                                   \
    struct eng::EnumNames<E> {                                    \
        static constexpr auto names = std::to_array<const char*>({__VA_ARGS__}); \
    }

template <class T, class = void>
struct FieldTraits;

namespace detail {
template <class T>
T scalar(const YAML::Node& n, LoadContext& ctx, const char* what) {
    if (!n.IsScalar()) ctx.fail(n, std::string("expected ") + what);
    T v{};
    if (!YAML::convert<T>::decode(n, v))
        ctx.fail(n, std::string("expected ") + what + ", got '" + n.Scalar() + "'");
    // YAML's .nan and .inf read as numbers, but no place, size or time in the game is one.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v))
            ctx.fail(n, std::string("expected ") + what + ", got '" + n.Scalar() + "', which is not finite");
    return v;
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "bool"; }
    static void load(bool& v, const YAML::Node& n, LoadContext& c) {
        v = detail::scalar<bool>(n, c, "true or false");
    }
};
template <>
struct FieldTraits<int> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "int"; }
    static void load(int& v, const YAML::Node& n, LoadContext& c) {
        v = detail::scalar<int>(n, c, "a whole number");
    }
};
template <>
struct FieldTraits<float> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "float"; }
    static void load(float& v, const YAML::Node& n, LoadContext& c) {
        v = detail::scalar<float>(n, c, "a number");
    }
};
template <>
struct FieldTraits<std::string> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "string"; }
    static void load(std::string& v, const YAML::Node& n, LoadContext& c) {
        if (!n.IsScalar()) c.fail(n, "expected text");
        v = n.Scalar();
    }
};
template <>
struct FieldTraits<Vec2> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "vec2"; }
    static void load(Vec2& v, const YAML::Node& n, LoadContext& c) {
        if (!n.IsSequence() || n.size() != 2) c.fail(n, "expected [x, y]");
        v = {detail::scalar<float>(n[0], c, "a number"), detail::scalar<float>(n[1], c, "a number")};
    }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "vec3"; }
    static void load(Vec3& v, const YAML::Node& n, LoadContext& c) {
        if (!n.IsSequence() || (n.size() != 2 && n.size() != 3)) c.fail(n, "expected [x, y, z]");
        v = {detail::scalar<float>(n[0], c, "a number"), detail::scalar<float>(n[1], c, "a number"),
             n.size() == 3 ? detail::scalar<float>(n[2], c, "a number") : 0.0f};
    }
};
template <>
struct FieldTraits<Color> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "colour"; }
    static void load(Color& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsScalar()) {
            if (!Color::parse(n.Scalar().c_str(), v)) c.fail(n, "expected a colour like #f0bd58");
            return;
        }
        if (!n.IsSequence() || (n.size() != 3 && n.size() != 4)) c.fail(n, "expected a colour");
        v = {detail::scalar<float>(n[0], c, "a number"), detail::scalar<float>(n[1], c, "a number"),
             detail::scalar<float>(n[2], c, "a number"),
             n.size() == 4 ? detail::scalar<float>(n[3], c, "a number") : 1.0f};
    }
};
template <>
struct FieldTraits<SoundRef> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "sound"; }
    static void load(SoundRef& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsNull()) { v = {}; return; }
        if (!n.IsScalar()) c.fail(n, "expected a sound name");
        v = c.sound(n, n.Scalar());
    }
};
template <>
struct FieldTraits<SpriteRef> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "sprite"; }
    static void load(SpriteRef& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsNull()) { v = {}; return; }
        if (!n.IsScalar()) c.fail(n, "expected a sprite name");
        v = c.sprite(n, n.Scalar());
    }
};
template <>
struct FieldTraits<ObjectRef> {
    static constexpr bool kHasRefs = true;
    static const char* name() { return "object"; }
    static void load(ObjectRef& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsNull()) { v.reset(); return; }
        if (!n.IsScalar()) c.fail(n, "expected an object path");
        c.deferObject(n, n.Scalar(), [&v](Object& o) { v = o.ref(); });
    }
    static void remap(ObjectRef& v, const RefRemap& m) {
        if (Object* o = m.map(v.get())) v = o->ref();
    }
};
template <class T>
struct FieldTraits<CRef<T>> {
    static constexpr bool kHasRefs = true;
    static const char* name() { return "component"; }
    static void load(CRef<T>& v, const YAML::Node& n, LoadContext& c) {
        if (n.IsNull()) { v.reset(); return; }
        if (!n.IsScalar()) c.fail(n, "expected an object path");
        YAML::Node at = n;
        c.deferObject(n, n.Scalar(), [&v, at, &c](Object& o) {
            T* t = o.get<T>();
            if (!t) c.fail(at, "object '" + o.name() + "' has no such component");
            v = CRef<T>(t);
        });
    }
    static void remap(CRef<T>& v, const RefRemap& m) {
        T* old = v.get();
        if (!old) return;
        if (Object* o = m.map(&old->object()))
            v.rebind(static_cast<T*>(o->componentAt(old->object().indexOf(old))));
    }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool kHasRefs = false;
    static const char* name() { return "enum"; }
    static void load(E& v, const YAML::Node& n, LoadContext& c) {
        if (!n.IsScalar()) c.fail(n, "expected a name");
        const auto& names = EnumNames<E>::names;
        for (size_t i = 0; i < names.size(); ++i)
            if (n.Scalar() == names[i]) { v = static_cast<E>(i); return; }
        std::string all;
        for (auto* s : names) all += std::string(all.empty() ? "" : ", ") + s;
        c.fail(n, "unknown value '" + n.Scalar() + "' (one of: " + all + ")");
    }
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr bool kHasRefs = FieldTraits<T>::kHasRefs;
    static const char* name() { return "list"; }
    static void load(std::vector<T>& v, const YAML::Node& n, LoadContext& c) {
        if (!n.IsSequence()) c.fail(n, "expected a list");
        v.clear();
        v.resize(n.size());  // sized first: deferred setters keep pointers into it
        for (size_t i = 0; i < n.size(); ++i) FieldTraits<T>::load(v[i], n[i], c);
    }
    static void remap(std::vector<T>& v, const RefRemap& m) {
        if constexpr (FieldTraits<T>::kHasRefs)
            for (auto& e : v) FieldTraits<T>::remap(e, m);
    }
};

}  // namespace eng
