/*
 * Turns named scenes and templates into live objects in two stages. Preparing reads and expands
 * the JSON into a PreparedSceneFile without touching a World; building then creates the objects in
 * a Scene. Structural faults travel inside the prepared file and surface in the caller's error
 * list when it is built, so a non-null prepared result can still fail to build.
 */
#include "engine/scene/SceneFileSource.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/PreparedSceneFile.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneReader.h"

namespace furrow {

SceneFileSource::SceneFileSource(std::filesystem::path contentRoot) : files_(std::move(contentRoot)) {}

SceneFileSource::SceneFileSource(std::shared_ptr<const ContentReader> content) : files_(std::move(content)) {}

std::filesystem::path SceneFileSource::defaultContentRoot() {
    return std::filesystem::path(FURROW_SOURCE_DIR) / "content";
}

std::unique_ptr<PreparedScene> SceneFileSource::prepare(const std::string& name,
                                                        std::vector<std::string>& errors) const {
    if (!ContentFiles::isSceneName(name)) {
        errors.push_back("scene name '" + name + "' is not a plain file name");
        return nullptr;
    }
    const auto path = ContentFiles::scenePath(name);
    auto doc = files_.readJson(path, errors);
    if (!doc) {
        return nullptr;
    }
    auto out = std::make_unique<PreparedSceneFile>();
    out->name = name;
    out->file = files_.shown(path);
    // The document moves into the deque before reading because field plans keep pointers into it;
    // the prepared file must therefore outlive the build.
    const nlohmann::json& root = out->documents.emplace_back(std::move(*doc));
    // This must be the first scope: the builder takes scopes.front() as the file that data checks
    // name.
    IdScope& scope = out->scopes.emplace_back();
    scope.file = out->file;
    SceneReader(files_, *out).readScene(root, scope);
    return out;
}

std::unique_ptr<PreparedScene> SceneFileSource::prepareTemplate(const std::string& name,
                                                                std::vector<std::string>& errors) const {
    auto out = std::make_unique<PreparedSceneFile>();
    // Faults are copied out only on failure, when the prepared file is dropped. On success they
    // stay in it and the builder reports them, so copying them here as well would list them twice.
    if (!SceneReader(files_, *out).readTemplateAlone(name)) {
        errors.insert(errors.end(), out->faults.begin(), out->faults.end());
        return nullptr;
    }
    return out;
}

bool SceneFileSource::build(PreparedScene& prepared, Scene& scene, std::vector<std::string>& errors) const {
    auto* file = dynamic_cast<PreparedSceneFile*>(&prepared);
    if (!file) {
        errors.push_back("scene '" + scene.name() + "' was not prepared from a scene file");
        return false;
    }
    BuildOptions options;
    options.checkOutsidePaths = !file->standaloneTemplate;
    options.checkData = !file->standaloneTemplate;
    SceneBuilder builder(scene, errors, options);
    builder.build(*file);
    // Settings are replaced even when the build was faulty; the return value alone tells the
    // caller whether to keep the scene.
    scene.settings() = file->settings;
    return !builder.faulty();
}

Object* SceneFileSource::instantiateTemplate(World& world, const std::string& name, Object* parent,
                                             std::vector<std::string>& errors) const {
    auto prepared = prepareTemplate(name, errors);
    if (!prepared) {
        return nullptr;
    }
    // Unlike build(), this leaves path and data checks on, since the scene the template lands in
    // is known here. A parent's scene takes precedence over the active one.
    BuildOptions options;
    options.parent = parent;
    Scene& scene = parent ? parent->scene() : world.activeScene();
    SceneBuilder builder(scene, errors, options);
    auto roots = builder.build(static_cast<PreparedSceneFile&>(*prepared));
    if (builder.faulty() || roots.empty()) {
        // Never came to life: nothing to undo but the objects themselves.
        for (Object* r : roots) {
            r->destroy();
        }
        return nullptr;
    }
    return roots.front();
}

Object* instantiateTemplate(World& world, const std::string& name, Object* parent) {
    std::vector<std::string> errors;
    Object* made = nullptr;
    // The cast also gives null when the world has no scene source, so that case takes the fallback
    // too.
    if (const auto* files = dynamic_cast<const SceneFileSource*>(world.sceneSource())) {
        made = files->instantiateTemplate(world, name, parent, errors);
    } else {
        made = SceneFileSource().instantiateTemplate(world, name, parent, errors);
    }
    for (auto& e : errors) {
        world.log().line(e);
    }
    if (!made) {
        world.log().line("instantiate template '" + name + "' failed");
    }
    return made;
}

} // namespace furrow
