#pragma once
// The procedural low-poly meshes. Every shape is unit sized about its origin so a transform's
// scale gives it its size.

#include "engine/render/MeshData.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow {

MeshData makeBox();                       // 1 x 1 x 1
MeshData makeCylinder(int segments = 12); // radius 0.5, height 1 along y
MeshData makeWheel(int segments = 16);    // radius 0.5 about the x axis, 0.36 wide, hub recessed
MeshData makeCone(int segments = 12);     // radius 0.5 base at y = -0.5, tip at y = 0.5
MeshData makeSphere(int segments = 24, int rings = 14); // radius 0.5
MeshData makePlane();                                   // 1 x 1 on x-z facing up
MeshData makeQuad();               // 1 x 1 on x-y facing -z (towards a camera looking +z)
MeshData makeGrid(int cells = 10); // a plane split into cells, for long fog gradients
// A plane of parallel ridges running along z, `ridges` across x, ridge tops at y = 0.05.
MeshData makeFurrowedGrid(int ridges = 16);

// Every built-in mesh with the name it is known by, the shaped ones of MachineShapes.h too.
std::vector<std::pair<std::string, MeshData>> builtinMeshes();

} // namespace furrow
