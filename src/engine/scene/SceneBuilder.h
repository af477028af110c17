#pragma once

#include "engine/scene/PreparedSceneFile.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace furrow {

class Component;
class Object;
class Scene;

struct BuildOptions {
    // Runtime copies are built under this object (nullptr: as roots of the scene).
    Object* parent = nullptr;
    // A template checked on its own cannot see the scene it will land in; references by path
    // that lead outside it are left to the scenes that use it.
    bool checkOutsidePaths = true;
    // Runs each type's data check (TypeInfo::check) once the references are in; a template on
    // its own leaves that to the scenes that use it.
    bool checkData = true;
};

// Creates the objects of a prepared file in a scene and loads their fields through the type
// registry. References are resolved once every object of the file exists. Faults (the prepared
// file's own and the ones found here) are collected with file, object path and field; the caller
// decides what a faulty build means.
class SceneBuilder {
  public:
    SceneBuilder(Scene& scene, std::vector<std::string>& faults, BuildOptions options = {})
        : scene_(scene), faults_(faults), options_(options) {}

    // The created roots, in file order. In a started scene they come to life only at the end,
    // and only if nothing was faulty, so awake() sees every field and reference.
    std::vector<Object*> build(const PreparedSceneFile& prepared);
    bool faulty() const { return faultCount_ > 0; }

  private:
    struct Location {
        const IdScope* scope;
        std::string objectPath;
        std::string label; // "Type.field", or empty for the object itself
    };
    struct Deferred {
        nlohmann::json ref;
        std::function<std::string(Object*)> assign;
        Location where;
        std::string entry; // "[i] " of list entries, for messages about this one
    };
    class Context;

    Object& create(const ObjectPlan& plan, Object* parent);
    void addComponent(Object& object, const ComponentPlan& plan);
    void resolve(const Deferred& d);
    void checkData(Component& c, const ComponentPlan& plan);
    void fault(const Location& where, const std::string& message);

    Scene& scene_;
    std::vector<std::string>& faults_;
    BuildOptions options_;
    std::size_t faultCount_ = 0;
    std::unordered_map<const ObjectPlan*, Object*> built_;
    std::vector<Deferred> deferred_;
    std::vector<std::pair<Object*, bool>> toWake_; // roots built live, with their own active flag
    std::vector<std::pair<Component*, const ComponentPlan*>> toCheck_;
    const IdScope* topScope_ = nullptr; // the file being built, named by data checks
};

} // namespace furrow
