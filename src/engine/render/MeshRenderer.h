#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace furrow {

class RenderAssets;

// Draws a mesh from the library with a material at its object's transform. Renderers that
// share a mesh, a texture and a shader are drawn together in one instanced call.
class MeshRenderer : public Component {
  public:
    MeshName mesh;
    MaterialSlot material;
    // There is no shadow pass yet; the flag is kept so scene data can say what it wants.
    bool castShadows = false;
    // Multiplies the material's colour when drawn: a look laid over the renderer from outside
    // (the season on a field) that leaves its material, and changes to it, alone.
    Color tint{1, 1, 1, 1};

    // Draws with a named material of the library from now on (drops a material of its own).
    void setSharedMaterial(const std::string& name);
    // This renderer's own material, copied from the named one the first time, so that changes
    // (a new texture, a colour) touch only this renderer.
    Material& ownMaterial();
    // Its own material, else the named one, else the library's "default".
    const Material& resolveMaterial(const RenderAssets& assets) const;
};

} // namespace furrow
