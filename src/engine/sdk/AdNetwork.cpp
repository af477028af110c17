/*
 * Maps ad sizes and positions to fixed words and sizes to points; a size other than
 * MediumRectangle is treated as a banner in both places.
 */
#include "engine/sdk/AdNetwork.h"

namespace furrow {

const char* adSizeName(AdSize size) {
    return size == AdSize::MediumRectangle ? "medium rectangle" : "banner";
}

const char* adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top-left";
    case AdPosition::TopRight:
        return "top-right";
    case AdPosition::BottomLeft:
        return "bottom-left";
    case AdPosition::BottomRight:
        return "bottom-right";
    case AdPosition::Center:
        // Center leaves the switch and shares the final return, which also catches values outside
        // the enum.
        break;
    }
    return "center";
}

Vec2 adSizePoints(AdSize size) {
    return size == AdSize::MediumRectangle ? Vec2{300, 250} : Vec2{320, 50};
}

} // namespace furrow
