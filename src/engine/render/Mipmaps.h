#pragma once
// Smaller copies of a texture for drawing it small, made here rather than by the driver: a
// software driver compiles its own way of making them on first use, a tenth of a second at
// start-up, and only here can a band of a texture that changed (the interface atlas, as glyphs
// are added) be made again on its own.

#include "engine/render/Bitmap.h"

namespace furrow {

// Half the size (rounded down, at least one pixel), each pixel the mean of the two by two it
// covers (edges of odd sizes repeat).
Bitmap halveImage(const Bitmap& image);
// How many halvings a texture of this size has down to one pixel.
int mipLevelsOf(int width, int height);

} // namespace furrow
