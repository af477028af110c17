/*
 * Spawns cloud copies as children of this object and counts them in cloud_count_cur. Start fills
 * the box; after that a flag and a timed coroutine take turns, with update clearing the flag and
 * the coroutine setting it again. A cloud that leaves the box calls cloudGone, which makes room
 * for another.
 */
#include "game/scenery/cloud_behav.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cmath>

namespace furrowdale {

FURROW_TYPE(cloud_behav) {
    t.field("cloud_1", &cloud_behav::cloud_1);
    t.field("cloud_2", &cloud_behav::cloud_2);
    t.field("cloud_3", &cloud_behav::cloud_3);
    t.field("clusterx", &cloud_behav::clusterx);
    t.field("clustery", &cloud_behav::clustery);
    t.field("clusterz", &cloud_behav::clusterz);
    t.field("cloud_count_max", &cloud_behav::cloud_count_max);
    t.field("cloud_count_cur", &cloud_behav::cloud_count_cur);
    t.field("spawn_interval", &cloud_behav::spawn_interval);
    t.op("spawn_cloud", &cloud_behav::spawn_cloud);
}

std::uint32_t cloudSeed(double seconds) {
    // Wrapped at 2^32 so the cast stays in range: 12.5 s gives 12500.
    return static_cast<std::uint32_t>(std::fmod(std::abs(seconds * 1000.0), 4294967296.0));
}

void cloud_behav::awake() {
    random_.seed(cloudSeed(world().time().time()));
}

void cloud_behav::start() {
    // One call more than the maximum; spawn_cloud turns away what does not fit.
    for (int i = 0; i < cloud_count_max + 1; ++i) {
        spawn_cloud(1);
    }
}

void cloud_behav::update() {
    if (spawn) {
        // The wait starts whether or not there is room, so a full box is tried again after each
        // interval.
        startSequence(spawnAgainLater());
        spawn = false;
        spawn_cloud(0);
    }
}

furrow::Sequence cloud_behav::spawnAgainLater() {
    co_await furrow::wait(static_cast<float>(spawn_interval));
    spawn = true;
}

furrow::Vec3 cloud_behav::start_cloud_pos(int mode) {
    // Uniform in [1, size): a draw that lands on the far end starts over at the near one.
    auto across = [this](float size) {
        // The max keeps the range from running backwards; a size below 1 gives 1.
        float v = random_.range(1.0f, std::max(size, 1.0f));
        return v >= size ? 1.0f : v;
    };
    float x = mode == 1 ? across(clusterx) : 10.0f;
    float y = across(clustery);
    float z = across(clusterz);
    return {x, y, z};
}

void cloud_behav::spawn_cloud(int mode) {
    if (cloud_count_cur >= cloud_count_max) {
        return;
    }
    int pick = random_.range(1, 4);
    const furrow::Ref<furrow::Object>& original = pick == 1 ? cloud_1 : pick == 2 ? cloud_2 : cloud_3;
    // Returning here leaves the count alone, so the place stays free.
    if (!original) {
        return; // a template the scene did not give
    }
    furrow::Object& copy = world().instantiate(*original, &object());
    // The copy is placed before it is switched on, so an inactive template's copy does not start
    // elsewhere.
    copy.transform().setLocalPosition(start_cloud_pos(mode));
    copy.setActive(true);
    new_cloud = &copy;
    ++cloud_count_cur;
}

void cloud_behav::cloudGone() {
    // Held at 0, since a negative count would admit more than the maximum.
    cloud_count_cur = std::max(0, cloud_count_cur - 1);
}

} // namespace furrowdale
