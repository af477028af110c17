#pragma once
// Generated textures kept in the disk cache as PNG files (whose checksums catch a damaged copy),
// so start-up pays for their drawing once. A copy that cannot be read, or is not the size asked
// for, reads as absent and is simply made again.

#include "engine/core/DiskCache.h"
#include "engine/render/Bitmap.h"

#include <string>

namespace furrow {

class TextureCache {
  public:
    TextureCache() = default; // no folder: nothing is kept
    explicit TextureCache(DiskCache cache) : cache_(std::move(cache)) {}
    explicit TextureCache(std::filesystem::path folder) : cache_(std::move(folder)) {}

    bool enabled() const { return cache_.enabled(); }
    // The stored copy, or an empty image when there is none, it is unreadable or, when a size is
    // given, it is another size.
    Bitmap load(const std::string& name, std::uint32_t version, int width = 0, int height = 0) const;
    // Keeps a copy; a folder that cannot be written is left alone.
    void store(const std::string& name, std::uint32_t version, const Bitmap& image) const;

  private:
    DiskCache cache_;
};

} // namespace furrow
