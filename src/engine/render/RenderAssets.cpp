/*
 * Keeps the meshes, textures and materials in maps by name and enters each name in the asset
 * catalogue. Built-in patterns start as recipes only: their pixels are made when texture() first
 * asks, or ahead of that on workers started by prepareTextures(). Whenever a texture's pixels are
 * set or reported as changed it takes the next number of one shared counter, so no two states of
 * any textures share a version.
 */
#include "engine/render/RenderAssets.h"

#include "engine/core/AssetCatalog.h"
#include "engine/render/DebugFont.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Png.h"
#include "engine/render/TexturePatterns.h"

#include <algorithm>

namespace furrow {

namespace {

// Checks texture names against what is defined so far (and the catalogue, for names that other
// modules provide).
class MaterialFileContext final : public FieldContext {
  public:
    MaterialFileContext(const AssetCatalog& catalog, std::string prefix, std::vector<std::string>& errors)
        : catalog_(catalog), prefix_(std::move(prefix)), errors_(errors) {}
    void error(const std::string& message) override { errors_.push_back(prefix_ + message); }
    // The callback is dropped unused; a reference to an object is simply reported as an error.
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)>) override {
        errors_.push_back(prefix_ + "a material cannot refer to objects");
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return catalog_.has(kind, name);
    }

  private:
    const AssetCatalog& catalog_;
    std::string prefix_;
    std::vector<std::string>& errors_;
};

// A pattern's pixels from the cache, or drawn and kept there.
Bitmap patternPixels(const TexturePattern& pattern, const TextureCache& cache) {
    // Runs on worker threads as well as on the caller's, so it touches only its arguments. An
    // empty image from the cache counts as a miss.
    Bitmap image = cache.load(pattern.name, kTexturePatternsVersion);
    if (image.empty()) {
        image = pattern.make();
        cache.store(pattern.name, kTexturePatternsVersion, image);
    }
    return image;
}

} // namespace

RenderAssets::RenderAssets(AssetCatalog& catalog) : catalog_(catalog) {
    for (auto& [name, mesh] : builtinMeshes()) {
        defineMesh(name, std::move(mesh));
    }
    // Only names and recipes are recorded here; no pattern is drawn yet.
    for (const auto& pattern : texturePatterns()) {
        patterns_[pattern.name] = pattern;
        catalog_.add("texture", pattern.name);
    }
    defineTexture(kDebugFontTexture, makeDebugFontImage(), false);
    for (const auto& [name, material] : builtinMaterials()) {
        defineMaterial(name, material);
    }
}

const MeshData* RenderAssets::mesh(std::string_view name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : &it->second;
}

// Looks among the finished textures first, then the patterns. The pattern's entry stays in
// patterns_ afterwards, but the finished texture hides it. Map nodes do not move, so the returned
// pointer outlasts later additions.
const TextureData* RenderAssets::texture(std::string_view name) const {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        return &it->second;
    }
    auto pattern = patterns_.find(name);
    if (pattern == patterns_.end()) {
        return nullptr;
    }
    Bitmap image;
    if (auto made = making_.find(name); made != making_.end()) {
        // Waits if the worker is still busy. A future gives its result only once, hence the erase.
        image = made->second.get();
        making_.erase(made);
    } else {
        image = patternPixels(pattern->second, cache_);
    }
    TextureData& t = textures_[std::string(name)];
    t.image = std::move(image);
    t.anisotropic = pattern->second.anisotropic;
    t.version = ++textureVersion_;
    return &t;
}

void RenderAssets::prepareTextures(const std::vector<std::string_view>& names) const {
    for (std::string_view name : names) {
        auto pattern = patterns_.find(name);
        if (pattern == patterns_.end() || textures_.contains(name) || making_.contains(name)) {
            continue;
        }
        // The pattern and the cache are copied into the task, so a later setTextureCache() does
        // not affect work already begun.
        making_.emplace(std::string(name),
                        std::async(std::launch::async, patternPixels, pattern->second, cache_));
    }
}

const Material* RenderAssets::material(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

void RenderAssets::defineMesh(const std::string& name, MeshData mesh) {
    meshes_[name] = std::move(mesh);
    catalog_.add("mesh", name);
}

void RenderAssets::defineTexture(const std::string& name, Bitmap image, bool smooth, bool anisotropic,
                                 int mipLevels) {
    patterns_.erase(name);
    // Dropping a future made by std::async waits for its task, so this can block until the worker
    // is done.
    making_.erase(name); // its pattern's pixels, if they were being made, are not wanted now
    auto& t = textures_[name];
    t.image = std::move(image);
    t.smooth = smooth;
    t.anisotropic = anisotropic;
    t.mipLevels = mipLevels;
    t.changes.clear(); // replaced whole
    t.version = ++textureVersion_;
    catalog_.add("texture", name);
}

// A pattern not made yet also gives null, as only finished textures are searched. Drawing through
// the pointer leaves the version as it was until rowsChanged() is called.
Bitmap* RenderAssets::texturePixels(std::string_view name) {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second.image;
}

// Records the band under the version it changed from, then moves on. With the texture at version 7
// and the counter at 9, the entry says since 7 and the texture becomes 10.
void RenderAssets::rowsChanged(std::string_view name, int top, int bottom) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        return;
    }
    TextureData& t = it->second;
    top = std::clamp(top, 0, t.image.height);
    // With eight changes kept the oldest goes, and a copy still at that version no longer finds
    // itself in the list.
    if (t.changes.size() == TextureData::kChangesKept) {
        t.changes.erase(t.changes.begin());
    }
    // Clamping bottom to at least top turns a reversed or outside range into an empty band.
    t.changes.push_back({t.version, top, std::clamp(bottom, top, t.image.height)});
    t.version = ++textureVersion_;
}

void RenderAssets::defineMaterial(const std::string& name, const Material& material) {
    materials_[name] = material;
    catalog_.add("material", name);
}

bool RenderAssets::defineTextureFromPng(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) {
    std::string why;
    Bitmap img = decodePng(bytes, why);
    // A failed decode returns before anything is defined, so an earlier texture of that name
    // stays.
    if (img.empty()) {
        error = "texture '" + name + "': " + why;
        return false;
    }
    defineTexture(name, std::move(img));
    return true;
}

std::vector<std::string> RenderAssets::loadMaterials(const nlohmann::json& j, const std::string& source) {
    std::vector<std::string> errors;
    if (!j.is_object()) {
        errors.push_back(source + ": expected an object of material name -> material");
        return errors;
    }
    for (const auto& [name, value] : j.items()) {
        std::size_t before = errors.size();
        MaterialFileContext ctx(catalog_, source + ": material '" + name + "': ", errors);
        Material m;
        loadMaterial(m, value, ctx);
        // An object with faulty keys is still defined, as loadMaterial left it. A value that is no
        // object and raised an error is not, so an earlier material of that name survives.
        if (errors.size() == before || value.is_object()) {
            defineMaterial(name, m);
        }
    }
    return errors;
}

std::vector<std::string> RenderAssets::meshNames() const {
    std::vector<std::string> out;
    for (const auto& [name, m] : meshes_) {
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> RenderAssets::skyNames() const {
    std::vector<std::string> out;
    for (const auto& [name, m] : materials_) {
        if (m.shader == MaterialShader::Sky) {
            out.push_back(name);
        }
    }
    return out;
}

} // namespace furrow
