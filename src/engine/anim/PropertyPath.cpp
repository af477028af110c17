/*
 * Turns a property path into an object that reads and writes floats on a live component. resolve()
 * works on names alone and fills a Resolved with either an accessor or a type and field, plus a
 * channel index when the path ends in one. propertyWidth() stops there, while bindProperty() goes
 * on to find the component and wraps it in a FieldProperty, an EnabledProperty or whatever the
 * accessor supplies, with a ChannelProperty around it for a single channel. The bound objects hold
 * a Ref, so reads and writes return false once the target is gone.
 */
#include "engine/anim/PropertyPath.h"

#include "engine/anim/PropertyAccessors.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/UnitFloat.h"

#include <cmath>

namespace furrow {

namespace {

enum class FieldKind { Number, Integer, Boolean, Vec2, Vec3, Euler, Colour };

// The outcome of a lookup that needs no object. Either `accessor` is set, or `type` is; `kind`
// matters only when `field` is set. The pointers lead into the two registries and own nothing.
struct Resolved {
    const PropertyAccessor* accessor = nullptr;
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr; // null with a type: the enabled flag
    FieldKind kind = FieldKind::Number;
    int width = 0;
};

// Classifies a field by comparing its stored type description with what each codec calls itself,
// so the names are not spelled out a second time here. Returns false, leaving `kind` and `width`
// untouched, for a type that cannot be driven by floats. A new animatable type needs a row here
// and, unless it is saved as an array of numbers, its own case in FieldProperty.
bool fieldKind(const FieldInfo& f, FieldKind& kind, int& width) {
    const std::string& v = f.valueType;
    struct Known {
        std::string name;
        FieldKind kind;
        int width;
    };
    const Known known[] = {
        {FieldCodec<float>::describe(), FieldKind::Number, 1},
        {FieldCodec<UnitFloat>::describe(), FieldKind::Number, 1}, // kept in range by the field
        {FieldCodec<int>::describe(), FieldKind::Integer, 1},
        {FieldCodec<bool>::describe(), FieldKind::Boolean, 1},
        {FieldCodec<Vec2>::describe(), FieldKind::Vec2, 2},
        {FieldCodec<Vec3>::describe(), FieldKind::Vec3, 3},
        {FieldCodec<Quat>::describe(), FieldKind::Euler, 3},
        {FieldCodec<Color>::describe(), FieldKind::Colour, 4},
    };
    for (const auto& k : known) {
        if (v == k.name) {
            kind = k.kind;
            width = k.width;
            return true;
        }
    }
    return false;
}

// Treats everything after the first dot as the property name, so "Image.color.r" looks for a field
// called "color.r" and fails here; resolve() then tries the channel form. On failure `out` may
// already hold a type, so callers must not use it.
bool resolveWhole(std::string_view path, Resolved& out, std::string& error) {
    if (const PropertyAccessor* a = PropertyAccessors::instance().find(path)) {
        out.accessor = a;
        out.width = a->width;
        return true;
    }
    auto dot = path.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == path.size()) {
        error = "property '" + std::string(path) + "' is not of the form 'Type.property'";
        return false;
    }
    std::string typeName(path.substr(0, dot));
    std::string prop(path.substr(dot + 1));
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        // The name may belong to accessors alone, without a registered type. Listing what they
        // offer then helps more than calling the type unknown.
        auto known = PropertyAccessors::instance().propertiesOf(typeName);
        if (known.empty()) {
            error = "property '" + std::string(path) + "': unknown type '" + typeName + "'";
            return false;
        }
        std::string list;
        for (const auto& k : known) {
            list += (list.empty() ? "" : ", ") + k;
        }
        error = "property '" + std::string(path) + "': " + typeName + " has no property '" + prop +
                "' (it has " + list + ")";
        return false;
    }
    out.type = type;
    if (const FieldInfo* f = type->findField(prop)) {
        if (!fieldKind(*f, out.kind, out.width)) {
            error = "property '" + std::string(path) + "' is a " + f->valueType +
                    ", not a number, vector or colour";
            return false;
        }
        out.field = f;
        return true;
    }
    // Checked after the fields, so a registered field named "enabled" takes precedence over the
    // component's flag.
    if (prop == "enabled") {
        out.width = 1;
        return true;
    }
    error = "property '" + std::string(path) + "': " + typeName + " has no field '" + prop + "'";
    return false;
}

