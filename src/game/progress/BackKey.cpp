/*
 * Sends a press of the back input to a single outcome, tried in a fixed order: busy panels swallow
 * it, the first open panel closes, and otherwise the screen's own bindings run. The lists come
 * from scene data, whose check reports panels and closeWith of unequal length.
 */
#include "game/progress/BackKey.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace furrowdale {

using namespace furrow;

namespace {

constexpr const char* kBackInput = "pause";

void checkSceneData(const BackKey& key, DataFaults& faults) {
    if (key.panels.size() != key.closeWith.size()) {
        faults.fault("closeWith", "needs one binding for each of the " + std::to_string(key.panels.size()) +
                                      " panels, has " + std::to_string(key.closeWith.size()));
    }
}

// Asks for the whole hierarchy, so a panel switched on under a hidden parent does not count as
// open.
bool isUp(const Ref<Object>& o) {
    return o && o->activeInHierarchy();
}

// A failed binding is only logged, so the remaining ones in otherwise still run.
void run(World& w, const Binding& binding) {
    std::string why;
    if (!binding.invoke({}, &why)) {
        w.log().line("back key: " + binding.describe() + ": " + why);
    }
}

} // namespace

FURROW_TYPE(BackKey) {
    t.field("panels", &BackKey::panels);
    t.field("closeWith", &BackKey::closeWith);
    t.field("otherwise", &BackKey::otherwise);
    t.field("busy", &BackKey::busy);
    t.op("Back", &BackKey::Back);
    t.check(&checkSceneData);
}

void BackKey::update() {
    // Update runs at time scale 0 too, so a paused level hears the key.
    InputState* input = InputState::find(world());
    if (input && input->pressed(kBackInput)) {
        Back();
    }
}

void BackKey::Back() {
    World& w = world();
    for (const auto& b : busy) {
        if (isUp(b)) {
            return;
        }
    }
    // List order decides which panel counts as topmost; a panel beyond the end of closeWith is
    // passed over.
    for (std::size_t i = 0; i < panels.size() && i < closeWith.size(); ++i) {
        if (isUp(panels[i])) {
            run(w, closeWith[i]);
            return;
        }
    }
    for (const auto& binding : otherwise) {
        run(w, binding);
    }
}

} // namespace furrowdale
