/*
 * Moves field values between JSON and memory, and ties bindings to the operations they call. The
 * number, boolean, string, vector, rotation and colour codecs set the field only once the whole
 * value has been read; otherwise they report through the context and leave it as it was. A binding
 * takes two steps: load() checks its shape, then a callback given the target object finds the
 * operation and checks the argument. Binding::invoke() later relies on that stored operation and
 * picks between the binding's own argument and the control's value.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace furrow {

std::string registeredTypeName(std::type_index type) {
    const TypeInfo* info = TypeRegistry::instance().find(type);
    // An unregistered type falls back to the compiler's name for it, which may not be readable.
    return info ? info->name : std::string(type.name());
}

std::string objectPath(const Object* o) {
    return o ? o->path() : "none";
}

// A Trackable may be an object or a component, so the casts try both; a component is shown by the
// path of its object.
std::string objectPathOrNone(const Trackable* t) {
    if (!t) {
        return "none";
    }
    if (auto* o = dynamic_cast<const Object*>(t)) {
        return o->path();
    }
    if (auto* c = dynamic_cast<const Component*>(t)) {
        return c->object().path();
    }
    return "none";
}

Component* findComponentOfType(Object& object, std::type_index type) {
    const TypeInfo* wanted = TypeRegistry::instance().find(type);
    if (!wanted) {
        return nullptr;
    }
    return object.getComponent(*wanted);
}

namespace {
// A JSON number as a float, when it is one a float can hold (1e308 is not: it would read back as
// infinity, which no field means).
bool asFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    const double d = j.get<double>();
    // The range is checked while the value is still a double, because narrowing one that a float
    // cannot hold is undefined. Lost precision is accepted: 0.1 simply rounds.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}
} // namespace

void FieldCodec<int>::load(int& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_number_integer()) {
        // Read wide so that the range can be checked before narrowing: 3000000000 is reported, not
        // wrapped to a negative number.
        auto wide = j.get<long long>();
        if (wide < INT32_MIN || wide > INT32_MAX) {
            ctx.error("integer out of range");
            return;
        }
        v = static_cast<int>(wide);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
        // Only numbers without a fraction get here, so 3.0 loads as 3 while 3.5 falls to the error
        // below.
        const double d = j.get<double>();
        if (d < INT32_MIN || d > INT32_MAX) {
            ctx.error("integer out of range");
            return;
        }
        v = static_cast<int>(d);
    } else {
        ctx.error("expected an integer");
    }
}

void FieldCodec<float>::load(float& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number()) {
        ctx.error("expected a number");
        return;
    }
    if (!asFloat(j, v)) {
        ctx.error("number out of range");
    }
}

void FieldCodec<bool>::load(bool& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_boolean()) {
        ctx.error("expected true or false");
        return;
    }
    v = j.get<bool>();
}

void FieldCodec<std::string>::load(std::string& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_string()) {
        ctx.error("expected a string");
        return;
    }
    v = j.get<std::string>();
}

namespace {
// An array must hold exactly n numbers. An object may name just some axes, and the others keep
// what the caller put in `out`: {"y": 5} over (1, 2) gives (1, 5). A failure can leave `out` half
// written, so callers pass a local copy and not the field.
bool readNumbers(const nlohmann::json& j, float* out, std::size_t n, const char* axes) {
    if (j.is_array()) {
        if (j.size() != n) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!asFloat(j[i], out[i])) {
                return false;
            }
        }
        return true;
    }
    if (j.is_object()) {
        for (std::size_t i = 0; i < n; ++i) {
            std::string key(1, axes[i]);
            if (j.contains(key)) {
                if (!asFloat(j[key], out[i])) {
                    return false;
                }
            }
        }
        return true;
    }
    return false;
}
} // namespace

void FieldCodec<Vec2>::load(Vec2& v, const nlohmann::json& j, FieldContext& ctx) {
    float n[2] = {v.x, v.y};
    if (!readNumbers(j, n, 2, "xy")) {
        ctx.error("expected [x, y]");
        return;
    }
    v = {n[0], n[1]};
}

void FieldCodec<Vec3>::load(Vec3& v, const nlohmann::json& j, FieldContext& ctx) {
    float n[3] = {v.x, v.y, v.z};
    if (!readNumbers(j, n, 3, "xyz")) {
        ctx.error("expected [x, y, z]");
        return;
    }
    v = {n[0], n[1], n[2]};
}

void FieldCodec<Quat>::load(Quat& v, const nlohmann::json& j, FieldContext& ctx) {
    // Starts from zero and not from the current rotation, so an axis left out means 0 degrees:
    // {"y": 90} is (0, 90, 0).
    float n[3] = {0, 0, 0};
    if (!readNumbers(j, n, 3, "xyz")) {
        ctx.error("expected Euler angles [x, y, z] in degrees");
        return;
    }
    v = Quat::euler({n[0], n[1], n[2]});
}

nlohmann::json FieldCodec<Quat>::save(Quat v) {
    Vec3 e = v.eulerAngles();
    // Three numbers in braces become a JSON array, a form that load() accepts.
    return {e.x, e.y, e.z};
}

void FieldCodec<Color>::load(Color& v, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        // The length decides the format. With six digits alpha keeps its 255, so "#ff0000" loads
        // as (1, 0, 0, 1).
        if (s.size() == 7 && s[0] == '#') {
            ok = std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3;
        } else if (s.size() == 9 && s[0] == '#') {
            ok = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4;
        }
        if (!ok) {
            ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return;
        }
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // Alpha starts at 1 and not at the field's old value, so three numbers always give an opaque
    // colour.
    float n[4] = {v.r, v.g, v.b, 1.0f};
    // The array test keeps out the object form that readNumbers() would take, and the size check
    // keeps the count within n and "rgba".
    bool ok = j.is_array() && (j.size() == 3 || j.size() == 4) && readNumbers(j, n, j.size(), "rgba");
    if (!ok) {
        ctx.error("expected a colour [r, g, b] or [r, g, b, a]");
        return;
    }
    v = {n[0], n[1], n[2], n[3]};
}

// Returns an empty string on success, otherwise the reason. The target and operation are cleared
// first, so after a failure here the binding has neither and invoke() refuses it.
std::string resolveBindingTarget(Object* target, const std::string& op, Binding& out) {
    out.target = nullptr;
    out.operation = nullptr;
    if (!target) {
        return "binding has no target";
    }
    std::string typeName, opName = op;
    // "Door.open" looks only at components of type Door, while plain "open" takes the first
    // component that has such an operation.
    if (auto dot = op.find('.'); dot != std::string::npos) {
        typeName = op.substr(0, dot);
        opName = op.substr(dot + 1);
    }
    for (const auto& c : target->components()) {
        if (!typeName.empty() && c->type().name != typeName) {
            continue;
        }
        if (const OperationInfo* info = c->type().findOperation(opName)) {
            out.target = c.get();
            out.operation = info;
            return {};
        }
    }
    return "object '" + target->path() + "' has no operation '" + op + "'";
}

void FieldCodec<Binding>::load(Binding& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("op") || !j["op"].is_string()) {
        ctx.error("expected a binding { \"target\": ..., \"op\": \"Name\" }");
        return;
    }
    Arg arg;
    bool hasArg = j.contains("arg");
    if (hasArg) {
        // Integers are tested before numbers in general, because is_number() holds for both: 2 is
        // kept as an int and 2.5 as a float. Null, arrays and objects are refused.
        const auto& a = j["arg"];
        if (a.is_boolean()) {
            arg = a.get<bool>();
        } else if (a.is_number_integer()) {
            arg = a.get<int>();
        } else if (a.is_number()) {
            arg = a.get<float>();
        } else if (a.is_string()) {
            arg = a.get<std::string>();
        } else {
            ctx.error("binding argument must be a number, boolean or string");
            return;
        }
    }
    std::string op = j["op"].get<std::string>();
    // The callback writes through this pointer, so the field must stay at its address until the
    // callback has run. The other values are captured as copies.
    Binding* slot = &v;
    ctx.resolveObject(j["target"], [slot, op, arg, hasArg](Object* target) -> std::string {
        std::string err = resolveBindingTarget(target, op, *slot);
        if (!err.empty()) {
            return err;
        }
        ArgKind want = slot->operation->arg;
        if (!hasArg) {
            // An empty argument tells invoke() to use the value the control supplies.
            slot->arg = {};
            return {};
        }
        // Whole numbers written for a float operation are fine.
        if (want == ArgKind::Float && std::holds_alternative<int>(arg)) {
            slot->arg = static_cast<float>(std::get<int>(arg));
        } else if (argKindOf(arg) != want) {
            // This also catches an argument given to an operation that takes none, since no value
            // written in the file has the kind None.
            return "operation '" + op + "' takes " + argKindName(want) + ", the binding gives " +
                   argKindName(argKindOf(arg));
        } else {
            slot->arg = arg;
        }
        return {};
    });
}

nlohmann::json FieldCodec<Binding>::save(const Binding& v) {
    nlohmann::json out;
    out["target"] = objectPathOrNone(v.target.get());
    out["op"] = v.operation ? v.operation->name : "";
    std::visit(
        [&](const auto& a) {
            // The empty alternative has no JSON form, so it must be left out at compile time. A
            // missing "arg" then loads back as an empty argument.
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
                out["arg"] = a;
            }
        },
        v.arg);
    return out;
}

void FieldCodec<Binding>::remap(Binding& v, const RefRemap& map) {
    // Without a copy in the map the binding keeps its present target. The cast is unchecked and
    // relies on the map pairing a component with a component; the operation is kept, so the copy
    // must be of the same type.
    if (Trackable* copy = map.lookup(v.target.get())) {
        v.target = static_cast<Component*>(copy);
    }
}

// Returns true once the operation has been called. On false nothing was called, and the reason
// goes to whyNot unless that is null.
bool Binding::invoke(const Arg& controlValue, std::string* whyNot) const {
    Component* c = target.get();
    if (!c || !operation) {
        if (whyNot) {
            *whyNot = "binding target is gone";
        }
        return false;
    }
    // The control's value is ignored here, so a control that sends a number can still trigger an
    // operation that takes nothing.
    if (operation->arg == ArgKind::None) {
        operation->call(*c, Arg{});
        return true;
    }
    // An argument stored in the binding wins over the control's value: with 5 stored, a control
    // sending 0.3 still passes 5.
    const Arg& use = std::holds_alternative<std::monostate>(arg) ? controlValue : arg;
    Arg converted = use;
    // Only int to float is converted. A float sent to an integer operation is refused below, even
    // when it is whole, such as 2.0.
    if (operation->arg == ArgKind::Float && std::holds_alternative<int>(use)) {
        converted = static_cast<float>(std::get<int>(use));
    }
    if (argKindOf(converted) != operation->arg) {
        if (whyNot) {
            *whyNot = "operation '" + operation->name + "' needs " + argKindName(operation->arg);
        }
        return false;
    }
    operation->call(*c, converted);
    return true;
}

std::string Binding::describe() const {
    // Works on an unresolved binding too: a missing target reads "none" and a missing operation
    // "?".
    return objectPathOrNone(target.get()) + " " + (operation ? operation->name : "?");
}

} // namespace furrow
