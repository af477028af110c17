#pragma once

namespace furrow {

// What one frame cost the GPU driver, counted as the calls are made.
struct RenderStats {
    int drawCalls = 0;
    // Program, vertex array, texture, blend, depth and culling switches, and re-pointing the
    // instance data of a batch.
    int stateChanges = 0;
    int instances = 0; // mesh instances drawn
    int triangles = 0;
    int culled = 0;        // mesh instances outside the view
    int programsBuilt = 0; // shader programs compiled and linked while drawing the frame
};

} // namespace furrow
