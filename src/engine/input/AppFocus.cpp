/*
 * Keeps the focus state and passes each change on to the subscribers, in order.
 */
#include "engine/input/AppFocus.h"

#include "engine/core/World.h"

namespace furrow {

AppFocus& AppFocus::of(World& world) {
    if (auto* focus = world.find<AppFocus>()) {
        return *focus;
    }
    return world.install<AppFocus>();
}

void AppFocus::setFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    // Stored before anyone is told, so a listener that asks focused() gets the new state.
    focused_ = focused;
    // A copy: a listener may subscribe or unsubscribe while it is told.
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener(focused);
    }
}

int AppFocus::subscribe(Listener listener) {
    // Ids only count up, so unsubscribing an old one cannot remove a later listener.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AppFocus::unsubscribe(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

} // namespace furrow
