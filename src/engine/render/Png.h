#pragma once

#include "engine/render/Bitmap.h"

#include <cstdint>
#include <span>
#include <string>

namespace furrow {

// Images from outside are untrusted: these caps bound what one decode may allocate.
struct PngLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::size_t maxChunkBytes = 4u << 20;
};

// Decodes PNG bytes to RGBA. On failure returns an empty image and says why in `error`.
Bitmap decodePng(std::span<const std::uint8_t> bytes, std::string& error, const PngLimits& limits = {});
// Encodes to PNG bytes; empty on failure, with the reason in `error`.
std::vector<std::uint8_t> encodePng(const Bitmap& image, std::string& error);
// Writes a PNG file; false on failure, with the reason in `error`.
bool writePng(const std::string& path, const Bitmap& image, std::string& error);

} // namespace furrow
