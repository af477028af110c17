/*
 * Turns three names into a call: it finds the carrier on the vehicle, follows its link field to
 * the implement and runs the operation there, returning false at the first step that fails.
 */
#include "game/play/ImplementRoute.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace furrowdale {

bool callImplement(const ImplementRoute& route, furrow::Object* vehicle, std::string_view operation) {
    if (!vehicle) {
        return false;
    }
    const furrow::TypeInfo* carrierType = furrow::TypeRegistry::instance().find(route.carrierType);
    furrow::Component* carrier = carrierType ? vehicle->getComponent(*carrierType) : nullptr;
    if (!carrier) {
        return false;
    }
    const furrow::FieldInfo* link = carrier->type().findField(route.linkField);
    auto* implement =
        link && link->target ? dynamic_cast<furrow::Component*>(link->target(*carrier)) : nullptr;
    if (!implement) {
        return false;
    }
    const furrow::OperationInfo* op = implement->type().findOperation(operation);
    // An operation that expects an argument is refused, since the call below passes none.
    if (!op || op->arg != furrow::ArgKind::None) {
        return false;
    }
    op->call(*implement, {});
    return true;
}

} // namespace furrowdale
