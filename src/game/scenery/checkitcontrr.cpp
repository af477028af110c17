/*
 * Moves the last pointer position into coordinates with the screen's centre as origin, tests it
 * against the element's rectangle and logs the answer. An object without a RectTransform logs
 * nothing.
 */
#include "game/scenery/checkitcontrr.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace furrowdale {

FURROW_TYPE(checkitcontrr) {}

bool checkitcontrr::IsPointInRT(furrow::Vec2 point, const furrow::RectTransform& rt) {
    // The rectangle is taken as centred on anchoredPosition, whatever the pivot; canvasRect gives
    // only the size.
    furrow::Vec2 p = rt.anchoredPosition;
    furrow::Vec2 size = rt.canvasRect().size();
    return p.x - size.x / 2 <= point.x && point.x <= p.x + size.x / 2 && p.y - size.y / 2 <= point.y &&
           point.y <= p.y + size.y / 2;
}

void checkitcontrr::update() {
    auto* rt = object().getComponent<furrow::RectTransform>();
    if (!rt) {
        return;
    }
    furrow::Vec2 screen = furrow::UiScreen::of(world()).size();
    // The halves are whole numbers: a screen 1081 wide gives 540.
    int halfW = static_cast<int>(screen.x) / 2, halfH = static_cast<int>(screen.y) / 2;
    furrow::Vec2 pointer = furrow::EventSystem::of(world()).lastPointerPosition();
    furrow::Vec2 point{pointer.x - static_cast<float>(halfW), pointer.y - static_cast<float>(halfH)};
    world().log().line(IsPointInRT(point, *rt) ? "True" : "False");
}

} // namespace furrowdale
