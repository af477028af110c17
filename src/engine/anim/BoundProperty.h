#pragma once

namespace furrow {

inline constexpr int kMaxPropertyWidth = 4;

// One numeric property of one object, bound once and then read and written as a few floats
// (1 for a number, 3 for a position or Euler angles, 4 for a colour). Clips drive these.
class BoundProperty {
  public:
    virtual ~BoundProperty() = default;
    virtual int width() const = 0;
    // Both return false once what the property lives on is gone.
    virtual bool read(float* out) const = 0;
    virtual bool write(const float* in) = 0;
};

} // namespace furrow
