#pragma once
// What the level controller needs of the driving kit: the active player vehicle (may be absent),
// the chase camera's distance, height and pitch, and the mobile control mode (0 touch buttons,
// 1 tilt, 2 steering wheel) that lives for the run.
//
// Stands between GameLogic and the kit until the kit's own types are in the engine: the run
// installs an implementation with World::install<LevelKitAccess*>, tests install their own.
// With none installed there is no player vehicle, no camera to set and mode 0.

#include <memory>

namespace furrow {
class Object;
class World;
} // namespace furrow

namespace furrowdale {

inline constexpr int kControlButtons = 0;
inline constexpr int kControlTilt = 1;
inline constexpr int kControlSteeringWheel = 2;

class LevelKitAccess {
  public:
    virtual ~LevelKitAccess() = default;
    virtual furrow::Object* activeVehicle() = 0;
    virtual void setChaseCamera(float distance, float height, float pitch) = 0;
    virtual int controlMode() const = 0;
    virtual void setControlMode(int mode) = 0;
};

// The installed kit access; nullptr when none is.
LevelKitAccess* findLevelKit(const furrow::World& world);
void installLevelKit(furrow::World& world, std::unique_ptr<LevelKitAccess> kit);

} // namespace furrowdale
