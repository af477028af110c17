#pragma once
// The type registry: every component type registers, in its own .cpp, its exact type name, its
// fields (for scene files and the driver) and its operations (for bindings, delayed calls and the
// driver), in one table:
//
//   FURROW_TYPE(GameLogic) {
//       t.field("timer", &GameLogic::timer);
//       t.op("Resume", &GameLogic::Resume);
//   }
//
// Registration happens from static initialisers; the registry is read-only once main() runs.

#include "engine/core/Arg.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace furrow {

class Behaviour;

struct FieldInfo {
    std::string name;
    std::string valueType; // for messages: "float", "object reference", ...
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> load;
    std::function<nlohmann::json(const Component&)> save;
    // Points references into a copied tree at the copies; empty for plain values.
    std::function<void(Component&, const RefRemap&)> remap;
    // What a single reference field points at now (nullptr when empty); empty for other fields.
    // Lets code reach a type it knows only by its registered names.
    std::function<Trackable*(const Component&)> target;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

// Where a type's check of its loaded data reports: one fault per call, naming the field.
class DataFaults {
  public:
    virtual ~DataFaults() = default;
    virtual void fault(std::string_view field, const std::string& message) = 0;
};

// Reports every empty entry of a list of references, as "entry i is empty".
template <class T>
void faultEmptyEntries(DataFaults& faults, std::string_view field, const std::vector<Ref<T>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) {
            faults.fault(field, "entry " + std::to_string(i) + " is empty");
        }
    }
}

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::type_index baseType = typeid(void); // registered base whose fields and operations it has
    bool isBehaviour = false;
    // Empty for abstract bases, which register only to share their fields and operations.
    std::function<std::unique_ptr<Component>()> create;
    // Empty for types that cannot be copied.
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Checks what a whole scene must give the component (list lengths, required references),
    // once its fields and references are in; empty for types without requirements.
    std::function<void(const Component&, DataFaults&)> check;

    const TypeInfo* base() const;
    // Own entries first, then the base's.
    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view op) const;
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
    bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();

    void add(TypeInfo info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo& of() const {
        const TypeInfo* info = find(std::type_index(typeid(T)));
        if (!info) {
            unregistered(typeid(T).name());
        }
        return *info;
    }
    std::vector<const TypeInfo*> all() const;

  private:
    [[noreturn]] static void unregistered(const char* cppName);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class V>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

// Used inside a FURROW_TYPE table.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class Base>
    void base() {
        static_assert(std::is_base_of_v<Base, T>);
        info_.baseType = typeid(Base);
    }

    template <class V, class Owner>
    void field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.valueType = FieldCodec<V>::describe();
        f.load = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<V>::load(static_cast<T&>(c).*member, j, ctx);
        };
        f.save = [member](const Component& c) {
            return FieldCodec<V>::save(static_cast<const T&>(c).*member);
        };
        if constexpr (FieldCodec<V>::isReference) {
            f.remap = [member](Component& c, const RefRemap& map) {
                FieldCodec<V>::remap(static_cast<T&>(c).*member, map);
            };
        }
        if constexpr (IsRef<V>::value) {
            f.target = [member](const Component& c) -> Trackable* {
                return (static_cast<const T&>(c).*member).get();
            };
        }
        info_.fields.push_back(std::move(f));
    }

    // A plain value read and written through accessors, for types that must notice a write.
    template <class V, class Owner, class A>
    void property(std::string name, V (Owner::*get)() const, void (Owner::*set)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cvref_t<V>;
        static_assert(!FieldCodec<Plain>::isReference, "references are fields, not properties");
        FieldInfo f;
        f.name = std::move(name);
        f.valueType = FieldCodec<Plain>::describe();
        f.load = [get, set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            Plain value = (static_cast<const T&>(c).*get)();
            FieldCodec<Plain>::load(value, j, ctx);
            (static_cast<T&>(c).*set)(value);
        };
        f.save = [get](const Component& c) {
            return FieldCodec<Plain>::save((static_cast<const T&>(c).*get)());
        };
        info_.fields.push_back(std::move(f));
    }

    template <class R, class Owner>
    void op(std::string name, R (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.operations.push_back({std::move(name), ArgKind::None, [fn](Component& c, const Arg&) {
                                        (static_cast<T&>(c).*fn)();
                                    }});
    }

    template <class R, class Owner, class A>
    void op(std::string name, R (Owner::*fn)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Plain = std::remove_cvref_t<A>;
        info_.operations.push_back({std::move(name), argKindFor<Plain>(), [fn](Component& c, const Arg& a) {
                                        (static_cast<T&>(c).*fn)(std::get<Plain>(a));
                                    }});
    }

    // The type's data check (see TypeInfo::check).
    void check(void (*fn)(const T&, DataFaults&)) {
        info_.check = [fn](const Component& c, DataFaults& faults) {
            fn(static_cast<const T&>(c), faults);
        };
    }

  private:
    template <class A>
    static constexpr ArgKind argKindFor() {
        if constexpr (std::is_same_v<A, int>) {
            return ArgKind::Int;
        } else if constexpr (std::is_same_v<A, float>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<A, bool>) {
            return ArgKind::Bool;
        } else {
            static_assert(std::is_same_v<A, std::string>,
                          "operations take no argument or int/float/bool/string");
            return ArgKind::String;
        }
    }
    TypeInfo& info_;
};

template <class T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.cppType = typeid(T);
        info.isBehaviour = std::is_base_of_v<Behaviour, T>;
        if constexpr (!std::is_abstract_v<T>) {
            info.create = [] {
                return std::unique_ptr<Component>(std::make_unique<T>());
            };
        }
        if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
        }
        TypeBuilder<T> builder(info);
        describe(builder);
        TypeRegistry::instance().add(std::move(info));
    }
};

} // namespace furrow

#define FURROW_TYPE_CAT2(a, b) a##b
#define FURROW_TYPE_CAT(a, b) FURROW_TYPE_CAT2(a, b)
// Registers a component type under its own (unqualified) C++ name.
#define FURROW_TYPE(Class)                                                                                   \
    static void FURROW_TYPE_CAT(furrowDescribe_, Class)(::furrow::TypeBuilder<Class> & t);                   \
    static const ::furrow::TypeRegistrar<Class> FURROW_TYPE_CAT(furrowRegistrar_, Class){                    \
        #Class, &FURROW_TYPE_CAT(furrowDescribe_, Class)};                                                   \
    static void FURROW_TYPE_CAT(furrowDescribe_, Class)([[maybe_unused]] ::furrow::TypeBuilder<Class> & t)
