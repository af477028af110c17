/*
 * After a delay, initializes the push service with a callback that turns each opened notification
 * into a message stored with the world. The handler and that message are static, so neither
 * depends on this object still being there.
 */
#include "game/services/PushInitializationProcess.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/sdk/Config.h"
#include "engine/sdk/SdkServices.h"

namespace furrowdale {

using namespace furrow;

namespace {
// Kept in the world's class state and not in a C++ static, so the message belongs to one world.
struct PushClassState {
    std::string extraMessage;
};
} // namespace

std::string& PushInitializationProcess::extraMessage(World& world) {
    return world.classState<PushClassState>().extraMessage;
}

void PushInitializationProcess::start() {
    invoke("OnPushInit", 2.0f);
}

void PushInitializationProcess::OnPushInit() {
    world().log().line("OnPushInit");
    SdkServices* sdk = SdkServices::find(world());
    if (!sdk || !sdk->push()) {
        return;
    }
    World* w = &world(); // the service lives with the world, this object only with its scene
    sdk->push()->initialize(Config::of(world()).push.appId,
                            [w](const OpenedNotification& n) { HandleNotificationOpened(*w, n); });
    sdk->push()->setInFocusDisplay(InFocusDisplay::Notification);
}

void PushInitializationProcess::HandleNotificationOpened(World& world, const OpenedNotification& result) {
    const std::string& body = result.body;
    world.log().line("GameControllerExample:HandleNotificationOpened: " + body);
    std::string& message = extraMessage(world);
    message = "Notification opened with text: " + body;
    // With neither an action id nor data, the opened text stays. Otherwise it is replaced: id
    // "yes" gives "Pressed ButtonId: yes", and data without an id leaves nothing after the colon.
    if (!result.actionId && result.data.is_null()) {
        return;
    }
    message = "Pressed ButtonId: " + result.actionId.value_or("");
}

FURROW_TYPE(PushInitializationProcess) {
    // The same name that start passes to invoke.
    t.op("OnPushInit", &PushInitializationProcess::OnPushInit);
}

} // namespace furrowdale
