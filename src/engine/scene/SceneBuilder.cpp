// Field values go through the registry: TypeInfo::findField, then FieldInfo::load with the
// Context below. References ("#id", a "/"-separated path from the scene root, or null for none)
// wait until every object of the file exists. "#id" looks in the id scope of the file that wrote
// the value (see TemplateOverride.cpp for instances); a path is looked up in the scene the objects
// are built into, so a template placed in a scene can point at that scene's objects.
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cctype>

namespace furrow {

using nlohmann::json;

class SceneBuilder::Context final : public FieldContext {
  public:
    Context(SceneBuilder& builder, const Location& where) : builder_(builder), where_(where) {}

    void error(const std::string& message) override { builder_.fault(where_, message); }
    void resolveObject(const json& ref, std::function<std::string(Object*)> assign) override {
        builder_.deferred_.push_back({ref, std::move(assign), where_, ""});
    }
    void resolveEntry(const json& ref, std::function<std::string(Object*)> assign,
                      const std::string& entry) override {
        builder_.deferred_.push_back({ref, std::move(assign), where_, entry});
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return builder_.scene_.world().assets().has(kind, name);
    }

  private:
    SceneBuilder& builder_;
    const Location& where_;
};

std::vector<Object*> SceneBuilder::build(const PreparedSceneFile& prepared) {
    // Structural faults from reading count as faults of this build.
    faults_.insert(faults_.end(), prepared.faults.begin(), prepared.faults.end());
    faultCount_ += prepared.faults.size();
    std::vector<Object*> roots;
    roots.reserve(prepared.roots.size());
    for (const auto& root : prepared.roots) {
        roots.push_back(&create(*root, options_.parent));
    }
    for (const auto& d : deferred_) {
        resolve(d);
    }
    deferred_.clear();
    if (options_.checkData && !prepared.scopes.empty()) {
        topScope_ = &prepared.scopes.front();
        for (auto [c, plan] : toCheck_) {
            checkData(*c, *plan);
        }
    }
    toCheck_.clear();
    if (!faulty()) {
        for (auto [object, active] : toWake_) {
            object->setActive(active);
        }
    }
    toWake_.clear();
    return roots;
}

Object& SceneBuilder::create(const ObjectPlan& plan, Object* parent) {
    Object& o = scene_.createObject(plan.name, parent);
    if (o.activeInHierarchy()) {
        // Only a root of a runtime copy can be live here (it has no components yet): it waits,
        // and its subtree with it, until every field and reference is in.
        o.setActive(false);
        toWake_.emplace_back(&o, plan.active);
    } else {
        o.setActive(plan.active);
    }
    o.setTag(plan.tag);
    Transform& t = o.transform();
    t.setLocalPosition(plan.position);
    t.setLocalRotation(Quat::euler(plan.rotation));
    t.setLocalScale(plan.scale);
    built_[&plan] = &o;
    for (const auto& c : plan.components) {
        addComponent(o, c);
    }
    for (const auto& child : plan.children) {
        create(*child, &o);
    }
    return o;
}

void SceneBuilder::addComponent(Object& object, const ComponentPlan& plan) {
    const Location at{plan.scope, object.path(), ""};
    const TypeInfo* type = TypeRegistry::instance().find(plan.type);
    if (!type) {
        fault(at, "unknown component type '" + plan.type + "'");
        return;
    }
    if (!type->create) {
        fault(at, "'" + plan.type + "' is an abstract type and cannot be added");
        return;
    }
    Component* c = object.addComponent(*type);
    if (type->check) {
        toCheck_.emplace_back(c, &plan);
    }
    for (const auto& field : plan.fields) {
        const Location where{field.scope, at.objectPath, plan.type + "." + field.name};
        const FieldInfo* info = type->findField(field.name);
        if (!info && field.name == "enabled") {
            // Every component has the switch; types need not register it.
            if (field.value->is_boolean()) {
                c->setEnabled(field.value->get<bool>());
            } else {
                fault(where, "expected true or false");
            }
            continue;
        }
        if (!info) {
            std::string known;
            type->forEachField([&](const FieldInfo& f) { known += (known.empty() ? "" : ", ") + f.name; });
            fault(where,
                  "unknown field (" + plan.type + " has " + (known.empty() ? "no fields" : known) + ")");
            continue;
        }
        Context ctx(*this, where);
        try {
            info->load(*c, *field.value, ctx);
        } catch (const json::exception& e) {
            fault(where, std::string("expected ") + info->valueType + " (" + e.what() + ")");
        }
    }
}

void SceneBuilder::resolve(const Deferred& d) {
    auto fault = [&](const Location& where, const std::string& message) {
        this->fault(where, d.entry + message);
    };
    Object* target = nullptr;
    if (d.ref.is_string()) {
        const std::string& s = d.ref.get_ref<const std::string&>();
        if (s.empty()) {
            fault(d.where, "empty reference (null means none)");
            return;
        }
        if (s[0] == '#') {
            const ObjectPlan* plan = d.where.scope->find(s.substr(1));
            auto it = plan ? built_.find(plan) : built_.end();
            if (it == built_.end()) {
                fault(d.where, "no object with id '" + s + "'");
                return;
            }
            target = it->second;
        } else {
            target = scene_.findPath(s);
            if (!target) {
                if (options_.checkOutsidePaths) {
                    fault(d.where, "no object at path '" + s + "'");
                }
                return;
            }
        }
    } else if (!d.ref.is_null()) {
        fault(d.where, "expected a reference: \"#id\", a path from the scene root, or null");
        return;
    }
    std::string why = d.assign(target);
    if (!why.empty()) {
        fault(d.where, why);
    }
}

void SceneBuilder::checkData(Component& c, const ComponentPlan& plan) {
    // A fault names the file being built, so a scene that leaves a template's value as it is
    // gets the message; where the value came from another file, that file is named too.
    struct Faults final : DataFaults {
        SceneBuilder& builder;
        Component& component;
        const ComponentPlan& plan;
        Faults(SceneBuilder& b, Component& c, const ComponentPlan& p) : builder(b), component(c), plan(p) {}
        void fault(std::string_view field, const std::string& message) override {
            const IdScope* writer = plan.scope;
            for (const auto& f : plan.fields) {
                if (f.name == field) {
                    writer = f.scope;
                }
            }
            std::string text = message;
            if (writer->file != builder.topScope_->file) {
                text += " (as set in " + writer->file + ")";
            }
            builder.fault(
                {builder.topScope_, component.object().path(), plan.type + "." + std::string(field)}, text);
        }
    } faults(*this, c, plan);
    c.type().check(c, faults);
}

void SceneBuilder::fault(const Location& where, const std::string& message) {
    ++faultCount_;
    // List entries prefix their messages with "[i] "; the index reads better on the field.
    std::string label = where.label;
    std::string_view rest = message;
    while (rest.size() > 3 && rest[0] == '[') {
        auto close = rest.find("] ");
        if (close == std::string_view::npos || close < 2) {
            break;
        }
        bool digits = true;
        for (std::size_t i = 1; i < close; ++i) {
            digits = digits && std::isdigit(static_cast<unsigned char>(rest[i]));
        }
        if (!digits) {
            break;
        }
        label += rest.substr(0, close + 1);
        rest.remove_prefix(close + 2);
    }
    std::string line = where.scope->file + ": " + where.objectPath + ": ";
    if (!label.empty()) {
        line += label + ": ";
    }
    line += rest;
    faults_.push_back(std::move(line));
}

} // namespace furrow
