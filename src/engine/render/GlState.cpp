/*
 * Keeps a copy of the GL bindings and switches and calls GL when a request differs from that copy,
 * counting real changes and draws as it goes. The copy holds while binds go through here; after GL
 * is touched elsewhere, reset must run before the next request.
 */
#include "engine/render/GlState.h"

#include "engine/render/Gl.h"

namespace furrow {

namespace {
// A current value of -1 equals neither 0 nor 1, so the first request after a reset reaches GL.
void toggle(int& current, bool on, GLenum cap, int& changes) {
    int want = on ? 1 : 0;
    if (current == want) {
        return;
    }
    current = want;
    on ? glEnable(cap) : glDisable(cap);
    ++changes;
}
} // namespace

// Zero would not do as the unknown name, since binding 0 is a valid request.
void GlState::reset() {
    program_ = vao_ = arrayBuffer_ = texture_ = kUnknown;
    blend_ = depthTest_ = depthWrite_ = cull_ = -1;
}

void GlState::useProgram(unsigned program) {
    if (program_ != program) {
        program_ = program;
        glUseProgram(program);
        ++stats.stateChanges;
    }
}

void GlState::bindVertexArray(unsigned vao) {
    if (vao_ != vao) {
        vao_ = vao;
        glBindVertexArray(vao);
        ++stats.stateChanges;
    }
}

void GlState::bindArrayBuffer(unsigned buffer) {
    if (arrayBuffer_ != buffer) {
        arrayBuffer_ = buffer;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        ++stats.stateChanges;
    }
}

// Texture unit 0 is the one unit tracked.
void GlState::bindTexture(unsigned texture) {
    if (texture_ != texture) {
        texture_ = texture;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        ++stats.stateChanges;
    }
}

void GlState::setBlend(bool on) {
    toggle(blend_, on, GL_BLEND, stats.stateChanges);
}
void GlState::setDepthTest(bool on) {
    toggle(depthTest_, on, GL_DEPTH_TEST, stats.stateChanges);
}
void GlState::setCulling(bool on) {
    toggle(cull_, on, GL_CULL_FACE, stats.stateChanges);
}

void GlState::setDepthWrite(bool on) {
    int want = on ? 1 : 0;
    if (depthWrite_ != want) {
        depthWrite_ = want;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        ++stats.stateChanges;
    }
}

// Indices are 32-bit and start at offset 0 of the bound vertex array's index buffer. 36 indices
// with 10 instances count as 120 triangles.
void GlState::drawElementsInstanced(int indexCount, int instances) {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, instances);
    ++stats.drawCalls;
    stats.instances += instances;
    stats.triangles += indexCount / 3 * instances;
}

void GlState::drawArrays(int first, int count) {
    glDrawArrays(GL_TRIANGLES, first, count);
    ++stats.drawCalls;
}

void GlState::drawTriangles(int first, int vertexCount) {
    drawArrays(first, vertexCount);
    stats.triangles += vertexCount / 3;
}

} // namespace furrow
