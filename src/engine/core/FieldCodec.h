#pragma once
// How each field type reads from a scene file, writes back for the driver, and follows a copied
// tree. One FieldCodec<T> per value type; the registry picks it from the member's type.

#include "engine/core/Arg.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace furrow {

class Object;
class Component;
struct OperationInfo;

// Supplied by whoever loads fields (the scene loader, the driver). It knows where in which file
// the field stands, so messages name the file, the object path and the field.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    virtual void error(const std::string& message) = 0;
    // Resolves "#id", a path from the scene root, or null (assign gets nullptr). It may run
    // `assign` later, once every object of the file exists; `assign` returns an error message,
    // or an empty string, which is then reported for the field that asked.
    virtual void resolveObject(const nlohmann::json& ref, std::function<std::string(Object*)> assign) = 0;
    // The same for an entry of a list; `entry` ("[2] ") prefixes every message about it, also
    // one saying that the reference cannot be resolved, which only the context can give.
    virtual void resolveEntry(const nlohmann::json& ref, std::function<std::string(Object*)> assign,
                              const std::string& entry) {
        resolveObject(ref, [entry, assign = std::move(assign)](Object* o) {
            std::string e = assign(o);
            return e.empty() ? e : entry + e;
        });
    }
    virtual bool assetExists(std::string_view kind, std::string_view name) const = 0;
};

// Source → copy, for objects and components of a copied tree.
struct RefRemap {
    std::unordered_map<const Trackable*, Trackable*> map;
    Trackable* lookup(const Trackable* t) const {
        auto it = map.find(t);
        return it == map.end() ? nullptr : it->second;
    }
};

// The name of an asset of one kind (sprite, clip, material, mesh, texture, font); the loader
// checks that the name exists, the owning system looks it up when it needs it.
template <class Kind>
struct AssetName {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};
struct SpriteAsset {
    static constexpr const char* kind = "sprite";
};
struct ClipAsset {
    static constexpr const char* kind = "clip";
};
struct MaterialAsset {
    static constexpr const char* kind = "material";
};
struct MeshAsset {
    static constexpr const char* kind = "mesh";
};
struct TextureAsset {
    static constexpr const char* kind = "texture";
};
struct FontAsset {
    static constexpr const char* kind = "font";
};
using SpriteName = AssetName<SpriteAsset>;
using ClipName = AssetName<ClipAsset>;
using MaterialName = AssetName<MaterialAsset>;
using MeshName = AssetName<MeshAsset>;
using TextureName = AssetName<TextureAsset>;
using FontName = AssetName<FontAsset>;

// A control's call of an operation by name: { "target": "#id", "op": "Resume", "arg": 0 }.
// "op" may be "Type.Operation" where the target carries several types with that operation.
// Without "arg", an operation that takes an argument gets the control's own value.
struct Binding {
    Ref<Component> target;
    const OperationInfo* operation = nullptr;
    Arg arg;
    // Returns false (and says why) when the target is gone or no argument fits.
    bool invoke(const Arg& controlValue = {}, std::string* whyNot = nullptr) const;
    std::string describe() const;
};

