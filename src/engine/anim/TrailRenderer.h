#pragma once

#include "engine/anim/Animated.h"
#include "engine/anim/ResetOnCopy.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

#include <deque>

namespace furrow {

struct TrailPoint {
    Vec3 position;    // world space
    double timestamp; // scaled time it was laid
};

// The recent path of its object, for the renderer to draw as a ribbon from the oldest point to
// the object. While `emitting` it lays a point whenever the object has moved `minVertexDistance`
// from the last one; a point goes once it is `time` seconds old. State only: no drawing here.
class TrailRenderer final : public Animated {
  public:
    float time = 5.0f;
    bool emitting = true;
    float width = 1.0f;
    Color color;
    float minVertexDistance = 0.1f;
    // Drawn with this texture, across the width in u and along the path in v, one repeat every
    // `textureLength` metres; none: plain colour.
    TextureName texture;
    float textureLength = 4.0f;
    // Flat on the ground (furrows, tyre marks) instead of turned to the camera.
    bool lieFlat = false;

    const std::deque<TrailPoint>& points() const { return run_->points; }
    void clear() { run_->points.clear(); }

    Stage stage() const override { return Stage::Effects; }

  protected:
    void advance(float dt) override;

  private:
    struct Runtime {
        std::deque<TrailPoint> points;
    };
    ResetOnCopy<Runtime> run_;
};

} // namespace furrow
