#pragma once
// What a scene file becomes once its templates and generators are expanded: a plain tree of
// objects to build. Values stay in their JSON form and remember the file they were written in,
// so the builder can load them through the registry and name the right file in messages.

#include "engine/core/Math.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace furrow {

struct ObjectPlan;

// The ids one file (or one copy made from it) declares. A template instance gets a scope of its
// own, so "#id" inside a template always lands on that instance's objects.
struct IdScope {
    struct Entry {
        const ObjectPlan* object;
        std::string path; // where it was declared, for the duplicate message
    };
    std::string file;               // the file as messages name it
    const IdScope* outer = nullptr; // copies written inline by a generator also see their file's ids
    std::unordered_map<std::string, Entry> ids;

    const ObjectPlan* find(const std::string& id) const {
        for (const IdScope* s = this; s; s = s->outer) {
            if (auto it = s->ids.find(id); it != s->ids.end()) {
                return it->second.object;
            }
        }
        return nullptr;
    }
};

struct FieldPlan {
    std::string name;
    const nlohmann::json* value; // points into a document the prepared scene owns
    const IdScope* scope;        // where the value was written: its file and its ids
};

struct ComponentPlan {
    std::string type;
    std::vector<FieldPlan> fields;
    const IdScope* scope;
};

struct ObjectPlan {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position{};
    Vec3 rotation{}; // Euler degrees
    Vec3 scale = Vec3::one();
    std::vector<ComponentPlan> components;
    std::vector<std::unique_ptr<ObjectPlan>> children;
    const IdScope* scope = nullptr;

    // A descendant by "/"-separated names.
    ObjectPlan* findChild(std::string_view path) {
        ObjectPlan* at = this;
        while (at && !path.empty()) {
            auto slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            ObjectPlan* next = nullptr;
            for (auto& c : at->children) {
                if (c->name == part) {
                    next = c.get();
                    break;
                }
            }
            at = next;
        }
        return at;
    }
};

} // namespace furrow
