#pragma once

#include "engine/core/Ref.h"

namespace furrow {

class Object;
class Transform;
class World;
struct TypeInfo;

// Something attached to an object: engine parts (colliders, images, audio sources) and game
// behaviours alike. Every concrete type is registered with the TypeRegistry, which creates,
// copies and describes it.
//
// Lifecycle, driven by the World: awake() once, when the object is first active in a started
// scene; onEnable()/onDisable() each time the component becomes active-and-enabled or stops
// being so; onDestroy() once at the end. A component's awake() runs even when it is disabled.
class Component : public Trackable {
  public:
    Component() = default;
    Component(const Component& other) : Trackable(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  private:
    friend class Object;
    friend class Lifecycle;
    friend class World;

    Object* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // onEnable has run without a matching onDisable
};

} // namespace furrow
