/*
 * Reaches the tutorial through the type registry instead of its class. find() resolves the
 * component once, and the other methods look up a field or operation by name on each call, so they
 * see its current values. A failed lookup ends the call quietly.
 */
#include "game/fieldwork/TutorialLink.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrowdale {

namespace {
constexpr std::string_view kTutorialType = "Tutorial";
}

TutorialLink TutorialLink::find(furrow::World& world) {
    const furrow::TypeInfo* type = furrow::TypeRegistry::instance().find(kTutorialType);
    if (!type) {
        return {};
    }
    furrow::Component* found = nullptr;
    world.activeScene().findFirst([&](const furrow::Object& o) {
        // Overwritten for each object visited, so it ends up null when nothing matches; inactive
        // objects never match.
        found = o.activeInHierarchy() ? o.getComponent(*type) : nullptr;
        return found != nullptr;
    });
    return TutorialLink(found);
}

bool TutorialLink::running() const {
    return flag("IsItTutorial");
}

bool TutorialLink::flag(std::string_view name) const {
    if (!tutorial_) {
        return false;
    }
    const furrow::FieldInfo* field = tutorial_->type().findField(name);
    if (!field) {
        return false;
    }
    const auto value = field->save(*tutorial_);
    // A field of another type reads as false instead of being converted.
    return value.is_boolean() && value.get<bool>();
}

void TutorialLink::call(std::string_view operation) const {
    if (!tutorial_) {
        return;
    }
    const furrow::OperationInfo* op = tutorial_->type().findOperation(operation);
    // An operation that expects an argument is skipped, since none could be supplied.
    if (op && op->arg == furrow::ArgKind::None) {
        op->call(*tutorial_, {});
    }
}

void TutorialLink::setShown(std::string_view field, bool shown) const {
    if (!tutorial_) {
        return;
    }
    const furrow::FieldInfo* info = tutorial_->type().findField(field);
    if (!info || !info->target) {
        return;
    }
    furrow::Trackable* target = info->target(*tutorial_);
    // The field may refer to an object or to a component; for a component, its owning object is
    // switched.
    if (auto* o = dynamic_cast<furrow::Object*>(target)) {
        o->setActive(shown);
    } else if (auto* c = dynamic_cast<furrow::Component*>(target)) {
        c->object().setActive(shown);
    }
}

} // namespace furrowdale
