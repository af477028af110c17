#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePatterns.h"

#include <cstdint>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class AssetCatalog;

// A texture's pixels and how often they were replaced, so the GPU copy knows when to follow.
struct TextureData {
    Bitmap image;
    std::uint64_t version = 0;
    bool smooth = true; // filtered and mipmapped; false: sharp pixels (pixel fonts)
    // Filtered anisotropically where the GPU can: for surfaces seen at a slant in the world,
    // not for the interface, whose glyphs it would soften.
    bool anisotropic = true;
    // How many halved copies are made for drawing it small; 0: every one down to a pixel. A
    // texture whose margins hold up to only so many keeps to them (the interface atlas).
    int mipLevels = 0;
    // The latest changes drawn in place since the image was last replaced whole, oldest first:
    // a GPU copy of one of their `since` versions takes only the rows changed after it.
    struct RowChange {
        std::uint64_t since = 0;
        int top = 0, bottom = 0;
    };
    std::vector<RowChange> changes;
    static constexpr std::size_t kChangesKept = 8;
};

// Every mesh, texture and material of a run, by name, on the CPU side. It exists with or
// without a graphics device, so scenes load and check their names headless as well. Each name
// is registered in the world's asset catalogue under its kind.
class RenderAssets {
  public:
    // Fills in the built-in meshes, textures and materials.
    explicit RenderAssets(AssetCatalog& catalog);

    const MeshData* mesh(std::string_view name) const;
    // A built-in pattern's pixels are made the first time they are asked for (from the disk
    // cache when there is one), so runs that draw nothing never pay for them.
    const TextureData* texture(std::string_view name) const;
    // Starts making these patterns' pixels side by side on worker threads, so that texture()
    // finds them made or waits only for what is left. Other names, and textures made or being
    // made already, are passed over.
    void prepareTextures(const std::vector<std::string_view>& names) const;
    void setTextureCache(TextureCache cache) { cache_ = std::move(cache); }
    const TextureCache& textureCache() const { return cache_; }
    const Material* material(std::string_view name) const;

    void defineMesh(const std::string& name, MeshData mesh);
    // Replaces the pixels of a texture of that name, if there is one.
    void defineTexture(const std::string& name, Bitmap image, bool smooth = true, bool anisotropic = true,
                       int mipLevels = 0);
    // The pixels of a defined texture, for its owner to draw into in place (one copy, however
    // often it changes; the interface atlas); null for an unknown name.
    Bitmap* texturePixels(std::string_view name);
    // After drawing in place: rows [top, bottom) of the texture changed.
    void rowsChanged(std::string_view name, int top, int bottom);
    void defineMaterial(const std::string& name, const Material& material);
    // Decodes PNG bytes from outside into a texture; false, with the reason, if they are bad.
    bool defineTextureFromPng(const std::string& name, const std::vector<std::uint8_t>& bytes,
                              std::string& error);
    // Materials from a JSON object of name -> material. Returns every fault, each naming the
    // source, the material and the key; the good materials are defined all the same.
    std::vector<std::string> loadMaterials(const nlohmann::json& j, const std::string& source);

    std::vector<std::string> meshNames() const;
    std::vector<std::string> skyNames() const;

  private:
    AssetCatalog& catalog_;
    std::map<std::string, MeshData, std::less<>> meshes_;
    mutable std::map<std::string, TextureData, std::less<>> textures_;
    std::map<std::string, TexturePattern, std::less<>> patterns_; // not made yet
    mutable std::map<std::string, std::future<Bitmap>, std::less<>> making_;
    TextureCache cache_;
    std::map<std::string, Material, std::less<>> materials_;
    mutable std::uint64_t textureVersion_ = 0;
};

// The built-in materials, skies included, with their names.
std::vector<std::pair<std::string, Material>> builtinMaterials();

} // namespace furrow
