/*
 * Checks a triangle mesh and describes the first problem found, or returns an empty string.
 */
#include "engine/physics/TriangleMesh.h"

#include <cmath>

namespace furrow {

std::string TriangleMesh::problem() const {
    if (indices.empty()) {
        return "it has no triangles";
    }
    if (indices.size() % 3 != 0) {
        return "its index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    // With 4 vertices, index 3 passes and 4 is refused. A mesh without vertices fails here too, as
    // indices is not empty.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            return "index " + std::to_string(i) + " is past its " + std::to_string(vertices.size()) +
                   " vertices";
        }
    }
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "a vertex is not a finite number";
        }
    }
    return {};
}

} // namespace furrow
