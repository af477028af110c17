/*
 * Registers the test components' fields and operations under the names that scene files use, tying
 * each name to a member.
 */
#include "engine/scene/SceneTestTypes.h"

#include "engine/core/TypeRegistry.h"

namespace furrow::test {

FURROW_TYPE(SceneTestCounter) {
    t.field("count", &SceneTestCounter::count);
    t.field("rate", &SceneTestCounter::rate);
    t.field("label", &SceneTestCounter::label);
    t.op("Add", &SceneTestCounter::Add);
    t.op("Reset", &SceneTestCounter::Reset);
}

FURROW_TYPE(SceneTestMover) {
    // speedAtAwake and targetAtAwake are left out on purpose of this list: awake() writes them,
    // and the tests read them directly.
    t.field("speed", &SceneTestMover::speed);
    t.field("laps", &SceneTestMover::laps);
    t.field("loop", &SceneTestMover::loop);
    t.field("offset", &SceneTestMover::offset);
    t.field("facing", &SceneTestMover::facing);
    t.field("tint", &SceneTestMover::tint);
    t.field("icon", &SceneTestMover::icon);
    t.field("steps", &SceneTestMover::steps);
    t.field("words", &SceneTestMover::words);
    t.field("target", &SceneTestMover::target);
    t.field("counter", &SceneTestMover::counter);
    t.field("waypoints", &SceneTestMover::waypoints);
}

FURROW_TYPE(SceneTestButton) {
    // Registering the whole list lets one button carry several bindings.
    t.field("onClick", &SceneTestButton::onClick);
}

} // namespace furrow::test
