#pragma once

#include <utility>

namespace furrow {

// Runtime state of a component that a copy must not inherit: a copied animator, particle system
// or trail starts fresh instead of sharing bindings and particles with the original. The
// component's settings stay plain members and copy as usual.
template <class T>
class ResetOnCopy {
  public:
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) : value_() {}
    ResetOnCopy& operator=(const ResetOnCopy&) {
        value_ = T();
        return *this;
    }

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

  private:
    T value_{};
};

} // namespace furrow
