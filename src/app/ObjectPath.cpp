/*
 * Resolves a path by choosing a predicate from its prefix and trying the active scene before the
 * persistent one; a path without a prefix leaves the predicate empty and goes to findPath.
 */
#include "app/ObjectPath.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow::app {

Object* resolveObjectPath(World& world, std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    std::function<bool(const Object&)> match;
    if (path.starts_with("//")) {
        std::string_view name = path.substr(2);
        match = [name](const Object& o) {
            return o.name() == name;
        };
    } else if (path.starts_with(":")) {
        const TypeInfo* type = TypeRegistry::instance().find(path.substr(1));
        // An unregistered type name ends the search here, before either scene is walked.
        if (!type) {
            return nullptr;
        }
        match = [type](const Object& o) {
            return o.getComponent(*type) != nullptr;
        };
    }
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        Object* found = match ? scene->findFirst(match) : scene->findPath(path);
        if (found) {
            return found;
        }
    }
    return nullptr;
}

} // namespace furrow::app
