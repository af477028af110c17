#pragma once
// The look of one level environment (a season, a time of day, the weather): when its object is
// activated it puts its sky, ambient light and fog into the scene's settings and tints the ground
// and the crop it is given. The sun and the seasonal decoration are plain children of the same
// environment object, so they come and go with it. The level controller keeps an environment's
// sky in place of the random one it would draw.

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace furrowdale {

class LevelEnvironment : public furrow::Behaviour {
  public:
    template <class T>
    using Ref = furrow::Ref<T>;

    // A sky material; empty leaves the scene's sky as it is.
    furrow::MaterialName sky;
    furrow::Color ambientColor{0.45f, 0.50f, 0.58f, 1};
    float ambientIntensity = 1.0f;
    bool fog = true;
    furrow::Color fogColor{0.72f, 0.84f, 0.95f, 1};
    float fogStart = 80.0f;
    float fogEnd = 300.0f;
    // Every mesh renderer under these objects is tinted: the colour times its own material's.
    std::vector<Ref<furrow::Object>> ground;
    furrow::Color groundColor{1, 1, 1, 1};
    std::vector<Ref<furrow::Object>> crop;
    furrow::Color cropColor{1, 1, 1, 1};

    // Writes the look into the active scene's settings and tints; safe to repeat.
    void apply();

  protected:
    void onEnable() override;
};

// The look of the environment under `environment` (itself or a descendant), if it has one.
LevelEnvironment* environmentLookOf(furrow::Object* environment);

} // namespace furrowdale
