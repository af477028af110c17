#pragma once
// Meshes with shape for machines, plants and scenery: rounded and smooth where the real thing
// is, so vehicles stop looking like boxes. Unit sized about the origin like the basic shapes.

#include "engine/render/MeshData.h"

namespace furrow {

// A tyre about the x axis: radius 0.5, 0.36 wide, rounded shoulders, chevron tread lugs and a
// hole of radius 0.3 for the rim.
MeshData makeTyre(int lugs = 22);
// A wheel rim that fills the tyre's hole: a dished disc with a raised hub, 0.3 wide.
MeshData makeRim(int segments = 32);
// A box with rounded edges (`radius` of the unit side), smooth normals on the rounding.
MeshData makeRoundedBox(float radius = 0.12f, int steps = 3);
// A shallow dished disc about the x axis, radius 0.5 (disc harrows, the windmill's hub).
MeshData makeDisc(int segments = 24);
// A round lumpy crown of leaves, radius about 0.5 (trees, bushes, clouds).
MeshData makeCrown(int segments = 20, int rings = 14);
// A standing crop plant, 0.75 tall from y = 0: blades in a tuft (wheat) or a stalk with leaves and
// a cob (corn). Crossed, double-sided quads, so it reads from every side.
MeshData makeWheat();
MeshData makeCorn();

} // namespace furrow
