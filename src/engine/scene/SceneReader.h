#pragma once

#include "engine/scene/ContentFiles.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/scene/PreparedSceneFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace furrow {

// Reads scene and template files into the plan tree of a PreparedSceneFile: plain objects,
// template instances with their overrides, and generators. Every structural fault is collected
// in the prepared file and reading goes on, so one pass reports all of them. Touches nothing but
// the files and its output, so it may run on any thread.
class SceneReader {
  public:
    SceneReader(const ContentFiles& files, PreparedSceneFile& out) : files_(files), out_(out) {}

    // A whole scene file: { "settings": {...}, "objects": [...] }.
    void readScene(const nlohmann::json& doc, IdScope& scope);
    // A template as the one root of its own tree; false when its file is missing or malformed.
    bool readTemplateAlone(const std::string& name);

    static constexpr int kMaxDepth = 64;
    static constexpr long long kMaxCopies = 100000;
    // Objects one file may make in all, every copy of nested grids and templates counted.
    static constexpr long long kMaxObjects = 100000;

  private:
    struct TemplateFile {
        const nlohmann::json* doc = nullptr; // nullptr: missing or malformed
        bool missing = false;
        std::string shown; // the file as messages name it
    };

    void fault(const IdScope& scope, const std::string& path, const std::string& message);
    // Counts one more object; false (and the fault noted once) past kMaxObjects.
    bool countObject(const IdScope& scope, const std::string& path);
    void reportCap();
    IdScope& newScope(std::string file, const IdScope* outer);

    // One entry of an objects or children list: one object, or several for a generator.
    void readEntry(const nlohmann::json& j, const std::string& parentPath, IdScope& scope,
                   std::vector<std::unique_ptr<ObjectPlan>>& into, int depth);
    // A plain object or a template instance.
    std::unique_ptr<ObjectPlan> readOne(const nlohmann::json& j, const std::string& parentPath,
                                        IdScope& scope, int depth);
    std::unique_ptr<ObjectPlan> readObject(const nlohmann::json& j, const std::string& parentPath,
                                           IdScope& scope, int depth);
    void readTransform(ObjectPlan& plan, const nlohmann::json& j, const std::string& path,
                       const IdScope& scope);
    void readComponents(ObjectPlan& plan, const nlohmann::json& j, const std::string& path,
                        const IdScope& scope);
    bool declareId(IdScope& scope, const nlohmann::json& id, const ObjectPlan& plan, const std::string& path,
                   std::string* declared = nullptr);
    void exposeIds(IdScope& outer, const std::string& prefix, const IdScope& inner);

    // Templates and overrides (TemplateOverride.cpp).
    std::unique_ptr<ObjectPlan> readInstance(const nlohmann::json& j, const std::string& parentPath,
                                             IdScope& scope, int depth);
    std::unique_ptr<ObjectPlan> expandTemplate(const std::string& name, const std::string& parentPath,
                                               const IdScope& from, IdScope*& inner, int depth);
    const TemplateFile& templateFile(const std::string& name);
    // Leaves out, throughout the tree, every component whose type is not listed.
    static void keepOnly(ObjectPlan& plan, const std::vector<std::string>& types);
    void applyOverride(ObjectPlan& target, const nlohmann::json& ov, const std::string& path, IdScope& writer,
                       const IdScope* inner, int depth);

    // Generators (GridGenerator.cpp).
    void readGenerator(const nlohmann::json& j, const std::string& parentPath, IdScope& scope,
                       std::vector<std::unique_ptr<ObjectPlan>>& into, int depth);
    void readGrid(const nlohmann::json& j, const std::string& parentPath, IdScope& scope,
                  std::vector<std::unique_ptr<ObjectPlan>>& into, int depth);

    const ContentFiles& files_;
    PreparedSceneFile& out_;
    std::unordered_map<std::string, TemplateFile> templates_;
    std::vector<std::string> expanding_; // templates being expanded, outermost first, for cycles
    long long planned_ = 0;              // objects made so far
    std::string capFault_;               // the entry that passed kMaxObjects; reported at the end
};

// "a/b" from "a" and "b"; either may be empty.
std::string joinPath(const std::string& parent, const std::string& name);

} // namespace furrow
