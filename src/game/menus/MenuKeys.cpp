#include "game/menus/MenuKeys.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"

namespace furrowdale {

FURROW_TYPE(MenuKeys) {
    t.field("previous", &MenuKeys::previous);
    t.field("next", &MenuKeys::next);
    t.field("submit", &MenuKeys::submit);
    t.field("cancel", &MenuKeys::cancel);
}

furrow::Button* MenuKeys::reachable(const std::vector<furrow::Ref<furrow::Button>>& buttons) const {
    auto& events = furrow::EventSystem::of(world());
    for (const auto& b : buttons) {
        if (!b || !b->isInteractable()) {
            continue;
        }
        const furrow::UiHit hit = events.raycast(furrow::screenRectOf(b->object()).center());
        if (hit.control == b.get()) {
            return b.get();
        }
    }
    return nullptr;
}

void MenuKeys::update() {
    auto* input = furrow::InputState::find(world());
    if (!input) {
        return;
    }
    const std::pair<const char*, const std::vector<furrow::Ref<furrow::Button>>*> keys[] = {
        {"left", &previous}, {"right", &next}, {"submit", &submit}, {"cancel", &cancel}};
    for (const auto& [name, buttons] : keys) {
        // A phone's back key and the gamepad's Start arrive as "pause": they go back too.
        const bool back = buttons == &cancel && input->pressed("pause");
        if (!input->pressed(name) && !back) {
            continue;
        }
        if (furrow::Button* b = reachable(*buttons)) {
            furrow::EventSystem::of(world()).click(b->object());
            return; // one press a frame: the first click may open or close what the next would reach
        }
    }
}

} // namespace furrowdale
