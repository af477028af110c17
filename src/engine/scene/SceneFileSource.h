#pragma once
// Scenes from JSON files: content/scenes/NAME.json, with reusable trees in
// content/templates/NAME.json. The format is described where each part is read: objects in
// SceneReader.cpp, template instances and overrides in TemplateOverride.cpp, generators in
// GridGenerator.cpp, field values and references in SceneBuilder.cpp.

#include "engine/core/SceneSource.h"
#include "engine/scene/ContentFiles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Object;
class Scene;
class World;

class SceneFileSource final : public SceneSource {
  public:
    // The content folder holds scenes/ and templates/.
    explicit SceneFileSource(std::filesystem::path contentRoot = defaultContentRoot());
    // Content through any reader (the app package's assets).
    explicit SceneFileSource(std::shared_ptr<const ContentReader> content);
    static std::filesystem::path defaultContentRoot();

    // Reads, parses and expands the file; touches nothing shared, so any thread may call it.
    // nullptr only when the scene file itself is missing or malformed; other faults travel with
    // the prepared scene so that build() reports every fault of the file at once.
    std::unique_ptr<PreparedScene> prepare(const std::string& name,
                                           std::vector<std::string>& errors) const override;
    // Creates the objects into the not-yet-started scene; false (with every fault) if the file
    // had any fault at all, and the caller drops the scene.
    bool build(PreparedScene& prepared, Scene& scene, std::vector<std::string>& errors) const override;

    // A template on its own, prepared as a scene whose one root it is (the content checker).
    std::unique_ptr<PreparedScene> prepareTemplate(const std::string& name,
                                                   std::vector<std::string>& errors) const;

    // A runtime copy of a template under `parent` (nullptr: a root of the active scene), through
    // the same reading and building as scene files. It comes to life at once when its parent is
    // live, with every field and reference already set. nullptr, and nothing left in the scene,
    // when the template has any fault.
    Object* instantiateTemplate(World& world, const std::string& name, Object* parent,
                                std::vector<std::string>& errors) const;

  private:
    ContentFiles files_;
};

// As above, through the world's scene source when it reads files (else the default content
// folder); faults go to the world's log.
Object* instantiateTemplate(World& world, const std::string& name, Object* parent = nullptr);

} // namespace furrow
