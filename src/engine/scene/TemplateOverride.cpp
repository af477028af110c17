// Template instances: { "template": "tractor", "override": { ... } }.
//
// The template's tree is read afresh for every instance, in an id scope of its own: "#id" inside
// the template lands on this instance's objects, and two instances never clash. The file that
// writes the instance reaches into it through the id the override gives the instance:
// "#tractor1" is the instance root and "#tractor1/engine" the object with id "engine" inside it
// (nested instances chain: "#tractor1/plough/blade"). Ids written in an override belong to the
// file that wrote the override, as do the references in its values.
//
// Override values merge over the template's: name, tag and active replace; each given transform
// vector (or single axis, { "y": 90 }) replaces; "components" { "Type": { field: value } } sets
// fields of the first component of that type; "children" { "Body/Wheel": { ...same shape... } }
// does the same for a descendant by path of names.
//
// "keepComponents": ["MeshRenderer", ...] beside "override" makes a copy that keeps only
// components of those types, throughout its tree: a vehicle on a showroom stand is the very
// model the levels drive, with its looks and none of its physics or behaviours.
#include "engine/scene/SceneReader.h"

#include <algorithm>
#include <filesystem>

namespace furrow {

using nlohmann::json;

std::unique_ptr<ObjectPlan> SceneReader::readInstance(const json& j, const std::string& parentPath,
                                                      IdScope& scope, int depth) {
    const json& name = j["template"];
    if (!name.is_string()) {
        fault(scope, parentPath, "template: expected a template name");
        return nullptr;
    }
    const json* ov = nullptr;
    const json* keep = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "override") {
            ov = &*it;
        } else if (it.key() == "keepComponents") {
            keep = &*it;
        } else if (it.key() != "template") {
            fault(scope, parentPath,
                  "template '" + name.get<std::string>() + "': unknown key '" + it.key() +
                      "' (an instance sets name, id, transform and fields inside \"override\")");
        }
    }
    std::vector<std::string> kept;
    if (keep) {
        bool names = keep->is_array();
        for (const auto& k : names ? *keep : json::array()) {
            names = names && k.is_string();
        }
        if (names) {
            kept = keep->get<std::vector<std::string>>();
        } else {
            fault(scope, parentPath,
                  "template '" + name.get<std::string>() +
                      "': keepComponents: expected a list of type names");
            keep = nullptr;
        }
    }
    IdScope* inner = nullptr;
    auto plan = expandTemplate(name.get<std::string>(), parentPath, scope, inner, depth);
    if (plan && ov) {
        std::string shownName = plan->name;
        if (ov->is_object() && ov->contains("name") && (*ov)["name"].is_string()) {
            shownName = (*ov)["name"].get<std::string>();
        }
        applyOverride(*plan, *ov, joinPath(parentPath, shownName), scope, inner, depth);
    }
    if (plan && keep) {
        keepOnly(*plan, kept);
    }
    return plan;
}

void SceneReader::keepOnly(ObjectPlan& plan, const std::vector<std::string>& types) {
    std::erase_if(plan.components, [&](const ComponentPlan& c) {
        return std::find(types.begin(), types.end(), c.type) == types.end();
    });
    for (auto& child : plan.children) {
        keepOnly(*child, types);
    }
}

std::unique_ptr<ObjectPlan> SceneReader::expandTemplate(const std::string& name,
                                                        const std::string& parentPath, const IdScope& from,
                                                        IdScope*& inner, int depth) {
    if (!ContentFiles::isTemplateName(name)) {
        fault(from, parentPath, "template name '" + name + "' is not a plain name");
        return nullptr;
    }
    if (auto at = std::find(expanding_.begin(), expanding_.end(), name); at != expanding_.end()) {
        std::string chain;
        for (; at != expanding_.end(); ++at) {
            chain += *at + " -> ";
        }
        fault(from, parentPath, "template cycle: " + chain + name);
        return nullptr;
    }
    const TemplateFile& file = templateFile(name);
    if (file.missing) {
        fault(from, parentPath, "unknown template '" + name + "' (no file " + file.shown + ")");
        return nullptr;
    }
    if (!file.doc) {
        return nullptr; // malformed; reported once for the template file itself
    }
    IdScope& scope = newScope(file.shown, nullptr);
    if (!file.doc->is_object() || file.doc->contains("generator")) {
        fault(scope, "", "a template file holds one object");
        return nullptr;
    }
    expanding_.push_back(name);
    auto plan = readOne(*file.doc, parentPath, scope, depth);
    expanding_.pop_back();
    inner = &scope;
    return plan;
}

