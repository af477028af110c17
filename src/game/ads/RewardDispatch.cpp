/*
 * Turns a finished video into one call on one component. The active scene's name picks a route,
 * the route's type name is looked up in the type registry, and a live component of that type is
 * then searched for and its operation called. A step that finds nothing ends the dispatch with
 * false before any receiver is called.
 */
#include "game/ads/RewardDispatch.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

using namespace furrow;

std::vector<RewardRoute> defaultRewardRoutes() {
    return {
        {"MainMenu", "MainMenuController", "FinishResultOfRewardMainMenu"},
        {"CarSelection", "CharacterSlectorNewCombined", "FinishResultOfRewardMainMenu"},
        {"", "GameLogic", "BackToGame"},
    };
}

namespace {

// Two passes let an exact name win wherever it stands in the list; the empty name is only a
// fallback. With the default routes, "CarSelection" gives the second entry and "Level3" the third.
const RewardRoute* routeFor(const std::string& scene, const std::vector<RewardRoute>& routes) {
    for (const auto& r : routes) {
        if (!r.sceneName.empty() && r.sceneName == scene) {
            return &r;
        }
    }
    for (const auto& r : routes) {
        if (r.sceneName.empty()) {
            return &r;
        }
    }
    return nullptr;
}

Component* findLive(World& world, const TypeInfo& type) {
    // The order matters: a receiver in the active scene wins over one in the persistent scene.
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        Component* found = nullptr;
        scene->findFirst([&](const Object& o) {
            found = o.activeInHierarchy() ? o.getComponent(type) : nullptr;
            return found != nullptr;
        });
        if (found) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool dispatchReward(World& world, const std::vector<RewardRoute>& routes) {
    const RewardRoute* route = routeFor(world.activeSceneName(), routes);
    if (!route) {
        return false;
    }
    const TypeInfo* type = TypeRegistry::instance().find(route->typeName);
    if (!type) {
        return false;
    }
    Component* receiver = findLive(world, *type);
    if (!receiver) {
        return false;
    }
    const OperationInfo* op = receiver->type().findOperation(route->operation);
    // The call below passes an empty argument, so an operation that expects one is refused.
    if (!op || op->arg != ArgKind::None) {
        world.log().line("reward: " + route->typeName + " has no operation '" + route->operation +
                         "' without argument; nothing paid");
        return false;
    }
    op->call(*receiver, Arg{});
    return true;
}

} // namespace furrowdale
