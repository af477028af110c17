#pragma once

#include "engine/core/Math.h"

namespace furrow {

class World;

// The screen the interface is shown on, in pixels. The renderer (or a test) sets the size; every
// canvas is scaled from the 1280×720 reference to it.
//
// Scale rule: a canvas unit is `min(width / 1280, height / 720)` pixels, so the whole reference
// area always fits on screen and the longer side gains room. At 1920×1080 the canvas is
// 1280×720 units at 1.5 px each; on a 2340×1080 phone it is 1560×720 units, and controls anchored
// to the edges move out with them.
class UiScreen {
  public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    // The world's screen, installed on first use at the reference size.
    static UiScreen& of(World& world);

    Vec2 size() const { return size_; }
    // Sizes below one pixel are raised to one, so the scale never reaches zero.
    void setSize(Vec2 pixels);

    // Pixels per canvas unit.
    float scale() const;
    // The screen in canvas units.
    Vec2 canvasSize() const { return size_ * (1.0f / scale()); }

  private:
    Vec2 size_ = kReferenceSize;
};

} // namespace furrow
