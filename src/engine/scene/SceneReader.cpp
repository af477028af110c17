// Scene files and the objects in them.
//
//   scenes/NAME.json   { "settings": { ... }, "objects": [ entry, ... ] }
//   entry              an object, a template instance (TemplateOverride.cpp) or a generator
//                      (GridGenerator.cpp)
//   object             { "name": "Logic", "tag": "GameController", "active": true, "id": "logic",
//                        "transform": { "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z] },
//                        "components": [ { "type": "TypeName", "field": value, ... } ],
//                        "children": [ entry, ... ] }
//
// Only "name" is required: tag defaults to "Untagged", active to true, the transform to none.
// Rotation is Euler degrees; a vector may also be { "y": 4 }, keeping the other axes. "settings"
// goes as it is into Scene::settings(). A component's other keys are its registered fields (and
// "enabled"), loaded by SceneBuilder. An id is a plain name (no '/' or '#'), unique in its file.
// Any other key is a fault.
#include "engine/scene/SceneReader.h"

#include "engine/scene/ValueContext.h"

namespace furrow {

using nlohmann::json;

// Builds the path that faults show and that children hand on: an empty parent gives "Tractor", and
// "Tractor" with "Wheel" gives "Tractor/Wheel". An empty side adds no slash, so roots do not start
// with one.
std::string joinPath(const std::string& parent, const std::string& name) {
    if (parent.empty()) {
        return name;
    }
    return name.empty() ? parent : parent + "/" + name;
}

// The scope decides which file is blamed, so a fault inside a template names the template file,
// while the path still runs down from the object that holds the instance. With an empty path the
// middle part is left out: "file: message" instead of "file: Barn/Door: message".
void SceneReader::fault(const IdScope& scope, const std::string& path, const std::string& message) {
    out_.faults.push_back(scope.file + ": " + (path.empty() ? "" : path + ": ") + message);
}

// Counts before it compares, so object 100000 still passes and object 100001 is refused. On false
// the caller must make no object.
bool SceneReader::countObject(const IdScope& scope, const std::string& path) {
    if (++planned_ <= kMaxObjects) {
        return true;
    }
    // Only the first refusal is noted; later ones return false silently, so an oversized file
    // gives one message and not thousands.
    if (capFault_.empty()) {
        capFault_ = scope.file + ": " + path + ": passes the " + std::to_string(kMaxObjects) +
                    " objects a scene file may make (every copy of nested grids and templates counts)";
    }
    return false;
}

// Grids keep the faults of their first copy only, so the cap is reported once reading is over.
void SceneReader::reportCap() {
    if (!capFault_.empty()) {
        out_.faults.push_back(capFault_);
    }
}

// Plans, components and fields keep the address of their scope, so the scopes in out_ must stay
// where they are while others are added.
IdScope& SceneReader::newScope(std::string file, const IdScope* outer) {
    IdScope& s = out_.scopes.emplace_back();
    s.file = std::move(file);
    s.outer = outer;
    return s;
}

// Returns nothing: success is judged by the faults left in out_. A document with neither key is an
// empty scene and no fault.
void SceneReader::readScene(const json& doc, IdScope& scope) {
    if (!doc.is_object()) {
        fault(scope, "", "expected an object { \"settings\": {...}, \"objects\": [...] }");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "settings") {
            if (it->is_object()) {
                out_.settings = *it;
            } else {
                fault(scope, "", "settings: expected an object");
            }
        } else if (key == "objects") {
            if (!it->is_array()) {
                fault(scope, "", "objects: expected a list of objects");
                continue;
            }
            // An entry that cannot be read is left out of the roots and its siblings are still
            // read.
            for (const auto& entry : *it) {
                readEntry(entry, "", scope, out_.roots, 0);
            }
            reportCap();
        } else {
            fault(scope, "", "unknown key '" + key + "' (a scene file has \"settings\" and \"objects\")");
        }
    }
}

