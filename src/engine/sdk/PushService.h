#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace furrow {

// A notification the player opened.
struct OpenedNotification {
    std::string body;
    // The action button pressed, if the player pressed one.
    std::optional<std::string> actionId;
    // The notification's additional data (a JSON object); null when it carries none.
    nlohmann::json data;
};

// How a notification that arrives while the game is in front is shown.
enum class InFocusDisplay { None, InAppAlert, Notification };
const char* inFocusDisplayName(InFocusDisplay display);

class PushService {
  public:
    using OpenedHandler = std::function<void(const OpenedNotification&)>;

    virtual ~PushService() = default;
    // The handler runs on the main thread whenever the player opens a notification.
    virtual void initialize(const std::string& appId, OpenedHandler onOpened) = 0;
    virtual void setInFocusDisplay(InFocusDisplay display) = 0;
    virtual void update(float /*realSeconds*/) {}
};

} // namespace furrow
