/*
 * Passes simulated notification opens through the callback queue to the handler given to
 * initialize. Opens that arrive with no handler are parked in waiting_ and posted again by the
 * next initialize.
 */
#include "engine/sdk/LocalPushService.h"

#include "engine/core/JsonInput.h"

namespace furrow {

void LocalPushService::initialize(const std::string& appId, OpenedHandler onOpened) {
    appId_ = appId;
    handler_ = std::move(onOpened);
    initialized_ = true;
    auto waiting = std::move(waiting_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    waiting_.clear();
    for (auto& n : waiting) {
        deliver(n);
    }
}

void LocalPushService::simulateOpened(OpenedNotification notification) {
    // The caller's thread touches no member here. Whether to hand over or park is decided when the
    // callback runs, so an initialize in between counts.
    callbacks_.post([this, n = std::move(notification)] {
        if (initialized_ && handler_) {
            handler_(n);
        } else {
            waiting_.push_back(n);
        }
    });
}

// Waiting notifications reach the handler after the initialising call has returned.
void LocalPushService::deliver(const OpenedNotification& n) {
    callbacks_.post([this, n] {
        if (handler_) {
            handler_(n);
        }
    });
}

std::optional<OpenedNotification> makeNotification(std::string body, std::optional<std::string> buttonId,
                                                   const std::optional<std::string>& dataJson,
                                                   std::string& error) {
    OpenedNotification n;
    n.body = std::move(body);
    n.actionId = std::move(buttonId);
    if (dataJson) {
        std::string why;
        auto data = parseJsonInput(*dataJson, why);
        // Text like [1] parses but is refused without a reason in brackets; only a parse failure
        // adds one.
        if (!data || !data->is_object()) {
            error = "notification data must be a JSON object, like {\"key\": \"value\"}" +
                    (data ? std::string() : " (" + why + ")");
            return std::nullopt;
        }
        n.data = std::move(*data);
    }
    return n;
}

} // namespace furrow
