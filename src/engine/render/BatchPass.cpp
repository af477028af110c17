/*
 * Sends a whole VertexBatch to the GPU in one upload, then draws it run by run, changing only the
 * texture between draw calls. init has to succeed before draw, because it builds the program,
 * looks up the uniforms and records the vertex layout in the vertex array that draw binds.
 */
#include "engine/render/BatchPass.h"

#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResources.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/VertexBatch.h"

#include <cstddef>

namespace furrow {

BatchPass::~BatchPass() {
    // init makes both names together, so a nonzero vao_ stands for the buffer too; if init never
    // got that far, nothing is deleted here.
    if (vao_) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &buffer_);
    }
}

bool BatchPass::init(std::string& error) {
    if (!program_.build("batch", shaders::kBatchVertex, shaders::kBatchFragment, error)) {
        return false;
    }
    uMatrix_ = program_.uniform("uMatrix");
    uTexture_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    // The attribute pointers below record whichever buffer is bound when they are set, so this
    // bind has to come before them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);
    return true;
}

void BatchPass::draw(GlState& state, GpuResources& gpu, const VertexBatch& batch, const Mat4& matrix) {
    if (batch.empty()) {
        return;
    }
    // Textures first: a first use uploads, which binds.
    std::vector<unsigned> textures;
    // Entry i belongs to run i; the draw loop relies on the two lists having the same order and
    // length.
    textures.reserve(batch.runs().size());
    for (const auto& run : batch.runs()) {
        textures.push_back(gpu.texture(run.texture));
    }
    state.useProgram(program_.id());
    glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix.m);
    glUniform1i(uTexture_, 0);
    state.setBlend(true);
    state.setCulling(false);
    state.bindVertexArray(vao_);
    // A vertex array does not restore the array buffer binding, so the upload needs this bind as
    // well.
    state.bindArrayBuffer(buffer_);
    const auto& v = batch.vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(BatchVertex)), v.data(),
                 GL_STREAM_DRAW);
    for (std::size_t i = 0; i < batch.runs().size(); ++i) {
        state.bindTexture(textures[i]);
        state.drawTriangles(batch.runs()[i].first, batch.runs()[i].count);
    }
}

} // namespace furrow
