#pragma once
// Component types bound by name: fields (what content may set) and handlers (what animation
// events and on-screen buttons may call). Each component binds itself once, beside its code:
//
//   void bindHeroThing(TypeRegistry& r) {
//       r.add<HeroThing>("HeroThing")
//           .field("speed", &HeroThing::speed)
//           .handler("ATTACK_ACTION", &HeroThing::ATTACK_ACTION);
//   }
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"

namespace eng {

enum class ArgKind { None, Int, Float, Sound, String };

struct EventArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    SoundRef sound;
    std::string s;
};

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const YAML::Node&, LoadContext&)> load;
    std::function<void(Component&, const RefRemap&)> remap;  // empty when it holds no refs
    // Animation clips key numeric and bool fields (IFrames and the like).
    std::function<void(Component&, float)> setNumber;
    std::function<float(const Component&)> getNumber;
};

struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // An animation event (clips call it) or a method that buttons and other components call by
    // name; the content check expects every event to be called by some clip.
    bool animationEvent = true;
    std::function<void(Component&, const EventArg&)> call;
};

class ComponentType {
public:
    std::string name;
    std::type_index cpp = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;
    const ComponentType* base = nullptr;  // fields and handlers of a bound base type

    const FieldInfo* field(std::string_view n) const;
    const HandlerInfo* handler(std::string_view n) const;
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
    void forEachHandler(const std::function<void(const HandlerInfo&)>& fn) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<M>::name();
        f.load = [member](Component& c, const YAML::Node& n, LoadContext& ctx) {
            FieldTraits<M>::load(static_cast<T&>(c).*member, n, ctx);
        };
        if constexpr (FieldTraits<M>::kHasRefs) {
            f.remap = [member](Component& c, const RefRemap& m) {
                FieldTraits<M>::remap(static_cast<T&>(c).*member, m);
            };
        }
        if constexpr (std::is_same_v<M, bool>) {
            f.setNumber = [member](Component& c, float v) { static_cast<T&>(c).*member = v != 0; };
            f.getNumber = [member](const Component& c) {
                return static_cast<const T&>(c).*member ? 1.0f : 0.0f;
            };
        } else if constexpr (std::is_arithmetic_v<M>) {
            f.setNumber = [member](Component& c, float v) {
                static_cast<T&>(c).*member = static_cast<M>(v);
            };
            f.getNumber = [member](const Component& c) {
                return static_cast<float>(static_cast<const T&>(c).*member);
            };
        }
        t_.fields.push_back(std::move(f));
        return *this;
    }

    // A field read by hand, for content whose shape no FieldTraits covers (tables that refer to
    // one another, values checked against other content).
    TypeBuilder& custom(const char* name, const char* typeName,
                        std::function<void(T&, const YAML::Node&, LoadContext&)> load) {
        FieldInfo f;
        f.name = name;
        f.typeName = typeName;
        f.load = [load = std::move(load)](Component& c, const YAML::Node& n, LoadContext& ctx) {
            load(static_cast<T&>(c), n, ctx);
        };
        t_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& handler(const char* name, void (T::*fn)()) {
        return addHandler(name, ArgKind::None,
                          [fn](Component& c, const EventArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& handler(const char* name, void (T::*fn)(int)) {
        return addHandler(name, ArgKind::Int, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.i);
        });
    }
    TypeBuilder& handler(const char* name, void (T::*fn)(float)) {
        return addHandler(name, ArgKind::Float, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.f);
        });
    }
    TypeBuilder& handler(const char* name, void (T::*fn)(SoundRef)) {
        return addHandler(name, ArgKind::Sound, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.sound);
        });
    }
    TypeBuilder& handler(const char* name, void (T::*fn)(const std::string&)) {
        return addHandler(name, ArgKind::String, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.s);
        });
    }

    // The same for operations that are no animation event: buttons and code call them.
    TypeBuilder& method(const char* name, void (T::*fn)()) {
        return addMethod(name, ArgKind::None,
                          [fn](Component& c, const EventArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& method(const char* name, void (T::*fn)(int)) {
        return addMethod(name, ArgKind::Int, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.i);
        });
    }
    TypeBuilder& method(const char* name, void (T::*fn)(float)) {
        return addMethod(name, ArgKind::Float, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.f);
        });
    }
    TypeBuilder& method(const char* name, void (T::*fn)(SoundRef)) {
        return addMethod(name, ArgKind::Sound, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.sound);
        });
    }
    TypeBuilder& method(const char* name, void (T::*fn)(const std::string&)) {
        return addMethod(name, ArgKind::String, [fn](Component& c, const EventArg& a) {
            (static_cast<T&>(c).*fn)(a.s);
        });
    }

private:
    TypeBuilder& addHandler(const char* name, ArgKind k,
                            std::function<void(Component&, const EventArg&)> fn) {
        t_.handlers.push_back({name, k, true, std::move(fn)});
        return *this;
    }
    TypeBuilder& addMethod(const char* name, ArgKind k,
                           std::function<void(Component&, const EventArg&)> fn) {
        t_.handlers.push_back({name, k, false, std::move(fn)});
        return *this;
    }
    ComponentType& t_;
};

class TypeRegistry {
public:
    // Binds a component type under its content name. Base is an already bound type whose
    // fields and handlers the new one inherits.
    template <class T, class Base = void>
    TypeBuilder<T> add(const std::string& name) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->cpp = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            t->create = [] { return std::make_unique<T>(); };
        if constexpr (!std::is_void_v<Base>) t->base = find(typeid(Base));
        ComponentType& ref = *t;
        insert(std::move(t));
        return TypeBuilder<T>(ref);
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index t) const;
    template <class T>
    const ComponentType& of() const {
        const ComponentType* t = find(typeid(T));
        if (!t) unbound(typeid(T).name());
        return *t;
    }
    const std::vector<std::unique_ptr<ComponentType>>& all() const { return types_; }

    // Enum names for content, e.g. enumNames<DmgType>({"Back", "StrongBack", ...}).
private:
    void insert(std::unique_ptr<ComponentType> t);
    [[noreturn]] static void unbound(const char* cppName);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byCpp_;
};

}  // namespace eng
