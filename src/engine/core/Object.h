#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Component;
class Scene;
class World;
struct TypeInfo;

// A scene object: name, tag, active flag, transform, ordered children and ordered components.
// Objects are created through a Scene or World and owned by their parent (or by the scene for
// roots); game code keeps Ref<Object> handles, never owning pointers.
class Object : public Trackable {
  public:
    Object(Scene& scene, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // A process-unique number, stable for the object's life; for logs and hashes.
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Scene& scene() const { return *scene_; }
    World& world() const;

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under a new parent (nullptr: a root of its scene), as the last child.
    // With keepWorld the world position and rotation stay as they were.
    void setParent(Object* parent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    // A child by "/"-separated path of names, relative to this object.
    Object* findChild(std::string_view path) const;
    // First descendant (depth first, this object excluded) with the name.
    Object* findDescendant(std::string_view name) const;
    // "/"-separated names from the scene root.
    std::string path() const;
    bool isDescendantOf(const Object& ancestor) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Goes up whenever a component is added to or taken from any object, in any world: what a
    // cache of some objects' components compares to know it is still true. Never 0.
    static std::uint64_t componentSetVersion();
    // Called where components are taken away.
    static void componentSetChanged();
    Component* addComponent(const TypeInfo& type);
    template <class T>
    T* addComponent();
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    Component* getComponent(const TypeInfo& type) const;

    // Marks this object for destruction at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Scene;
    friend class World;
    friend class Lifecycle;

    void attachComponent(std::unique_ptr<Component> c);
    void refreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    Object* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    std::uint64_t id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // true once the scene has started it and it and its parents are active
    bool destroyPending_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace furrow

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace furrow {

template <class T>
T* Object::addComponent() {
    return static_cast<T*>(addComponent(TypeRegistry::instance().of<T>()));
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* t = getComponent<T>()) {
        return t;
    }
    for (const auto& child : children_) {
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (auto* t = o->getComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) {
        return out;
    }
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    for (const auto& child : children_) {
        auto sub = child->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

} // namespace furrow
