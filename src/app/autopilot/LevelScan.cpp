/*
 * Looks up what the autopilot's players act on in the current scene. The level controller comes
 * through the per-scene component cache, while buttons and zones are searched for on each call.
 * The button lookups return the object that carries the button, ready to be handed to Hands::tap,
 * or null.
 */
#include "app/autopilot/LevelScan.h"

#include "app/autopilot/SceneComponents.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/fieldwork/Zones.h"
#include "game/play/GameLogic.h"

#include <algorithm>

namespace furrow::app {

furrowdale::GameLogic* levelLogic(World& w) {
    return SceneComponents::of(w).firstLive<furrowdale::GameLogic>(w);
}

Object* offered(const Ref<Object>& carrier) {
    if (!carrier || !carrier->activeInHierarchy()) {
        return nullptr;
    }
    auto* button = carrier->getComponent<Button>();
    return button && button->isInteractable() ? carrier.get() : nullptr;
}

// One matching binding among several on a button is enough; bindings with no operation set are
// skipped.
Object* buttonCalling(World& w, std::string_view operation) {
    return w.activeScene().findFirst([&](const Object& o) {
        auto* button = o.getComponent<Button>();
        return button && button->isInteractable() &&
               std::any_of(button->onClick.begin(), button->onClick.end(),
                           [&](const Binding& b) { return b.operation && b.operation->name == operation; });
    });
}

Object* activeZone(World& w, std::string_view word) {
    return w.activeScene().findFirst(
        [&](const Object& o) { return o.activeInHierarchy() && furrowdale::zones::namedOrTagged(o, word); });
}

std::vector<Vec2> fieldPiecesLeft(World& w) {
    std::vector<Vec2> pieces;
    auto* logic = levelLogic(w);
    // With the parent known to be active, each piece's own flag settles whether it counts: five
    // children with two switched off give three points.
    if (logic && logic->AllTriigerForProgrss && logic->AllTriigerForProgrss->activeInHierarchy()) {
        for (const auto& piece : logic->AllTriigerForProgrss->children()) {
            if (piece->activeSelf()) {
                const Vec3 at = piece->transform().position();
                pieces.push_back({at.x, at.z});
            }
        }
    }
    return pieces;
}

} // namespace furrow::app