// Position and colour letters are interchangeable: "g" picks the same float as "y", whatever the
// property holds. Returns -1 for any other letter.
int channelIndex(char c) {
    switch (c) {
    case 'x':
    case 'r':
        return 0;
    case 'y':
    case 'g':
        return 1;
    case 'z':
    case 'b':
        return 2;
    case 'w':
    case 'a':
        return 3;
    default:
        return -1;
    }
}

// The whole path, or failing that a channel of its prefix: "Transform.localPosition.y".
bool resolve(std::string_view path, Resolved& out, int& channel, std::string& error) {
    channel = -1;
    if (resolveWhole(path, out, error)) {
        return true;
    }
    auto dot = path.rfind('.');
    // A channel is exactly one known letter after the last dot. Otherwise the error from the whole
    // path stands, as it does when the prefix fails too, because it names the path the caller
    // wrote.
    if (dot == std::string_view::npos || dot + 2 != path.size() || channelIndex(path.back()) < 0) {
        return false;
    }
    std::string prefixError;
    Resolved whole;
    if (!resolveWhole(path.substr(0, dot), whole, prefixError)) {
        return false;
    }
    int index = channelIndex(path.back());
    // A three-float property has channels 0 to 2, so asking it for "w" (3) is refused.
    // ChannelProperty relies on this check and does none itself.
    if (index >= whole.width) {
        error = "property '" + std::string(path) + "': '" + std::string(path.substr(0, dot)) + "' has " +
                std::to_string(whole.width) + " value(s), no channel '" + path.back() + "'";
        return false;
    }
    // Replaces all that the failed first attempt left in `out`, and the error is cleared below for
    // the same reason.
    out = whole;
    channel = index;
    error.clear();
    return true;
}

// Writes carry only plain values, so nothing here resolves references or assets.
class ValueContext final : public FieldContext {
  public:
    // Keeps the message so that FieldProperty::write can tell a refused value from an accepted
    // one.
    void error(const std::string& message) override { failure = message; }
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)>) override {
        failure = "not a plain value";
    }
    bool assetExists(std::string_view, std::string_view) const override { return false; }
    std::string failure;
};

// Reaches a field through its registered save and load functions, with JSON in between, so a
// driven value passes through the same codec as a loaded one. The FieldInfo is borrowed from the
// registry and must outlive this object.
class FieldProperty final : public BoundProperty {
  public:
    FieldProperty(Component& c, const FieldInfo& f, FieldKind kind, int width)
        : target_(c), field_(&f), kind_(kind), width_(width) {}
    int width() const override { return width_; }
    bool read(float* out) const override {
        Component* c = target_.get();
        if (!c) {
            return false;
        }
        nlohmann::json j = field_->save(*c);
        // One-float fields are saved as a bare value, wider ones as an array. Booleans become 1 or
        // 0.
        if (width_ == 1) {
            out[0] = j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>();
        } else {
            for (int i = 0; i < width_; ++i) {
                out[i] = j.at(static_cast<std::size_t>(i)).get<float>();
            }
        }
        return true;
    }
    bool write(const float* in) override {
        Component* c = target_.get();
        if (!c) {
            return false;
        }
        nlohmann::json j;
        switch (kind_) {
        case FieldKind::Number:
            j = in[0];
            break;
        case FieldKind::Integer:
            // Rounds to the nearest whole number, halves away from zero: 1.6 gives 2 and 2.5 gives
            // 3. The explicit int keeps the JSON value an integer for the int codec.
            j = static_cast<int>(std::lround(in[0]));
            break;
        case FieldKind::Boolean:
            j = in[0] >= 0.5f;
            break;
        default:
            // Vectors, Euler angles and colours share this branch, since each is an array of
            // `width_` numbers.
            j = nlohmann::json::array();
            for (int i = 0; i < width_; ++i) {
                j.push_back(in[i]);
            }
        }
        ValueContext ctx;
        field_->load(*c, j, ctx);
        return ctx.failure.empty();
    }

