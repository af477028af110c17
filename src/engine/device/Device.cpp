/*
 * Ties a Device to the World's lifetime and frame loop. installDevice hands it to a wrapper system
 * that passes the unscaled frame time on to it, and findDevice looks that wrapper up again. The
 * wrapper owns the device, so references and pointers given out here hold only as long as the
 * wrapper does.
 */
#include "engine/device/Device.h"

#include "engine/core/World.h"

namespace furrow {

namespace {

// The installed device and its frame hook: toasts count down on real time.
class InstalledDevice final : public WorldSystem {
  public:
    InstalledDevice(World& world, std::unique_ptr<Device> device)
        : world_(world), device_(std::move(device)) {
        world_.addSystem(*this);
    }
    ~InstalledDevice() override { world_.removeSystem(*this); }
    InstalledDevice(const InstalledDevice&) = delete;
    InstalledDevice& operator=(const InstalledDevice&) = delete;

    void animate(World& world, float) override { device_->update(world.time().unscaledDeltaTime()); }
    Device& device() const { return *device_; }

  private:
    World& world_;
    std::unique_ptr<Device> device_;
};

} // namespace

Device& installDevice(World& world, std::unique_ptr<Device> device) {
    return world.install<InstalledDevice>(world, std::move(device)).device();
}

Device* findDevice(const World& world) {
    auto* installed = world.find<InstalledDevice>();
    return installed ? &installed->device() : nullptr;
}

} // namespace furrow
