#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

#include <string_view>

namespace furrow {

class Collider;
struct Collision;

// What a pointer drag hands to a behaviour.
struct PointerEvent {
    Vec2 position; // in screen pixels, origin bottom left
    Vec2 delta;    // since the last event
    int pointerId = 0;
};

// Base of the game's classes. Overrides what it needs; disabled behaviours and behaviours on
// inactive objects get no per-frame, physics or contact callbacks.
class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onDragging(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}

    bool started() const { return started_; }

    // Runs a registered no-argument operation of this behaviour after `seconds` of scaled time.
    // Dropped if the object is destroyed first.
    void invoke(std::string_view operation, float seconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    // Runs a timed sequence up to its first wait; it then resumes from the world loop and ends
    // when this object is deactivated or destroyed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

  private:
    friend class Lifecycle;
    friend class World;
    static constexpr std::size_t kNotLive = static_cast<std::size_t>(-1);
    bool started_ = false;
    std::size_t liveIndex_ = kNotLive; // slot in the World's list of live behaviours
};

} // namespace furrow
