#pragma once
// Checked handles to scene objects and components. A handle reads as empty once its target is
// destroyed or its scene has ended, so game code never holds a dangling pointer across frames.

#include <memory>

namespace furrow {

class Trackable;

// Shared between a target and every handle to it; the target clears it when it dies.
struct Anchor {
    Trackable* target = nullptr;
};

// Base of everything a Ref can point at.
class Trackable {
  public:
    Trackable() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    // A copy is a different thing with its own identity.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { anchor_->target = nullptr; }

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  protected:
    // Called before teardown starts, so no handle sees a half-destroyed target.
    void releaseHandles() { anchor_->target = nullptr; }

  private:
    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? target->anchor() : nullptr) {}
    Ref(T& target) : anchor_(target.anchor()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { anchor_.reset(); }

  private:
    std::shared_ptr<Anchor> anchor_;
};

} // namespace furrow
