#pragma once
// The cloud spawner: fills its box with up to `cloud_count_max` copies of three cloud templates
// when the scene starts, then lets one new cloud in at the box's near edge (x = 10) every
// `spawn_interval` seconds while there is room. Clouds are its children and free their place
// when they drift out (cloud_self).

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace furrowdale {

class cloud_behav : public furrow::Behaviour {
  public:
    furrow::Ref<furrow::Object> cloud_1, cloud_2, cloud_3;
    float clusterx = 0, clustery = 0, clusterz = 0; // size of the box, in the spawner's axes
    int cloud_count_max = 10;
    int cloud_count_cur = 0;
    int spawn_interval = 3;

    // Mode 1 anywhere across the box, otherwise at its near edge.
    void spawn_cloud(int mode);
    furrow::Vec3 start_cloud_pos(int mode);
    furrow::Object* lastCloud() const { return new_cloud.get(); }
    // A cloud that left the box gives its place back.
    void cloudGone();

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    furrow::Sequence spawnAgainLater();
    bool spawn = true;
    furrow::Ref<furrow::Object> new_cloud;
    // Its own numbers, so decoration never changes the game's seeded draws.
    furrow::Random random_;
};

// Seeded from the game clock in thousandths of a second, as the clouds are.
std::uint32_t cloudSeed(double seconds);

} // namespace furrowdale
