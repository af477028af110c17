/*
 * Notes every call twice: as a line in the common list, which keeps the order across methods, and
 * in a field for its kind. openPage runs the same isAllowedPage check as the Android device, so a
 * test sees refusals too.
 */
#include "engine/device/RecordingDevice.h"

#include "engine/sdk/PageAddress.h"

namespace furrow {

void RecordingDevice::toast(const std::string& text) {
    toasts.push_back(text);
    calls.push_back("toast " + text);
}

void RecordingDevice::share(const std::string& subject, const std::string& message) {
    shares.emplace_back(subject, message);
    calls.push_back("share " + subject + " | " + message);
}

bool RecordingDevice::openPage(const std::string& address) {
    if (!isAllowedPage(address, allowedPages_)) {
        refusedPages.push_back(address);
        calls.push_back("refuse " + address);
        return false;
    }
    openedPages.push_back(address);
    calls.push_back("open " + address);
    return true;
}

void RecordingDevice::quit() {
    ++quits;
    calls.emplace_back("quit");
}

void RecordingDevice::keepScreenOn(bool on) {
    // Holds the latest state only; earlier switches remain visible in calls.
    screenKeptOn = on;
    calls.push_back(std::string("keep screen on ") + (on ? "true" : "false"));
}

} // namespace furrow
