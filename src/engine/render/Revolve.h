#pragma once
// Solids of revolution about the x axis with smooth shading: rings of a profile turned about
// the axis, normals averaged over the faces that meet at a vertex, so a tyre or a rim reads
// round under the sun. A profile point marked as a crease keeps a sharp edge there.

#include "engine/render/MeshData.h"

#include <functional>
#include <vector>

namespace furrow {

struct ProfilePoint {
    float x = 0;      // along the axis
    float radius = 0; // from the axis
    bool crease = false;
};

// Moves a ring point further out (or in) by what it returns, given the profile point and the
// angle about the axis in radians; lugs of a tread, for instance.
using RadiusRelief = std::function<float(const ProfilePoint&, float angle)>;

// The profile runs so that the solid lies on the right-hand side of each edge, towards the axis
// (left to right over the top, for a wheel).
MeshData revolve(const std::vector<ProfilePoint>& profile, int segments, const RadiusRelief& relief = {});

} // namespace furrow