// Appends to a list because a generator may yield several objects. A null plan from readOne is
// simply skipped, since its reason has been recorded by then.
void SceneReader::readEntry(const json& j, const std::string& parentPath, IdScope& scope,
                            std::vector<std::unique_ptr<ObjectPlan>>& into, int depth) {
    if (!j.is_object()) {
        fault(scope, parentPath, std::string("expected an object, found ") + j.type_name());
        return;
    }
    // Tested first, so an entry that has both "generator" and "template" goes to the generator.
    if (j.contains("generator")) {
        readGenerator(j, parentPath, scope, into, depth);
    } else if (auto plan = readOne(j, parentPath, scope, depth)) {
        into.push_back(std::move(plan));
    }
}

std::unique_ptr<ObjectPlan> SceneReader::readOne(const json& j, const std::string& parentPath, IdScope& scope,
                                                 int depth) {
    // Depths 0 to 63 pass, which makes 64 levels. A template's root is read at the depth of its
    // instance, so nesting through templates counts as well and the recursion stays bounded.
    if (depth >= kMaxDepth) {
        fault(scope, parentPath, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!j.is_object()) {
        fault(scope, parentPath, std::string("expected an object, found ") + j.type_name());
        return nullptr;
    }
    // readEntry has already taken generators out; this catches callers that come straight here and
    // have room for one object only.
    if (j.contains("generator")) {
        fault(scope, parentPath, "a generator makes several objects; one object is needed here");
        return nullptr;
    }
    // An instance is not counted here. Its root comes back through expandTemplate and readOne to
    // readObject, so it counts once.
    if (j.contains("template")) {
        return readInstance(j, parentPath, scope, depth);
    }
    return readObject(j, parentPath, scope, depth);
}

// Gives nullptr only when the object cap is passed, and then the children are not read either.
// After any other fault the plan is returned with defaults in place of the bad values, so the rest
// of the object and its children are still checked.
std::unique_ptr<ObjectPlan> SceneReader::readObject(const json& j, const std::string& parentPath,
                                                    IdScope& scope, int depth) {
    // The name is looked up ahead of the plan only so that the cap message can say which object
    // was refused.
    auto given = j.find("name");
    if (!countObject(scope, joinPath(parentPath, given != j.end() && given->is_string()
                                                     ? given->get<std::string>()
                                                     : std::string("(unnamed)")))) {
        return nullptr;
    }
    auto plan = std::make_unique<ObjectPlan>();
    plan->scope = &scope;
    auto name = j.find("name");
    if (name == j.end()) {
        fault(scope, joinPath(parentPath, "(unnamed)"), "an object needs a \"name\"");
    } else if (!name->is_string()) {
        fault(scope, joinPath(parentPath, "(unnamed)"), "name: expected a string");
    } else {
        plan->name = name->get<std::string>();
    }
    // The name must be known before the loop: JSON objects are walked in key order, so "children"
    // comes before "name", and children and faults need this path.
    const std::string path = joinPath(parentPath, plan->name.empty() ? "(unnamed)" : plan->name);

    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = *it;
        if (key == "name") {
            continue;
        }
        if (key == "tag") {
            if (v.is_string()) {
                plan->tag = v.get<std::string>();
            } else {
                fault(scope, path, "tag: expected a string");
            }
        } else if (key == "active") {
            if (v.is_boolean()) {
                plan->active = v.get<bool>();
            } else {
                fault(scope, path, "active: expected true or false");
            }
        } else if (key == "id") {
            // The scope keeps the address of this plan. That holds later because the plan lives on
            // the heap and only its unique_ptr is moved into the parent's list.
            declareId(scope, v, *plan, path);
        } else if (key == "transform") {
            readTransform(*plan, v, path, scope);
        } else if (key == "components") {
            readComponents(*plan, v, path, scope);
        } else if (key == "children") {
            if (!v.is_array()) {
                fault(scope, path, "children: expected a list of objects");
                continue;
            }
            for (const auto& child : v) {
                readEntry(child, path, scope, plan->children, depth + 1);
            }
        } else if (key == "override") {
            fault(scope, path, "override: only a template instance { \"template\": ... } takes an override");
        } else {
            fault(scope, path, "unknown key '" + key + "'");
        }
    }
    return plan;
}

