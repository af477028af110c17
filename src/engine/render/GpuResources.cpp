#include "engine/render/GpuResources.h"

#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/Mipmaps.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstring>

// From the anisotropic filtering extension, which the ES 3.0 header does not carry.
#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

namespace furrow {

namespace {

// Binds the texture; with `anisotropy` above 1 (and the GPU able) filters it that many ways.
void applyAnisotropy(unsigned id, float anisotropy, GlState& state) {
    if (GpuResources::mostAnisotropy() <= 1.0f) {
        return;
    }
    state.bindTexture(id);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                    std::clamp(anisotropy, 1.0f, GpuResources::mostAnisotropy()));
}

int mipLevelsFor(const TextureData& t) {
    if (!t.smooth) {
        return 0;
    }
    const int all = mipLevelsOf(t.image.width, t.image.height);
    return t.mipLevels > 0 ? std::min(t.mipLevels, all) : all;
}

unsigned uploadTexture(const TextureData& t, float anisotropy, unsigned existing, GlState& state) {
    const Bitmap& img = t.image;
    // Storage for every level at once: given level by level, the driver first makes a texture of
    // the one level and then copies it into one with all of them, two copies of the whole at once.
    // Fixed storage cannot be given again, so a replaced image gets a new texture (made, and
    // bound, before the old one goes, so that the old one's name is not handed out again at once).
    GLuint id = 0;
    glGenTextures(1, &id);
    state.bindTexture(id);
    if (existing) {
        glDeleteTextures(1, &existing);
    }
    const int levels = mipLevelsFor(t);
    glTexStorage2D(GL_TEXTURE_2D, levels + 1, GL_RGBA8, img.width, img.height);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.pixels.data());
    // Made here rather than by the driver: a software driver compiles its own on first use, a
    // tenth of a second before the first frame; and the atlas's changed bands are made the same way.
    Bitmap smaller;
    for (int level = 1; level <= levels; ++level) {
        smaller = halveImage(level == 1 ? img : smaller);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, smaller.width, smaller.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        smaller.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
    if (t.smooth && anisotropy > 1.0f) {
        applyAnisotropy(id, anisotropy, state);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

// Rows [changedTop, changedBottom) of a texture made from the same image before, and the rows of
// its smaller levels made from them. The band is widened to whole blocks of the smallest level,
// so each halving sees the pixels the whole texture's would.
void uploadRows(const TextureData& t, int changedTop, int changedBottom, unsigned id, GlState& state) {
    const Bitmap& img = t.image;
    const int levels = mipLevelsFor(t);
    const int block = 1 << levels;
    const int top = std::max(0, changedTop) / block * block;
    const int bottom =
        std::min(img.height, (std::min(changedBottom, img.height) + block - 1) / block * block);
    if (bottom <= top) {
        return;
    }
    state.bindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, img.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.pixels.data() + static_cast<std::size_t>(top) * img.width);
    if (levels == 0) {
        return;
    }
    Bitmap band(img.width, bottom - top);
    std::copy(img.pixels.begin() + static_cast<std::ptrdiff_t>(top) * img.width,
              img.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * img.width, band.pixels.begin());
    for (int level = 1; level <= levels; ++level) {
        band = halveImage(band);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, top >> level, band.width, band.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, band.pixels.data());
    }
}

} // namespace

float GpuResources::mostAnisotropy() {
    static const float most = [] {
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!ext || !std::strstr(ext, "GL_EXT_texture_filter_anisotropic")) {
            return 0.0f;
        }
        GLfloat value = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &value);
        return value;
    }();
    return most;
}

GpuResources::GpuResources(const RenderAssets& assets, GlState& state, unsigned instanceBuffer)
    : assets_(assets), state_(state), instanceBuffer_(instanceBuffer) {
    TextureData white;
    white.image = Bitmap(1, 1, {255, 255, 255, 255});
    white.smooth = false;
    white_ = uploadTexture(white, 0, 0, state_);
}

GpuResources::~GpuResources() {
    for (auto& [name, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    for (auto& [name, t] : textures_) {
        glDeleteTextures(1, &t.id);
    }
    glDeleteTextures(1, &white_);
}

GpuMesh* GpuResources::mesh(std::string_view name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) {
        return &it->second;
    }
    const MeshData* data = assets_.mesh(name);
    if (!data) {
        return nullptr;
    }
    return &meshes_.emplace(std::string(name), upload(*data)).first->second;
}

GpuMesh GpuResources::upload(const MeshData& data) {
    using namespace shaders;
    GpuMesh m;
    m.id = static_cast<int>(meshes_.size());
    m.indexCount = static_cast<int>(data.indices.size());
    m.radius = data.boundingRadius();
    glGenVertexArrays(1, &m.vao);
    state_.bindVertexArray(m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    state_.bindArrayBuffer(m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    state_.bindArrayBuffer(instanceBuffer_);
    for (unsigned a = kAttrModel; a <= kAttrSurface; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    pointInstances(0);
    return m;
}

void GpuResources::pointInstances(std::size_t byteOffset) {
    using namespace shaders;
    auto stride = static_cast<GLsizei>(kInstanceBytes);
    for (unsigned i = 0; i <= kAttrSurface - kAttrModel; ++i) {
        glVertexAttribPointer(kAttrModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + i * 4 * sizeof(float)));
    }
}

void GpuResources::setAnisotropy(float anisotropy) {
    anisotropy_ = anisotropy;
    for (auto& [name, t] : textures_) {
        if (t.filtered) {
            applyAnisotropy(t.id, std::max(anisotropy, 1.0f), state_);
        }
    }
}

unsigned GpuResources::texture(std::string_view name) {
    if (name.empty()) {
        return white_;
    }
    const TextureData* data = assets_.texture(name);
    if (!data || data->image.empty()) {
        return white_;
    }
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(name), GpuTexture{}).first;
    }
    if (it->second.version == data->version) {
        return it->second.id;
    }
    // Drawn into in place since our copy (once or more): only the rows that changed go over.
    auto since = std::find_if(data->changes.begin(), data->changes.end(),
                              [&](const TextureData::RowChange& c) { return c.since == it->second.version; });
    if (it->second.id && since != data->changes.end()) {
        int top = data->image.height, bottom = 0;
        for (auto c = since; c != data->changes.end(); ++c) {
            top = std::min(top, c->top);
            bottom = std::max(bottom, c->bottom);
        }
        uploadRows(*data, top, bottom, it->second.id, state_);
        it->second.version = data->version;
    } else {
        it->second.filtered = data->smooth && data->anisotropic;
        it->second.id = uploadTexture(*data, it->second.filtered ? anisotropy_ : 0, it->second.id, state_);
        it->second.version = data->version;
    }
    return it->second.id;
}

} // namespace furrow
