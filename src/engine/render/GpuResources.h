#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace furrow {

class GlState;
class RenderAssets;
struct MeshData;

// A mesh in GPU buffers. Its vertex array also reads the shared instance buffer; the batch
// points those attributes at its own slice before drawing.
struct GpuMesh {
    int id = 0; // in order of upload, for a stable draw order
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    float radius = 0;               // bounding sphere about the local origin
    std::size_t instanceOffset = 0; // where the vertex array's instance attributes point now
};

// GPU copies of the library's meshes and textures, made the first time they are drawn and
// remade when a texture's pixels change. Needs the device's GL context for its whole life.
class GpuResources {
  public:
    // Uploads bind through `state`, so its record of what is bound stays true.
    GpuResources(const RenderAssets& assets, GlState& state, unsigned instanceBuffer);
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Null for an unknown name.
    GpuMesh* mesh(std::string_view name);
    // The texture of that name, or plain white for an empty or unknown name.
    unsigned texture(std::string_view name);
    // How many ways smooth world textures are filtered at a slant (as far as the GPU goes; 1 or
    // less: not anisotropically), for the textures already made and those to come.
    void setAnisotropy(float anisotropy);
    float anisotropy() const { return anisotropy_; }
    // 4x keeps ground and roads at a low angle from smearing into streaks; 8x looks no
    // different from a driver's seat and costs twice the samples where filtering is done in
    // software.
    static constexpr float kDefaultAnisotropy = 4;
    // The most anisotropic filtering the GPU offers (0: none); needs a current GL context.
    static float mostAnisotropy();

    // Points the instance attributes of the bound vertex array at `byteOffset` of the buffer
    // bound to GL_ARRAY_BUFFER.
    static void pointInstances(std::size_t byteOffset);
    static constexpr std::size_t kInstanceBytes = 28 * sizeof(float);

  private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        bool filtered = false; // smooth and anisotropic
    };
    GpuMesh upload(const MeshData& data);

    const RenderAssets& assets_;
    GlState& state_;
    unsigned instanceBuffer_;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    unsigned white_ = 0;
    float anisotropy_ = kDefaultAnisotropy;
};

} // namespace furrow
