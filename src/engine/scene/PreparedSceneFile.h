#pragma once

#include "engine/core/SceneSource.h"
#include "engine/scene/ObjectPlan.h"

#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace furrow {

// A scene or template file read, parsed and expanded, with every structural fault found so far.
// Built on the main thread; nothing in it refers to a World.
class PreparedSceneFile final : public PreparedScene {
  public:
    std::string name;
    std::string file; // as messages name it
    // A template checked on its own: references by path may point into the scene it will land in.
    bool standaloneTemplate = false;
    nlohmann::json settings = nlohmann::json::object();
    std::vector<std::unique_ptr<ObjectPlan>> roots;
    std::vector<std::string> faults;

    // Storage the plans point into; deques keep addresses stable while they grow.
    std::deque<nlohmann::json> documents;
    std::deque<IdScope> scopes;
};

} // namespace furrow
