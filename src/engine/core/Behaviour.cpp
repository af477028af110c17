/*
 * Passes a behaviour's delayed calls and sequences on to the world's scheduler, naming the
 * behaviour as their owner so that they can be cancelled or queried through it. Nothing about them
 * is stored here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow {

void Behaviour::invoke(std::string_view operation, float seconds) {
    const OperationInfo* op = type().findOperation(operation);
    // A delayed call carries no argument, so an operation that needs one is logged and dropped
    // just like an unknown name.
    if (!op || op->arg != ArgKind::None) {
        world().log().line("invoke: " + type().name + " has no operation '" + std::string(operation) +
                           "' without argument");
        return;
    }
    World& w = world();
    // The scheduler gets a due time, not a delay: 2 seconds asked for at time 12.5 gives 14.5.
    w.scheduler().invoke(*this, *op, w.time().time() + static_cast<double>(seconds));
}

void Behaviour::cancelInvoke(std::string_view operation) {
    world().scheduler().cancel(*this, operation);
}
void Behaviour::cancelInvoke() {
    world().scheduler().cancel(*this, {});
}
bool Behaviour::isInvoking(std::string_view operation) const {
    return world().scheduler().isInvoking(*this, operation);
}

void Behaviour::startSequence(Sequence sequence) {
    if (!object().activeInHierarchy()) {
        return; // like a sequence ended by deactivation
    }
    world().scheduler().start(*this, std::move(sequence), world().time());
}

void Behaviour::stopAllSequences() {
    world().scheduler().stopSequences(*this);
}

} // namespace furrow
