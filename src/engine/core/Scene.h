#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class World;

// A set of root objects with a name. A scene is built first (objects exist, nothing has run),
// then started: from then on its active objects are live and get their callbacks.
class Scene {
  public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    bool started() const { return started_; }

    // Scene-wide settings from the scene file (sky, fog, ...), read by the systems that own them.
    nlohmann::json& settings() { return settings_; }
    const nlohmann::json& settings() const { return settings_; }

    // A new, empty, active object; a root unless a parent is given. In a started scene it is live
    // at once (when its parent is).
    Object& createObject(std::string name, Object* parent = nullptr);
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // "/"-separated path of names from a root.
    Object* findPath(std::string_view path) const;
    // Depth first over every object, inactive ones included.
    void forEachObject(const std::function<void(Object&)>& fn) const;
    // Depth first; stops at the first object for which fn returns true.
    Object* findFirst(const std::function<bool(const Object&)>& fn) const;
    std::size_t objectCount() const;

  private:
    friend class Object;
    friend class World;
    friend class Lifecycle;

    void adopt(std::unique_ptr<Object> root);
    std::unique_ptr<Object> release(Object& root);

    World* world_;
    std::string name_;
    bool started_ = false;
    nlohmann::json settings_ = nlohmann::json::object();
    std::vector<std::unique_ptr<Object>> roots_;
};

} // namespace furrow
