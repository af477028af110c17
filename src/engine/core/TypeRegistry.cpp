/*
 * Stores one TypeInfo per component type and finds it by registered name or by C++ type. Queries
 * on a TypeInfo start at the type itself and climb through base(), which asks the registry again
 * for each step.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace furrow {

TypeRegistry& TypeRegistry::instance() {
    // Built on first call, so registrars in other source files can use it whatever order static
    // initialisers run in.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo info) {
    if (byName_.count(info.name)) {
        std::fprintf(stderr, "type registry: '%s' registered twice\n", info.name.c_str());
        std::abort();
    }
    // The TypeInfo sits on the heap, so the plain pointer in byType_ stays valid when byName_
    // rehashes.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    byType_[owned->cppType] = owned.get();
    byName_[owned->name] = std::move(owned);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) {
        out.push_back(info.get());
    }
    return out;
}

void TypeRegistry::unregistered(const char* cppName) {
    std::fprintf(stderr, "type registry: C++ type %s was never registered (FURROW_TYPE)\n", cppName);
    std::abort();
}

const TypeInfo* TypeInfo::base() const {
    // void marks a type without a base. A base that was never registered also gives null and ends
    // the climb.
    return baseType == typeid(void) ? nullptr : TypeRegistry::instance().find(baseType);
}

const FieldInfo* TypeInfo::findField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& f : t->fields) {
            // The nearest match wins, so a type's own field hides a base field of the same name.
            if (f.name == field) {
                return &f;
            }
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::findOperation(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        for (const auto& o : t->operations) {
            if (o.name == op) {
                return &o;
            }
        }
    }
    return nullptr;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        // Nothing is hidden here: a name registered by both a type and its base is passed twice.
        for (const auto& f : t->fields) {
            fn(f);
        }
    }
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base()) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

} // namespace furrow
