/*
 * Flattens the object trees of two scenes into one draw list plus a camera and a light, recursing
 * from the roots and handing each object's world matrix down to its children.
 */
#include "engine/render/FrameScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace furrow {

namespace {

// Depth first, composing matrices on the way down so each object costs one multiply.
void walk(Object& o, const Mat4& parent, FrameScene& out) {
    // Returning here drops the whole subtree, so children of an inactive object are not visited.
    if (!o.activeInHierarchy()) {
        return;
    }
    const Transform& t = o.transform();
    Mat4 world = parent * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
            out.items.push_back({r, world});
        } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
            // The first camera met is kept and later ones are ignored, so the order of the walk
            // decides.
            out.camera = out.camera ? out.camera : cam;
        } else if (auto* light = dynamic_cast<Light*>(c.get())) {
            out.light = out.light ? out.light : light;
        }
    }
    for (const auto& child : o.children()) {
        walk(*child, world, out);
    }
}

} // namespace

void FrameScene::collect(World& world) {
    items.clear();
    camera = nullptr;
    light = nullptr;
    // A persistent scene's camera or light is used when the active scene has none.
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
        for (const auto& root : scene->roots()) {
            walk(*root, Mat4::identity(), *this);
        }
    }
}

} // namespace furrow
