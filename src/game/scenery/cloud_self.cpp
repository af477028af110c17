/*
 * Finds its spawner through the parent object, gives the particles a random size and turn, then
 * drifts until it leaves the spawner's box, where it frees its place and destroys its object.
 * Without a spawner it drifts on with no bounds.
 */
#include "game/scenery/cloud_self.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/scenery/cloud_behav.h"

namespace furrowdale {

FURROW_TYPE(cloud_self) {
    t.field("speed", &cloud_self::speed);
}

void cloud_self::start() {
    // Clouds started at the same clock reading share a seed, and so their size and turn.
    random_.seed(cloudSeed(world().time().time()));
    if (furrow::Object* parent = object().parent()) {
        cld_behav = parent->getComponent<cloud_behav>();
    }
    prt_sys = object().getComponent<furrow::ParticleSystem>();
    if (prt_sys) {
        prt_sys->startSize = static_cast<float>(random_.range(900, 2500));
        prt_sys->startRotation3D = {0, 0, static_cast<float>(random_.range(1, 270))};
    }
}

void cloud_self::update() {
    // The x step is per frame, the z step per second.
    furrow::Transform& t = transform();
    // At speed 0.1 and 60 frames a second this is 6 units a second along x and 0.1 along z.
    t.setLocalPosition(t.localPosition() +
                       t.localRotation() * furrow::Vec3{speed, 0, speed * world().time().deltaTime()});
    if (!cld_behav) {
        return;
    }
    furrow::Vec3 p = t.localPosition();
    // Height is not tested, and x or z of exactly 0 counts as outside.
    bool inside = p.x > 0 && p.x < cld_behav->clusterx && p.z > 0 && p.z < cld_behav->clusterz;
    if (!inside) {
        cld_behav->cloudGone();
        world().destroy(object());
    }
}

} // namespace furrowdale
