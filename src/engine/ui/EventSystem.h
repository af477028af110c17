#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <map>
#include <vector>

namespace furrow {

class Graphic;
class Object;
class World;

// What a pointer at one screen position lands on.
struct UiHit {
    Graphic* graphic = nullptr;    // the topmost raycast-target graphic there, if any
    Selectable* control = nullptr; // the nearest enabled control on its object or above it
};

// Something drawn over every canvas that sees the pointer first (the ad networks' overlays on
// the desktop). A press it takes never reaches the canvases; that pointer's release goes to it.
class PointerOverlay {
  public:
    virtual ~PointerOverlay() = default;
    virtual bool overlayPointerDown(int pointerId, Vec2 position) = 0;
    virtual void overlayPointerUp(int /*pointerId*/, Vec2 /*position*/) {}
};

// Pointer input for the interface and the currently selected control.
//
// A press lands on the topmost raycast-target graphic (see UiDrawList for the order; inactive
// objects, disabled graphics and graphics with raycastTarget off let it through) and goes to the
// nearest enabled control on that graphic's object or its parents. A control that is not
// interactable still catches the press, as it covers what is below it, but nothing happens. The
// press selects the control (or clears the selection when it hit no interactable control) before
// any of the control's bindings run. Releasing over the same control clicks it.
//
// While a pointer is down and moves, the behaviours on the pressed object (the control's object,
// or the graphic's when there is no control) get onDragging; on release after a drag they get
// onEndDrag. Pointers are independent by id: the mouse is 0, each touch has its own.
class EventSystem {
  public:
    explicit EventSystem(World& world) : world_(world) {}
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The world's event system, installed on first use.
    static EventSystem& of(World& world);

    Selectable* selected() const { return selected_.get(); }
    Object* selectedObject() const;
    void setSelected(Selectable* control) { selected_ = control; }

    // Positions in screen pixels, origin bottom left. A second down for a pointer that is already
    // down releases it first; a move or up for a pointer that is not down is ignored.
    void pointerDown(int pointerId, Vec2 position);
    void pointerMove(int pointerId, Vec2 position);
    void pointerUp(int pointerId, Vec2 position);
    bool isPointerDown(int pointerId) const {
        return pointers_.count(pointerId) > 0 || captured_.count(pointerId) > 0;
    }

    // Overlays added later are above earlier ones. An overlay must be removed before it goes.
    void addOverlay(PointerOverlay& overlay) { overlays_.push_back(&overlay); }
    void removeOverlay(PointerOverlay& overlay);

    UiHit raycast(Vec2 position) const;
    // Where any pointer last was (pressed, moved or let go), in screen pixels.
    Vec2 lastPointerPosition() const { return lastPosition_; }

    // For the automation driver: a tap at the centre of the control on `object`, without hit
    // testing (it selects, presses, releases and clicks). Runs only when the object is active in
    // the hierarchy and its control is enabled and interactable; returns whether it ran.
    bool click(Object& object);

  private:
    struct Pointer {
        Ref<Selectable> control;
        Ref<Object> target; // receives drags
        Vec2 last;
        bool dragging = false;
    };

    void press(Selectable& control, const PointerEvent& e);
    void release(Selectable& control, const PointerEvent& e);
    void sendDrag(Object& target, const PointerEvent& e, bool end);

    World& world_;
    Ref<Selectable> selected_;
    std::map<int, Pointer> pointers_;
    std::vector<PointerOverlay*> overlays_;
    std::map<int, PointerOverlay*> captured_;
    Vec2 lastPosition_{};
};

} // namespace furrow
