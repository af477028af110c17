/*
 * Registers the state and tints shared by pressable controls, and runs their binding lists. A
 * derived control passes its list, a value and the list's name, which serves only the log line for
 * a binding that fails.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace furrow {

Selectable::~Selectable() = default;

FURROW_TYPE(Selectable) {
    t.field("interactable", &Selectable::interactable);
    t.field("normalColor", &Selectable::normalColor);
    t.field("pressedColor", &Selectable::pressedColor);
    t.field("disabledColor", &Selectable::disabledColor);
    t.op("setInteractable", &Selectable::setInteractable);
}

void Selectable::runBindings(const std::vector<Binding>& bindings, const Arg& value, std::string_view list) {
    // A copy: a bound operation may edit this list.
    const std::vector<Binding> calls = bindings;
    // A failed invoke doesn't end the loop. The logged index is zero-based, so the second binding
    // appears as onPointerDown[1].
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string why;
        if (!calls[i].invoke(value, &why)) {
            world().log().line(type().name + " '" + object().path() + "' " + std::string(list) + "[" +
                               std::to_string(i) + "] (" + calls[i].describe() + "): " + why);
        }
    }
}

} // namespace furrow