const SceneReader::TemplateFile& SceneReader::templateFile(const std::string& name) {
    auto [it, fresh] = templates_.try_emplace(name);
    if (!fresh) {
        return it->second;
    }
    const auto path = ContentFiles::templatePath(name);
    it->second.shown = files_.shown(path);
    if (!files_.exists(path)) {
        it->second.missing = true;
        return it->second;
    }
    if (auto doc = files_.readJson(path, out_.faults)) {
        it->second.doc = &out_.documents.emplace_back(std::move(*doc));
    }
    return it->second;
}

void SceneReader::applyOverride(ObjectPlan& target, const json& ov, const std::string& path, IdScope& writer,
                                const IdScope* inner, int depth) {
    if (!ov.is_object()) {
        fault(writer, path, "override: expected an object");
        return;
    }
    if (depth >= kMaxDepth) {
        fault(writer, path, "override nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    for (auto it = ov.begin(); it != ov.end(); ++it) {
        const std::string& key = it.key();
        const json& v = *it;
        if (key == "name") {
            if (v.is_string()) {
                target.name = v.get<std::string>();
            } else {
                fault(writer, path, "override.name: expected a string");
            }
        } else if (key == "tag") {
            if (v.is_string()) {
                target.tag = v.get<std::string>();
            } else {
                fault(writer, path, "override.tag: expected a string");
            }
        } else if (key == "active") {
            if (v.is_boolean()) {
                target.active = v.get<bool>();
            } else {
                fault(writer, path, "override.active: expected true or false");
            }
        } else if (key == "id") {
            std::string id;
            if (declareId(writer, v, target, path, &id) && inner) {
                exposeIds(writer, id, *inner);
            }
        } else if (key == "transform") {
            readTransform(target, v, path, writer);
        } else if (key == "components") {
            if (!v.is_object()) {
                fault(writer, path, "override.components: expected { \"TypeName\": { field: value } }");
                continue;
            }
            for (auto c = v.begin(); c != v.end(); ++c) {
                auto comp = std::find_if(target.components.begin(), target.components.end(),
                                         [&](const ComponentPlan& s) { return s.type == c.key(); });
                if (comp == target.components.end()) {
                    fault(writer, path, "override.components: the template gives this object no " + c.key());
                    continue;
                }
                if (!c->is_object()) {
                    fault(writer, path, "override.components." + c.key() + ": expected { field: value }");
                    continue;
                }
                for (auto f = c->begin(); f != c->end(); ++f) {
                    if (f.key() == "type") {
                        fault(writer, path,
                              "override.components." + c.key() + ": the type cannot be overridden");
                        continue;
                    }
                    auto field = std::find_if(comp->fields.begin(), comp->fields.end(),
                                              [&](const FieldPlan& s) { return s.name == f.key(); });
                    if (field == comp->fields.end()) {
                        comp->fields.push_back({f.key(), &*f, &writer});
                    } else {
                        *field = {f.key(), &*f, &writer};
                    }
                }
            }
        } else if (key == "children") {
            if (!v.is_object()) {
                fault(writer, path, "override.children: expected { \"Child/Path\": { ... } }");
                continue;
            }
            for (auto c = v.begin(); c != v.end(); ++c) {
                ObjectPlan* child = c.key().empty() ? nullptr : target.findChild(c.key());
                if (!child) {
                    fault(writer, path, "override.children: no child '" + c.key() + "'");
                    continue;
                }
                applyOverride(*child, *c, joinPath(path, c.key()), writer, nullptr, depth + 1);
            }
        } else {
            fault(writer, path, "override: unknown key '" + key + "'");
        }
    }
}

} // namespace furrow

namespace furrow {

bool SceneReader::readTemplateAlone(const std::string& name) {
    out_.name = name;
    out_.standaloneTemplate = true;
    if (!ContentFiles::isTemplateName(name)) {
        out_.faults.push_back("template name '" + name + "' is not a plain name");
        return false;
    }
    const TemplateFile& file = templateFile(name);
    out_.file = file.shown;
    if (file.missing) {
        out_.faults.push_back(out_.file + ": missing file");
        return false;
    }
    if (!file.doc) {
        return false;
    }
    IdScope& writer = newScope(out_.file, nullptr);
    IdScope* inner = nullptr;
    if (auto plan = expandTemplate(name, "", writer, inner, 0)) {
        out_.roots.push_back(std::move(plan));
    }
    reportCap();
    return true;
}

} // namespace furrow
