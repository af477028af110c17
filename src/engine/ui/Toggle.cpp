/*
 * Stores an on/off state, mirrors it in the optional graphic and reports changes through bindings.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"

namespace furrow {

struct ToggleFields {
    static constexpr auto isOn = &Toggle::isOn_;
};

FURROW_TYPE(Toggle) {
    t.base<Selectable>();
    t.field("isOn", ToggleFields::isOn);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.field("graphic", &Toggle::graphic);
    t.op("setIsOn", &Toggle::setIsOn);
    t.op("setIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify);
}

void Toggle::setIsOn(bool on) {
    // Setting the present state again does nothing, which also ends a loop of bindings that set
    // each other to the same state.
    if (on == isOn_) {
        return;
    }
    // The state is stored first, so a binding that reads isOn() sees the new one.
    setIsOnWithoutNotify(on);
    runBindings(onValueChanged, Arg{on}, "onValueChanged");
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic.get()) {
        g->setEnabled(isOn_);
    }
}

} // namespace furrow
