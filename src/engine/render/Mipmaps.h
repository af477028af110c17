#pragma once
// Smaller copies of a texture for drawing it small, made here for the interface atlas: it keeps to
// the few halvings its margins hold, and as glyphs are added only the band that changed is made
// again (the driver's own would redo the whole 2048² texture each time).

#include "engine/render/Bitmap.h"

namespace furrow {

// Half the size (rounded down, at least one pixel), each pixel the mean of the two by two it
// covers (edges of odd sizes repeat).
Bitmap halveImage(const Bitmap& image);
// How many halvings a texture of this size has down to one pixel.
int mipLevelsOf(int width, int height);

} // namespace furrow
