/*
 * Formats the figures last given to show as four lines of text over a dark panel in the top left
 * corner.
 */
#include "engine/render/DebugOverlay.h"

#include "engine/render/DebugFont.h"
#include "engine/render/VertexBatch.h"

#include <cstdio>
#include <string>

namespace furrow {

void DebugOverlay::draw2D(World&, PixelSize frame, VertexBatch& batch) {
    char buf[4][64];
    std::snprintf(buf[0], sizeof buf[0], "DRAW CALLS %d", stats_.drawCalls);
    std::snprintf(buf[1], sizeof buf[1], "STATE CHANGES %d", stats_.stateChanges);
    std::snprintf(buf[2], sizeof buf[2], "INSTANCES %d CULLED %d", stats_.instances, stats_.culled);
    std::snprintf(buf[3], sizeof buf[3], "FRAME %.1f MS TRIS %d", frameSeconds_ * 1000.0f, stats_.triangles);
    // Doubles the text from 600 pixels of height up.
    const float scale = frame.height >= 600 ? 2.0f : 1.0f;
    const float line = 9 * scale, margin = 6 * scale;
    float top = static_cast<float>(frame.height) - margin;
    batch.setTexture("");
    // Y points up, so the panel starts below the last line: at height 1080, top is 1068 and the
    // panel spans 990 to 1074.
    batch.rect(margin * 0.5f, top - 4 * line - margin * 0.5f, 30 * 6 * scale, 4 * line + margin,
               {0, 0, 0, 0.6f});
    for (int i = 0; i < 4; ++i) {
        drawDebugText(batch, buf[i], margin, top - static_cast<float>(i) * line, scale, {1, 1, 0.6f, 1});
    }
}

} // namespace furrow
