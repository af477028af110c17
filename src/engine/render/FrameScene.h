#pragma once

#include "engine/render/Mat4.h"

#include <vector>

namespace furrow {

class Camera;
class Light;
class MeshRenderer;
class World;

// What one frame draws: every live mesh renderer with its world matrix, and the first live
// camera and light, from the active scene and then the persistent scene.
struct FrameScene {
    struct Item {
        const MeshRenderer* renderer;
        Mat4 world;
    };
    std::vector<Item> items;
    Camera* camera = nullptr;
    Light* light = nullptr;

    void collect(World& world);
};

} // namespace furrow
