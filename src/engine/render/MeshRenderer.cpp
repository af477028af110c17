/*
 * Settles which material a renderer draws with: its own copy if it has one, else one from the
 * library.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"

namespace furrow {

FURROW_TYPE(MeshRenderer) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("material", &MeshRenderer::material);
    t.field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::setSharedMaterial(const std::string& name) {
    material.name.name = name;
    // The own copy is resolved before the name and would hide it. References got from ownMaterial
    // end here.
    material.own.reset();
}

Material& MeshRenderer::ownMaterial() {
    if (!material.own) {
        const RenderAssets* assets = world().find<RenderAssets>();
        const Material* named = assets ? assets->material(material.name.name) : nullptr;
        // With no library or no such name the copy starts from a plain Material, not from the
        // library's "default".
        material.own = named ? *named : Material{};
    }
    return *material.own;
}

const Material& MeshRenderer::resolveMaterial(const RenderAssets& assets) const {
    if (material.own) {
        return *material.own;
    }
    if (const Material* m = assets.material(material.name.name)) {
        return *m;
    }
    // Static because the caller gets a reference that must outlive the call.
    static const Material fallback;
    const Material* d = assets.material("default");
    return d ? *d : fallback;
}

} // namespace furrow
