#pragma once
// Components of a type in the active scene, found by one walk over the scene and kept until the
// next scene starts. The players ask every frame after kinds of object most levels have none of
// (a tutorial, a drone), and a walk over every object of a level each time cost more than the
// level's own frame. Nothing the players ask after is copied into a scene while it runs, so
// what the walk found stays the whole answer.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

namespace furrow::app {

class SceneComponents final : public WorldSystem {
  public:
    // The world's, installed on first use.
    static SceneComponents& of(World& world);

    // Every T of the active scene that is alive now, inactive objects included, in scene order.
    template <class T>
    std::vector<T*> all(World& world) {
        std::vector<T*> out;
        for (const auto& ref : found(world, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c); })) {
            if (Component* c = ref.get()) {
                out.push_back(static_cast<T*>(c));
            }
        }
        return out;
    }
    // The first T on an object that is active, as World::findObjectOfType finds it in the scene.
    template <class T>
    T* firstLive(World& world) {
        for (T* c : all<T>(world)) {
            if (c->object().activeInHierarchy()) {
                return c;
            }
        }
        return nullptr;
    }

    void sceneStarted(World&, Scene&) override { found_.clear(); }

  private:
    const std::vector<Ref<Component>>& found(World& world, const std::type_info& type,
                                             const std::function<bool(Component&)>& is);
    std::map<std::type_index, std::vector<Ref<Component>>> found_;
};

} // namespace furrow::app
