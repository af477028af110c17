/*
 * Steps the live animated components, one list per stage, with entries in the order they were
 * added. Removal only empties an entry; animate() drops the empty ones after it has walked a list,
 * so indices hold during the walk.
 */
#include "engine/anim/MotionSystem.h"

#include "engine/core/World.h"

#include <algorithm>

namespace furrow {

void MotionSystem::add(Animated& component) {
    auto& list = stages_[static_cast<int>(component.stage())];
    list.push_back({Ref<Animated>(component), world_.time().frameCount()});
}

void MotionSystem::remove(Animated& component) {
    // Only emptied here: animate() may be walking the list.
    for (auto& list : stages_) {
        for (auto& e : list) {
            if (e.component == &component) {
                e.component.reset();
            }
        }
    }
}

std::size_t MotionSystem::liveCount() const {
    std::size_t n = 0;
    for (const auto& list : stages_) {
        n += static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [](const Entry& e) { return static_cast<bool>(e.component); }));
    }
    return n;
}

void MotionSystem::animate(World& world, float deltaTime) {
    const long frame = world.time().frameCount();
    for (auto& list : stages_) {
        // By index: advancing may enable or disable components and so grow this list.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Animated* a = list[i].component.get();
            if (a) {
                // A component that became live this frame gets a step of 0: enough for an animator
                // to write its first pose, while particles wait for the next frame.
                a->advance(list[i].liveFrame == frame ? 0.0f : deltaTime);
            }
        }
        std::erase_if(list, [](const Entry& e) { return !e.component; });
    }
}

} // namespace furrow
