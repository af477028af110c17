#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

class World;

// Loads every scene (scenes/*.json) and every template (templates/**/*.json) of a content folder
// into throw-away scenes of `scratch` and returns every fault, in file order; empty when all is
// well. Asset names are checked against scratch.assets(), so register the assets first.
std::vector<std::string> checkContent(const std::filesystem::path& contentDir, World& scratch);

} // namespace furrow
