#pragma once

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Scene;

// A scene read and checked for structure, ready to be built on the main thread.
class PreparedScene {
  public:
    virtual ~PreparedScene() = default;
};

// Where scenes come from (the scene files). prepare() may run on a background thread; build()
// runs on the main thread and creates the objects into a scene that has not started.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual std::unique_ptr<PreparedScene> prepare(const std::string& name,
                                                   std::vector<std::string>& errors) const = 0;
    virtual bool build(PreparedScene& prepared, Scene& scene, std::vector<std::string>& errors) const = 0;
};

} // namespace furrow
