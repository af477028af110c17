#pragma once
// Generated textures kept on disk between runs, so start-up pays for their drawing once.
// A copy is named after the texture and the patterns' version; a copy that cannot be read is
// simply made again.

#include "engine/render/Bitmap.h"

#include <filesystem>
#include <string>

namespace furrow {

class TextureCache {
  public:
    TextureCache() = default; // no folder: nothing is kept
    explicit TextureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.empty(); }
    // The stored copy, or an empty image when there is none or it is unreadable.
    Bitmap load(const std::string& name, int version) const;
    // Keeps a copy; a folder that cannot be written is left alone.
    void store(const std::string& name, int version, const Bitmap& image) const;

  private:
    std::filesystem::path file(const std::string& name, int version) const;
    std::filesystem::path folder_;
};

} // namespace furrow