  private:
    Ref<Component> target_;
    const FieldInfo* field_;
    FieldKind kind_;
    int width_;
};

class EnabledProperty final : public BoundProperty {
  public:
    explicit EnabledProperty(Component& c) : target_(c) {}
    int width() const override { return 1; }
    bool read(float* out) const override {
        Component* c = target_.get();
        if (!c) {
            return false;
        }
        out[0] = c->enabled() ? 1.0f : 0.0f;
        return true;
    }
    bool write(const float* in) override {
        Component* c = target_.get();
        if (!c) {
            return false;
        }
        // Uses the same 0.5 threshold as boolean fields, so a curve from 0 to 1 switches halfway
        // up.
        c->setEnabled(in[0] >= 0.5f);
        return true;
    }

  private:
    Ref<Component> target_;
};

// One channel of a wider property: the others keep their values.
class ChannelProperty final : public BoundProperty {
  public:
    ChannelProperty(std::unique_ptr<BoundProperty> whole, int channel)
        : whole_(std::move(whole)), channel_(channel) {}
    int width() const override { return 1; }
    bool read(float* out) const override {
        // Sized for the widest property, because the wrapped one fills all its values;
        // PropertyAccessors::add holds accessors to the same limit.
        float all[kMaxPropertyWidth];
        if (!whole_->read(all)) {
            return false;
        }
        out[0] = all[channel_];
        return true;
    }
    bool write(const float* in) override {
        float all[kMaxPropertyWidth];
        // Reads afresh on each write, so curves on separate channels add up: writing 9 to y of (1,
        // 2, 3) stores (1, 9, 3), and a later write to x keeps the 9.
        if (!whole_->read(all)) {
            return false;
        }
        all[channel_] = in[0];
        return whole_->write(all);
    }

  private:
    std::unique_ptr<BoundProperty> whole_;
    int channel_;
};

} // namespace

// Checks a path without an object: "Transform.localPosition" gives 3 and
// "Transform.localPosition.y" gives 1. A resolved property has at least one value, so 0 can only
// mean failure.
int propertyWidth(std::string_view path, std::string& error) {
    Resolved r;
    int channel = -1;
    if (!resolve(path, r, channel, error)) {
        return 0;
    }
    return channel >= 0 ? 1 : r.width;
}

std::unique_ptr<BoundProperty> bindProperty(Object& object, std::string_view path, std::string& error) {
    Resolved r;
    int channel = -1;
    if (!resolve(path, r, channel, error)) {
        return nullptr;
    }
    std::unique_ptr<BoundProperty> whole;
    if (r.accessor) {
        // The accessor finds its own target and words its own error; a null result is passed on
        // below.
        whole = r.accessor->bind(object, error);
    } else {
        Component* c = object.getComponent(*r.type);
        if (!c) {
            error = "object '" + object.path() + "' has no " + r.type->name;
            return nullptr;
        }
        if (r.field) {
            whole = std::make_unique<FieldProperty>(*c, *r.field, r.kind, r.width);
        } else {
            whole = std::make_unique<EnabledProperty>(*c);
        }
    }
    // A failed bind must leave here, as ChannelProperty uses its inner property without checking
    // it.
    if (!whole || channel < 0) {
        return whole;
    }
    return std::make_unique<ChannelProperty>(std::move(whole), channel);
}

} // namespace furrow
