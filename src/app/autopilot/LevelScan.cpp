#include "app/autopilot/LevelScan.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/fieldwork/Zones.h"

namespace furrow::app {

Object* offered(const Ref<Object>& carrier) {
    if (!carrier || !carrier->activeInHierarchy()) {
        return nullptr;
    }
    auto* button = carrier->getComponent<Button>();
    return button && button->isInteractable() ? carrier.get() : nullptr;
}

Object* activeZone(World& w, std::string_view word) {
    return w.activeScene().findFirst(
        [&](const Object& o) { return o.activeInHierarchy() && furrowdale::zones::namedOrTagged(o, word); });
}

} // namespace furrow::app
