/*
 * Stores textures as PNG in the disk cache and decodes them again on request.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Png.h"

namespace furrow {

Bitmap TextureCache::load(const std::string& name, std::uint32_t version, int width, int height) const {
    auto bytes = cache_.read(name, version, "png");
    if (bytes.empty()) {
        return {};
    }
    std::string error;
    Bitmap image = decodePng(bytes, error);
    // Both dimensions are checked only when width is above zero; a height given alone is ignored.
    if (width > 0 && (image.width != width || image.height != height)) {
        return {};
    }
    return image;
}

void TextureCache::store(const std::string& name, std::uint32_t version, const Bitmap& image) const {
    if (!enabled()) {
        return;
    }
    std::string error;
    cache_.write(name, version, "png", encodePng(image, error));
}

} // namespace furrow
