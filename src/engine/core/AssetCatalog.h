#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// The names of the assets a run knows, by kind ("sprite", "clip", "material", "mesh", "texture",
// "font"). Engine modules register what they generate or load at start-up; the scene loader checks
// every asset name in a scene file against it.
class AssetCatalog {
  public:
    void add(std::string_view kind, std::string_view name) {
        names_[std::string(kind)].insert(std::string(name));
    }
    bool has(std::string_view kind, std::string_view name) const {
        auto it = names_.find(kind);
        return it != names_.end() && it->second.count(name) > 0;
    }
    std::vector<std::string> names(std::string_view kind) const {
        auto it = names_.find(kind);
        return it == names_.end() ? std::vector<std::string>{}
                                  : std::vector<std::string>(it->second.begin(), it->second.end());
    }

  private:
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> names_;
};

} // namespace furrow
