#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace furrow {

class World;

// The lens of the main camera. The renderer looks through the first active Camera of the
// active scene (then the persistent scene), from that object's transform unless a pose source
// says otherwise.
struct CameraLens {
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1}; // behind everything when the scene has no sky
};

class Camera : public Component {
  public:
    float fieldOfView = CameraLens{}.fieldOfView;
    float nearClip = CameraLens{}.nearClip;
    float farClip = CameraLens{}.farClip;
    Color clearColor = CameraLens{}.clearColor;

    CameraLens lens() const { return {fieldOfView, nearClip, farClip, clearColor}; }
};

struct CameraPose {
    Vec3 position;
    Quat rotation;
    std::optional<float> fieldOfView; // overrides the Camera's when set
};

// Something that places the main camera each frame (the driving kit's chase camera). Returns
// false when it has nothing to say this frame; the Camera's own transform is used then.
class CameraPoseSource {
  public:
    virtual ~CameraPoseSource() = default;
    virtual bool cameraPose(World& world, CameraPose& out) = 0;
};

} // namespace furrow
