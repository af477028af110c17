#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace furrow {

// An axis-aligned rectangle, y up. In canvas units or in screen pixels depending on who asks.
struct UiRect {
    Vec2 min, max;

    constexpr Vec2 size() const { return max - min; }
    constexpr Vec2 center() const { return (min + max) * 0.5f; }
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    // Edges count as inside, so two touching controls never leave a gap between them.
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Min and max in order, whatever a negative size or scale did to them.
    constexpr UiRect normalized() const {
        return {{std::min(min.x, max.x), std::min(min.y, max.y)},
                {std::max(min.x, max.x), std::max(min.y, max.y)}};
    }
    constexpr UiRect scaled(float s) const { return {min * s, max * s}; }
    constexpr bool operator==(const UiRect&) const = default;
};

// Component-wise product.
constexpr Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace furrow
