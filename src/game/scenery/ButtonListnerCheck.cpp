/*
 * Connects a horn operation to the button on the same object when the scene starts, so the scene
 * data need not list that binding. The click then finds the level controller and plays through its
 * source.
 */
#include "game/scenery/ButtonListnerCheck.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/play/GameLogic.h"

namespace furrowdale {

FURROW_TYPE(ButtonListnerCheck) {
    t.field("HornSound", &ButtonListnerCheck::HornSound);
    t.op("TaskOnClick", &ButtonListnerCheck::TaskOnClick);
}

void ButtonListnerCheck::start() {
    auto* button = object().getComponent<furrow::Button>();
    // Without a button there is nothing to bind to; the log line names the object so it can be
    // found.
    if (!button) {
        world().log().line("ButtonListnerCheck on '" + object().name() + "': no Button on the object");
        return;
    }
    furrow::Binding self;
    // The text is the type and operation name as registered above, so a rename must reach it too.
    // An empty result means `self` was resolved; otherwise no binding is added.
    std::string why = furrow::resolveBindingTarget(&object(), "ButtonListnerCheck.TaskOnClick", self);
    if (why.empty()) {
        button->onClick.push_back(self);
    }
}

void ButtonListnerCheck::TaskOnClick() {
    // Looked up at each click, not kept. Without a controller, a source or a clip name the click
    // is silent.
    auto* logic = world().findObjectOfType<GameLogic>();
    if (logic && logic->AudioSrce && !HornSound.empty()) {
        logic->AudioSrce->playOneShot(HornSound);
    }
}

} // namespace furrowdale
