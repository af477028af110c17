/*
 * Keeps one component list per requested type, filled by a scene walk on the first request and
 * reused until sceneStarted() empties the map.
 */
#include "app/autopilot/SceneComponents.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace furrow::app {

SceneComponents& SceneComponents::of(World& world) {
    if (auto* existing = world.find<SceneComponents>()) {
        return *existing;
    }
    auto& made = world.install<SceneComponents>();
    world.addSystem(made, 0);
    return made;
}

const std::vector<Ref<Component>>& SceneComponents::found(World& world, const std::type_info& type,
                                                          const std::function<bool(Component&)>& is) {
    auto [it, fresh] = found_.try_emplace(std::type_index(type));
    // An empty list is kept too, so a type the scene lacks costs one walk rather than one per
    // frame.
    if (fresh) {
        world.activeScene().forEachObject([&](Object& o) {
            for (const auto& c : o.components()) {
                if (is(*c)) {
                    it->second.emplace_back(c.get());
                }
            }
        });
    }
    return it->second;
}

} // namespace furrow::app
