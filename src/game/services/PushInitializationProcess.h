#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/PushService.h"

#include <string>

namespace furrowdale {

// Starts the push service 2 s after its scene starts and handles opened notifications.
class PushInitializationProcess : public furrow::Behaviour {
  public:
    // Class-wide: the last notification message handled, kept for display; empty until a
    // notification has been opened.
    static std::string& extraMessage(furrow::World& world);

    void OnPushInit();
    // Class-wide; the push service calls it when the player opens a notification.
    static void HandleNotificationOpened(furrow::World& world, const furrow::OpenedNotification& result);

  protected:
    void start() override;
};

} // namespace furrowdale
