#pragma once
// Push offline: notifications are simulated (from the command line, the driver or a test) and
// handed to the opened handler on the main thread. One opened before the service is initialised
// waits for the handler, as the notification that launched the app would.

#include "engine/sdk/CallbackQueue.h"
#include "engine/sdk/PushService.h"

#include <optional>
#include <string>
#include <vector>

namespace furrow {

class LocalPushService final : public PushService {
  public:
    explicit LocalPushService(CallbackQueue& callbacks) : callbacks_(callbacks) {}

    void initialize(const std::string& appId, OpenedHandler onOpened) override;
    void setInFocusDisplay(InFocusDisplay display) override { display_ = display; }

    // The player opened this notification. Any thread.
    void simulateOpened(OpenedNotification notification);

    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }
    InFocusDisplay inFocusDisplay() const { return display_; }
    std::size_t waiting() const { return waiting_.size(); }

  private:
    void deliver(const OpenedNotification& n);

    CallbackQueue& callbacks_;
    std::string appId_;
    OpenedHandler handler_;
    InFocusDisplay display_ = InFocusDisplay::InAppAlert;
    bool initialized_ = false;
    std::vector<OpenedNotification> waiting_;
};

// A notification from text as given on the command line: `dataJson`, when given, must be a JSON
// object. Returns nullopt and sets `error` when it is not.
std::optional<OpenedNotification> makeNotification(std::string body, std::optional<std::string> buttonId,
                                                   const std::optional<std::string>& dataJson,
                                                   std::string& error);

} // namespace furrow
