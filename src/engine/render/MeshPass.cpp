/*
 * Turns a frame's renderers into instanced draw calls. prepare drops those with no mesh or outside
 * the frustum, sorts the rest so that equal state lies together, and writes their data into one
 * buffer that the shadow, opaque and transparent draws share. The batches hold bare mesh pointers
 * and places in that buffer, so they serve only until the next prepare. After it, drawOpaque must
 * run before drawTransparent, since it alone hands the frame's light to the programs.
 */
#include "engine/render/MeshPass.h"

#include "engine/render/FrameScene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace furrow {

namespace {

// Ground variation's blotches, in every lit program.
constexpr std::string_view kVariationTexture = "noise";

// For a matrix of rotation and scale the lengths of the first three columns are the scale factors:
// a scale of (1, 3, 2) gives 3, and a sphere of radius 0.5 grows to 1.5.
float maxAxisLength(const Mat4& m) {
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        best = std::max(best, length(Vec3{m.at(0, c), m.at(1, c), m.at(2, c)}));
    }
    return best;
}

} // namespace

MeshPass::~MeshPass() {
    if (instanceBuffer_) {
        glDeleteBuffers(1, &instanceBuffer_);
    }
}

bool MeshPass::init(std::string& error) {
    if (!programs_.init(error)) {
        return false;
    }
    // Made only once the programs are built, so after a failed init the handle is still 0 and the
    // destructor leaves GL alone.
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

void MeshPass::prepareTextures(const FrameScene& scene, const RenderAssets& assets) {
    std::vector<std::string_view> names{kVariationTexture};
    for (const auto& item : scene.items) {
        names.push_back(item.renderer->resolveMaterial(assets).mainTexture.name);
    }
    // unique drops only neighbours that are equal, so the names are sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    assets.prepareTextures(names);
}

void MeshPass::prepare(const FrameScene& scene, const RenderAssets& assets, GpuResources& gpu,
                       const Frustum& frustum, Vec3 cameraPosition, bool instancing, GlState& state) {
    pending_.clear();
    opaque_.clear();
    transparent_.clear();
    missing_.clear();
    culled_ = 0;
    variationTexture_ = gpu.texture(kVariationTexture);
    std::uint32_t sequence = 0;
    for (const auto& item : scene.items) {
        const MeshRenderer& r = *item.renderer;
        GpuMesh* mesh = gpu.mesh(r.mesh.name);
        if (!mesh) {
            // Added once per renderer, so a name can repeat here; these renderers do not count as
            // culled.
            missing_.push_back(r.mesh.name);
            continue;
        }
        Vec3 center{item.world.at(0, 3), item.world.at(1, 3), item.world.at(2, 3)};
        // The sphere sits at the object's origin, not at the mesh's middle, so the radius has to
        // be one measured from the local origin.
        if (!frustum.intersectsSphere(center, mesh->radius * maxAxisLength(item.world))) {
            ++culled_;
            continue;
        }
        const Material& m = r.resolveMaterial(assets);
        Pending p;
        p.mesh = mesh;
        p.texture = gpu.texture(m.mainTexture.name);
        p.shading = meshShadingOf(m);
        // A colour that is see-through blends even when the material does not say so.
        const Color color = m.color * r.tint;
        // Judged on the tinted colour: alpha 0.5 blends, 0.9995 still counts as opaque. Blending
        // for either reason also ends the shadow, whatever castShadows says.
        p.transparent = m.transparent || color.a < 0.999f;
        p.castsShadow = r.castShadows && !p.transparent;
        // With instancing off each renderer gets its own number, so no two keys are equal and
        // every range holds one instance.
        p.sequence = instancing ? 0 : sequence++;
        p.distance = distance(center, cameraPosition);
        std::memcpy(p.data, item.world.m, sizeof(item.world.m));
        float extra[12] = {color.r,
                           color.g,
                           color.b,
                           color.a,
                           m.textureScale.x,
                           m.textureScale.y,
                           m.textureOffset.x,
                           m.textureOffset.y,
                           m.surface.gloss,
                           m.surface.emission,
                           m.surface.variation,
                           0};
        // The matrix fills floats 0 to 15; colour follows at 16, texture scale and offset at 20,
        // and gloss, emission and variation at 24 to 26.
        std::memcpy(p.data + 16, extra, sizeof(extra));
        pending_.push_back(p);
    }

    // Opaque batches in state order; transparent ones far to near, instances too.
    auto key = [](const Pending& p) {
        // Whatever state a batch carries must be in the key, or instances would be drawn with the
        // state of the first one. Transparency leads, so that the sorted list falls into an opaque
        // part and a transparent part.
        return std::tuple(p.transparent, p.shading, p.texture, p.mesh->id, p.castsShadow, p.sequence);
    };
    std::sort(pending_.begin(), pending_.end(), [&](const Pending& a, const Pending& b) {
        auto ka = key(a), kb = key(b);
        if (ka != kb) {
            return ka < kb;
        }
        return a.distance > b.distance;
    });
    std::vector<std::pair<int, int>> ranges; // first, count into pending_
    for (int i = 0, n = static_cast<int>(pending_.size()); i < n;) {
        int j = i + 1;
        while (j < n &&
               key(pending_[static_cast<std::size_t>(j)]) == key(pending_[static_cast<std::size_t>(i)])) {
            ++j;
        }
        // Keys A A A B B give the ranges (0, 3) and (3, 2).
        ranges.emplace_back(i, j - i);
        i = j;
    }
    // The binary search works because the key sorts opaque before transparent.
    auto firstTransparent = std::partition_point(ranges.begin(), ranges.end(), [&](const auto& r) {
        return !pending_[static_cast<std::size_t>(r.first)].transparent;
    });
    // The sort above put each range's farthest instance first, so a batch is placed by that one;
    // batches at equal distance keep their state order.
    std::stable_sort(firstTransparent, ranges.end(), [&](const auto& a, const auto& b) {
        return pending_[static_cast<std::size_t>(a.first)].distance >
               pending_[static_cast<std::size_t>(b.first)].distance;
    });

    instanceData_.clear();
    instanceData_.reserve(pending_.size() * shaders::kInstanceFloats);
    int written = 0;
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
        const Pending& head = pending_[static_cast<std::size_t>(it->first)];
        // The batch starts where the copied instances end so far. Its place in pending_ would not
        // do, since the transparent ranges have been reordered.
        Batch b{head.mesh, head.texture, head.shading, head.castsShadow, written, it->second};
        for (int k = 0; k < it->second; ++k) {
            const Pending& p = pending_[static_cast<std::size_t>(it->first + k)];
            instanceData_.insert(instanceData_.end(), p.data, p.data + shaders::kInstanceFloats);
        }
        written += it->second;
        (it < firstTransparent ? opaque_ : transparent_).push_back(b);
    }

    if (!instanceData_.empty()) {
        state.bindArrayBuffer(instanceBuffer_);
        auto bytes = instanceData_.size() * sizeof(float);
        // Grows at least twofold, so that a slowly growing scene does not resize each frame: from
        // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        }
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());
    }
}

