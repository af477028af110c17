#pragma once
// Named properties that modules add for clips to drive, where a registered field does not serve
// (a transform, a shared material's colour). Registered from static initialisers, like types:
//
//   static const PropertyAccessorRegistrar tint{
//       "MeshRenderer.color", componentProperty<MeshRenderer>(4, getColour, setColour)};

#include "engine/anim/BoundProperty.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace furrow {

struct PropertyAccessor {
    int width = 1;
    // Binds the property on an object; null, with a message, when the object lacks what it needs.
    std::function<std::unique_ptr<BoundProperty>(Object&, std::string& error)> bind;
};

class PropertyAccessors {
  public:
    static PropertyAccessors& instance();
    // "Type.property"; a name registered twice is a programming error.
    void add(std::string path, PropertyAccessor accessor);
    const PropertyAccessor* find(std::string_view path) const;
    // The property names registered for a type name ("Transform" → "localPosition", ...), sorted.
    std::vector<std::string> propertiesOf(std::string_view typeName) const;

  private:
    std::unordered_map<std::string, PropertyAccessor> byPath_;
};

struct PropertyAccessorRegistrar {
    PropertyAccessorRegistrar(const char* path, PropertyAccessor accessor) {
        PropertyAccessors::instance().add(path, std::move(accessor));
    }
};

// A property of the first component of type C on the object (C must be a registered type).
template <class C>
PropertyAccessor componentProperty(int width, std::function<void(const C&, float*)> get,
                                   std::function<void(C&, const float*)> set) {
    struct Fns {
        int width;
        std::function<void(const C&, float*)> get;
        std::function<void(C&, const float*)> set;
    };
    class Bound final : public BoundProperty {
      public:
        Bound(C& c, std::shared_ptr<const Fns> fns)
            : target_(static_cast<Component*>(&c)), fns_(std::move(fns)) {}
        int width() const override { return fns_->width; }
        bool read(float* out) const override {
            Component* c = target_.get();
            if (!c) {
                return false;
            }
            fns_->get(static_cast<const C&>(*c), out);
            return true;
        }
        bool write(const float* in) override {
            Component* c = target_.get();
            if (!c) {
                return false;
            }
            fns_->set(static_cast<C&>(*c), in);
            return true;
        }

      private:
        Ref<Component> target_;
        std::shared_ptr<const Fns> fns_;
    };
    auto fns = std::make_shared<const Fns>(Fns{width, std::move(get), std::move(set)});
    PropertyAccessor accessor;
    accessor.width = width;
    accessor.bind = [fns](Object& o, std::string& error) -> std::unique_ptr<BoundProperty> {
        Component* c = findComponentOfType(o, typeid(C));
        if (!c) {
            error = "object '" + o.path() + "' has no " + registeredTypeName(typeid(C));
            return nullptr;
        }
        return std::make_unique<Bound>(static_cast<C&>(*c), fns);
    };
    return accessor;
}

} // namespace furrow