std::string registeredTypeName(std::type_index type);
// Finds the component on `target` that offers `op` ("Name" or "Type.Name").
std::string resolveBindingTarget(Object* target, const std::string& op, Binding& out);
// Path from the scene root of an object, or of a component's object; "none" for nullptr.
std::string objectPathOrNone(const Trackable* t);
std::string objectPath(const Object* o);
Component* findComponentOfType(Object& object, std::type_index type);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<int> {
    static constexpr bool isReference = false;
    static const char* describe() { return "integer"; }
    static void load(int& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static constexpr bool isReference = false;
    static const char* describe() { return "number"; }
    static void load(float& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(float v) { return v; }
};
template <>
struct FieldCodec<bool> {
    static constexpr bool isReference = false;
    static const char* describe() { return "boolean"; }
    static void load(bool& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(bool v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static constexpr bool isReference = false;
    static const char* describe() { return "string"; }
    static void load(std::string& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static constexpr bool isReference = false;
    static const char* describe() { return "2-vector"; }
    static void load(Vec2& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(Vec2 v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static constexpr bool isReference = false;
    static const char* describe() { return "3-vector"; }
    static void load(Vec3& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(Vec3 v) { return {v.x, v.y, v.z}; }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static constexpr bool isReference = false;
    static const char* describe() { return "Euler angles"; }
    static void load(Quat& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(Quat v);
};
// [r, g, b], [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static constexpr bool isReference = false;
    static const char* describe() { return "colour"; }
    static void load(Color& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(Color v) { return {v.r, v.g, v.b, v.a}; }
};

template <class Kind>
struct FieldCodec<AssetName<Kind>> {
    static constexpr bool isReference = false;
    static std::string describe() { return std::string(Kind::kind) + " name"; }
    static void load(AssetName<Kind>& v, const nlohmann::json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v.name.clear();
            return;
        }
        if (!j.is_string()) {
            ctx.error(std::string("expected a ") + Kind::kind + " name");
            return;
        }
        std::string name = j.get<std::string>();
        if (!name.empty() && !ctx.assetExists(Kind::kind, name)) {
            ctx.error(std::string("unknown ") + Kind::kind + " '" + name + "'");
            return;
        }
        v.name = std::move(name);
    }
    static nlohmann::json save(const AssetName<Kind>& v) {
        return v.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(v.name);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool isReference = true;
    static std::string describe() {
        if constexpr (std::is_same_v<T, Object>) {
            return "object reference";
        } else {
            return "reference to a " + registeredTypeName(typeid(T));
        }
    }
    static void load(Ref<T>& v, const nlohmann::json& j, FieldContext& ctx) {
        Ref<T>* slot = &v;
        ctx.resolveObject(j, [slot](Object* o) -> std::string {
            if (!o) {
                *slot = nullptr;
                return {};
            }
            if constexpr (std::is_same_v<T, Object>) {
                *slot = o;
                return {};
            } else {
                auto* c = findComponentOfType(*o, typeid(T));
                if (!c) {
                    return "object '" + objectPath(o) + "' has no " + registeredTypeName(typeid(T));
                }
                *slot = static_cast<T*>(c);
                return {};
            }
        });
    }
    static nlohmann::json save(const Ref<T>& v) {
        const Trackable* t = v.get();
        return t ? nlohmann::json(objectPathOrNone(t)) : nlohmann::json(nullptr);
    }
    static void remap(Ref<T>& v, const RefRemap& map) {
        if (Trackable* copy = map.lookup(v.get())) {
            v = static_cast<T*>(copy);
        }
    }
};

template <>
struct FieldCodec<Binding> {
    static constexpr bool isReference = true;
    static const char* describe() { return "binding"; }
    static void load(Binding& v, const nlohmann::json& j, FieldContext& ctx);
    static nlohmann::json save(const Binding& v);
    static void remap(Binding& v, const RefRemap& map);
};

// Prefixes messages of one list entry with its index.
class IndexedContext final : public FieldContext {
  public:
    IndexedContext(FieldContext& parent, std::size_t index)
        : parent_(parent), prefix_("[" + std::to_string(index) + "] ") {}
    void error(const std::string& message) override { parent_.error(prefix_ + message); }
    void resolveObject(const nlohmann::json& ref, std::function<std::string(Object*)> assign) override {
        parent_.resolveEntry(ref, std::move(assign), prefix_);
    }
    void resolveEntry(const nlohmann::json& ref, std::function<std::string(Object*)> assign,
                      const std::string& entry) override {
        parent_.resolveEntry(ref, std::move(assign), prefix_ + entry);
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return parent_.assetExists(kind, name);
    }

  private:
    FieldContext& parent_;
    std::string prefix_;
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr bool isReference = FieldCodec<T>::isReference;
    static std::string describe() { return std::string("list of ") + FieldCodec<T>::describe(); }
    static void load(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list of " + std::string(FieldCodec<T>::describe()));
            return;
        }
        // Sized once: deferred reference assignments keep pointers into the elements.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) {
            IndexedContext entry(ctx, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                FieldCodec<bool>::load(b, j[i], entry);
                v[i] = b;
            } else {
                FieldCodec<T>::load(v[i], j[i], entry);
            }
        }
    }
    static nlohmann::json save(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) {
            out.push_back(FieldCodec<T>::save(e));
        }
        return out;
    }
    static void remap(std::vector<T>& v, const RefRemap& map) {
        if constexpr (FieldCodec<T>::isReference) {
            for (auto& e : v) {
                FieldCodec<T>::remap(e, map);
            }
        }
    }
};

} // namespace furrow