// Transparent batches need no look, because prepare never marks them as casting.
bool MeshPass::hasShadowCasters() const {
    return std::any_of(opaque_.begin(), opaque_.end(), [](const Batch& b) { return b.castsShadow; });
}

void MeshPass::drawShadowCasters(GlState& state) {
    state.bindArrayBuffer(instanceBuffer_);
    for (const Batch& b : opaque_) {
        if (b.castsShadow) {
            drawInstances(state, b);
        }
    }
}

void MeshPass::drawOpaque(GlState& state, const MeshLighting& l) {
    // Runs even when there is no opaque batch, because drawTransparent relies on the same light.
    programs_.beginFrame(l, variationTexture_);
    state.setBlend(false);
    state.setDepthTest(true);
    state.setDepthWrite(true);
    state.setCulling(true);
    draw(state, opaque_);
}

void MeshPass::drawTransparent(GlState& state) {
    if (transparent_.empty()) {
        return;
    }
    state.setBlend(true);
    state.setDepthTest(true);
    // Blended surfaces are still hidden by opaque ones in front but leave the depth alone, so they
    // do not cut out others drawn after them.
    state.setDepthWrite(false);
    state.setCulling(true);
    draw(state, transparent_);
}

void MeshPass::draw(GlState& state, const std::vector<Batch>& batches) {
    state.bindArrayBuffer(instanceBuffer_);
    for (const Batch& b : batches) {
        programs_.use(b.shading, state);
        state.bindTexture(b.texture);
        drawInstances(state, b);
    }
}

void MeshPass::drawInstances(GlState& state, const Batch& b) {
    state.bindVertexArray(b.mesh->vao);
    std::size_t offset = static_cast<std::size_t>(b.first) * GpuResources::kInstanceBytes;
    // The attribute pointers belong to the mesh's vertex array, so their offset is remembered on
    // the mesh and set again only when it changes. The vertex array and the instance buffer must
    // both be bound by then; the callers bind the buffer.
    if (b.mesh->instanceOffset != offset) {
        GpuResources::pointInstances(offset);
        b.mesh->instanceOffset = offset;
        state.countStateChange();
    }
    state.drawElementsInstanced(b.mesh->indexCount, b.count);
}

} // namespace furrow
