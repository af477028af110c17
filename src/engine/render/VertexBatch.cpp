/*
 * Gathers triangles in one vertex list and divides it into runs by texture. setTexture() only
 * notes the name; a run starts with the next triangle, so a texture that nothing is drawn with
 * leaves no empty run.
 */
#include "engine/render/VertexBatch.h"

namespace furrow {

void VertexBatch::clear() {
    vertices_.clear();
    runs_.clear();
    texture_.clear();
}

void VertexBatch::setTexture(std::string_view name) {
    texture_ = name;
}

VertexBatch::Run& VertexBatch::current() {
    if (runs_.empty() || runs_.back().texture != texture_) {
        runs_.push_back({texture_, static_cast<int>(vertices_.size()), 0});
    }
    return runs_.back();
}

void VertexBatch::triangle(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    // This must precede the pushes: a new run takes the vertex count at this moment as its start.
    current().count += 3;
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void VertexBatch::quad(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c,
                       const BatchVertex& d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void VertexBatch::rect(float x, float y, float w, float h, Color color, Vec2 uv0, Vec2 uv1) {
    quad({{x, y, 0}, uv0, color}, {{x + w, y, 0}, {uv1.x, uv0.y}, color}, {{x + w, y + h, 0}, uv1, color},
         {{x, y + h, 0}, {uv0.x, uv1.y}, color});
}

} // namespace furrow
