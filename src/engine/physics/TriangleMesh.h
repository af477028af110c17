#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace furrow {

// Triangles for a static mesh collider, in the collider object's local space.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    // Empty when the mesh can be used; otherwise what is wrong with it.
    std::string problem() const;
};

} // namespace furrow
