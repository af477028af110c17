/*
 * Turns pointer presses, moves and releases into calls on controls and drag behaviours. A press is
 * offered to the overlays first, then hit-tested against the draw list; what it landed on is kept
 * under the pointer's id until release, so later moves go there wherever the pointer is. The calls
 * made on the way can end objects, so controls and targets are held as Ref handles and checked
 * again before the next step.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace furrow {

namespace {

// Does not look at interactable: a non-interactable control is returned too and hides any control
// higher up.
Selectable* controlAbove(const Object& start) {
    for (const Object* o = &start; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

} // namespace

EventSystem& EventSystem::of(World& world) {
    if (auto* events = world.find<EventSystem>()) {
        return *events;
    }
    return world.install<EventSystem>(world);
}

Object* EventSystem::selectedObject() const {
    Selectable* s = selected_.get();
    return s ? &s->object() : nullptr;
}

UiHit EventSystem::raycast(Vec2 position) const {
    std::vector<UiDrawItem> items = collectUiDrawList(world_);
    // Walked backwards because later items are drawn on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->graphic->raycastTarget && it->screenRect.contains(position)) {
            return {it->graphic, controlAbove(it->graphic->object())};
        }
    }
    return {};
}

void EventSystem::removeOverlay(PointerOverlay& overlay) {
    std::erase(overlays_, &overlay);
    // Pointers this overlay had taken are forgotten too, so their release finds no entry and never
    // calls a removed overlay.
    std::erase_if(captured_, [&](const auto& c) { return c.second == &overlay; });
}

void EventSystem::pointerDown(int pointerId, Vec2 position) {
    lastPosition_ = position;
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        // Releases at the old pointer position, not the new one, so the implied click depends on
        // where that press last was.
        pointerUp(pointerId, it->second.last);
    }
    if (captured_.count(pointerId)) {
        pointerUp(pointerId, position);
    }
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if ((*it)->overlayPointerDown(pointerId, position)) {
            captured_[pointerId] = *it;
            return;
        }
    }
    UiHit hit = raycast(position);
    Selectable* control = hit.control && hit.control->interactable ? hit.control : nullptr;
    Pointer& p = pointers_[pointerId];
    p.control = control;
    // Over a non-interactable control the graphic's own object still receives the drags.
    p.target = control ? &control->object() : hit.graphic ? &hit.graphic->object() : nullptr;
    p.last = position;
    // Selected first, so the control's own bindings already see it.
    selected_ = control;
    if (control) {
        press(*control, {position, {}, pointerId});
    }
}

void EventSystem::pointerMove(int pointerId, Vec2 position) {
    lastPosition_ = position;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second.last == position) {
        return;
    }
    Pointer& p = it->second;
    PointerEvent e{position, position - p.last, pointerId};
    p.last = position;
    p.dragging = true;
    // Copied out of the map entry, which is gone if code run by pointerDragged releases this
    // pointer.
    Ref<Selectable> control = p.control;
    Ref<Object> target = p.target;
    if (Selectable* c = control.get(); c && c->isInteractable()) {
        c->pointerDragged(e);
    }
    if (Object* t = target.get()) {
        sendDrag(*t, e, false);
    }
}

void EventSystem::pointerUp(int pointerId, Vec2 position) {
    lastPosition_ = position;
    if (auto c = captured_.find(pointerId); c != captured_.end()) {
        PointerOverlay* overlay = c->second;
        // Erased before the call, so the pointer already counts as up while the overlay handles
        // it.
        captured_.erase(c);
        overlay->overlayPointerUp(pointerId, position);
        return;
    }
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) {
        return;
    }
    // Taken out of the map before any callback, so a binding that presses this id again starts a
    // new entry.
    Pointer p = std::move(it->second);
    pointers_.erase(it);
    PointerEvent e{position, position - p.last, pointerId};
    if (Selectable* c = p.control.get(); c && c->isInteractable() && c->pressCount_ > 0) {
        release(*c, e);
        // The release bindings may have ended the control; the handle tells.
        c = p.control.get();
        // Hit-tested afresh after the release, since its bindings may have moved or covered the
        // control.
        if (c && c->isInteractable() && raycast(position).control == c) {
            c->clicked();
        }
    }
    // A press that moved but ended over its control gets both the click and onEndDrag, in that
    // order.
    if (Object* t = p.target.get(); t && p.dragging) {
        sendDrag(*t, e, true);
    }
}

bool EventSystem::click(Object& object) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    Selectable* control = nullptr;
    for (const auto& c : object.components()) {
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
            control = s;
            break;
        }
    }
    if (!control || !control->interactable) {
        return false;
    }
    Ref<Selectable> keep = control;
    PointerEvent e{screenRectOf(object).center(), {}, -1};
    selected_ = control;
    press(*control, e);
    // Each step may end the control or make it non-interactable; the handle tells.
    if (keep && keep->isInteractable()) {
        release(*keep, e);
    }
    if (keep && keep->isInteractable()) {
        keep->clicked();
    }
    // True even when the press ended the control and the click was skipped.
    return true;
}

void EventSystem::press(Selectable& control, const PointerEvent& e) {
    ++control.pressCount_;
    control.pointerPressed(e);
}

void EventSystem::release(Selectable& control, const PointerEvent& e) {
    // Held at zero because click() releases without checking the count first.
    control.pressCount_ = std::max(0, control.pressCount_ - 1);
    control.pointerReleased(e);
}

void EventSystem::sendDrag(Object& target, const PointerEvent& e, bool end) {
    // Gathered as handles before any call, since a callback may add or remove components while the
    // list is being walked.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : target.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            receivers.emplace_back(b);
        }
    }
    for (const auto& ref : receivers) {
        Behaviour* b = ref.get();
        if (!b || !b->isActiveAndEnabled()) {
            continue;
        }
        if (end) {
            b->onEndDrag(e);
        } else {
            b->onDragging(e);
        }
    }
}

} // namespace furrow
