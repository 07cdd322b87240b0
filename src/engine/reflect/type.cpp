/*
 * Finds component types by content name or C++ type, and their fields and handlers by walking from
 * a type up through its bases. The registry owns the types through types_; both maps hold plain
 * pointers to them.
 */
#include "engine/reflect/type.h"

#include <stdexcept>

namespace eng {

// The nearest type wins, so a derived field hides a base field of the same name. Null means the
// whole chain lacks it.
const FieldInfo* ComponentType::field(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const HandlerInfo* ComponentType::handler(std::string_view n) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (auto& h : t->handlers)
            if (h.name == n) return &h;
    return nullptr;
}

// Visits derived fields before base ones, and a name present in both is visited twice.
void ComponentType::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (auto& f : t->fields) fn(f);
}

void ComponentType::forEachHandler(const std::function<void(const HandlerInfo&)>& fn) const {
    for (const ComponentType* t = this; t; t = t->base)
        for (auto& h : t->handlers) fn(h);
}

// The name is checked before anything is stored, so a throw leaves the registry unchanged. Both
// maps take the pointer before the move empties `t`.
void TypeRegistry::insert(std::unique_ptr<ComponentType> t) {
    if (byName_.count(t->name)) throw std::logic_error("component type bound twice: " + t->name);
    byName_[t->name] = t.get();
    byCpp_[t->cpp] = t.get();
    types_.push_back(std::move(t));
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* TypeRegistry::find(std::type_index t) const {
    auto it = byCpp_.find(t);
    return it == byCpp_.end() ? nullptr : it->second;
}

void TypeRegistry::unbound(const char* cppName) {
    throw std::logic_error(std::string("component type not bound: ") + cppName);
}

}  // namespace eng
