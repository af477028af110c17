#pragma once

#include "engine/anim/AnimationClip.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class World;

// The run's named clips. Each name is also entered in the World's AssetCatalog under
// "animation", so the scene loader can check the names scene files use. Load clips before the
// scenes that name them.
class AnimationLibrary {
  public:
    explicit AnimationLibrary(World& world) : world_(world) {}

    // Adds or replaces the clip under its own name; the name must not be empty.
    void add(std::shared_ptr<const AnimationClip> clip);
    std::shared_ptr<const AnimationClip> find(std::string_view name) const;
    std::vector<std::string> names() const;

    // One clip object or a list of them, each with a name. Faulty clips are left out and
    // reported, prefixed with `source`; returns how many clips were added.
    int load(const nlohmann::json& json, const std::string& source, std::vector<std::string>& errors);
    int loadFile(const std::string& path, std::vector<std::string>& errors);
    // Every .json file of a folder, in name order.
    int loadDirectory(const std::string& path, std::vector<std::string>& errors);

  private:
    World& world_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

} // namespace furrow
