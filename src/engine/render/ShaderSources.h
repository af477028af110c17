#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace furrow::shaders {

// Instanced meshes: per-vertex position, normal, uv; per-instance model matrix (four columns),
// colour, uv scale/offset and the surface's gloss, glow and ground variation.
extern const char* const kMeshVertex;
// Without its version line (see MeshShading).
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen triangle that paints the sky gradient and the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Coloured, textured triangles: the 2D pass (interface, overlay) and world-space effects.
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;

// Attribute slots shared by the mesh program and the vertex arrays.
inline constexpr unsigned kAttrPosition = 0;
inline constexpr unsigned kAttrNormal = 1;
inline constexpr unsigned kAttrUv = 2;
inline constexpr unsigned kAttrModel = 3; // 3, 4, 5, 6
inline constexpr unsigned kAttrColor = 7;
inline constexpr unsigned kAttrUvTransform = 8;
inline constexpr unsigned kAttrSurface = 9; // gloss, emission, ground variation, unused
inline constexpr int kInstanceFloats = 28;

} // namespace furrow::shaders