// Also used by applyOverride on a plan the template has already filled, so only the vectors given
// here may change.
void SceneReader::readTransform(ObjectPlan& plan, const json& j, const std::string& path,
                                const IdScope& scope) {
    if (!j.is_object()) {
        fault(scope, path, "transform: expected an object { \"position\", \"rotation\", \"scale\" }");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        Vec3* target = it.key() == "position"   ? &plan.position
                       : it.key() == "rotation" ? &plan.rotation
                       : it.key() == "scale"    ? &plan.scale
                                                : nullptr;
        if (!target) {
            fault(scope, path, "transform: unknown key '" + it.key() + "' (position, rotation, scale)");
            continue;
        }
        // A new context for each vector, otherwise the messages for "position" would be repeated
        // under "rotation".
        ValueContext ctx;
        FieldCodec<Vec3>::load(*target, *it, ctx);
        for (const auto& m : ctx.messages) {
            fault(scope, path, "transform." + it.key() + ": " + m);
        }
    }
}

// Type names are only stored here, not looked up. A bad entry is skipped, and the index in
// messages is the place in the JSON list: if entry 1 is malformed, entry 2 is still shown as
// components[2] although it becomes the second component of the plan.
void SceneReader::readComponents(ObjectPlan& plan, const json& j, const std::string& path,
                                 const IdScope& scope) {
    if (!j.is_array()) {
        fault(scope, path, "components: expected a list");
        return;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const json& c = j[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            fault(scope, path, where + ": expected an object { \"type\": \"TypeName\", ... }");
            continue;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            fault(scope, path, where + ": needs a \"type\" naming the component type");
            continue;
        }
        ComponentPlan& cs = plan.components.emplace_back();
        cs.type = type->get<std::string>();
        cs.scope = &scope;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type") {
                // Keeps a pointer to the value, not a copy, so the document must outlive the plan
                // unchanged. The scope is stored with each field because an override may later
                // replace a single field with one written in another file.
                cs.fields.push_back({it.key(), &*it, &scope});
            }
        }
    }
}

// True only if the id was newly recorded. On false the scope is unchanged and `declared` is not
// written; applyOverride relies on this to expose inner ids only under a prefix that is its own.
bool SceneReader::declareId(IdScope& scope, const json& id, const ObjectPlan& plan, const std::string& path,
                            std::string* declared) {
    if (!id.is_string()) {
        fault(scope, path, "id: expected a string");
        return false;
    }
    std::string name = id.get<std::string>();
    // exposeIds joins ids with '/', so a written id containing one could collide with an object
    // inside an instance.
    if (name.empty() || name.find_first_of("/#") != std::string::npos) {
        fault(scope, path, "id '" + name + "': an id is a plain name without '/' or '#'");
        return false;
    }
    // An existing entry is left alone: the first holder keeps the id, and its path is what the
    // message shows.
    auto [it, fresh] = scope.ids.try_emplace(name, IdScope::Entry{&plan, path});
    if (!fresh) {
        fault(scope, path, "duplicate id '" + name + "' (also on '" + it->second.path + "')");
        return false;
    }
    if (declared) {
        *declared = std::move(name);
    }
    return true;
}

// Copies the inner ids outward under the instance's id: "engine" with prefix "tractor1" becomes
// "tractor1/engine". Inner ids that are already qualified gain one more step, which is how nested
// instances chain. The template must be fully read first, as ids declared later would not be
// copied.
void SceneReader::exposeIds(IdScope& outer, const std::string& prefix, const IdScope& inner) {
    // Only reachable clash: the same prefix declared twice, which declareId has reported.
    for (const auto& [id, entry] : inner.ids) {
        std::string qualified = prefix;
        qualified += '/';
        qualified += id;
        outer.ids.try_emplace(std::move(qualified), entry);
    }
}

} // namespace furrow
