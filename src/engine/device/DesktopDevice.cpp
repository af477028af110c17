/*
 * Carries out device requests through optional hooks. Toasts wait in a queue: toast() appends,
 * update() runs down the front one and currentToast() returns a copy of it for drawing. A page
 * address has to pass the allowed list before the browser hook sees it.
 */
#include "engine/device/DesktopDevice.h"

#include "engine/core/Log.h"
#include "engine/sdk/PageAddress.h"

namespace furrow {

DesktopDevice::DesktopDevice(Log& log, std::vector<std::string> allowedPages, Hooks hooks)
    : log_(log), allowedPages_(std::move(allowedPages)), hooks_(std::move(hooks)) {}

void DesktopDevice::toast(const std::string& text) {
    log_.line("toast: " + text);
    toasts_.push_back({text, kLongToastSeconds});
}

void DesktopDevice::share(const std::string& subject, const std::string& message) {
    log_.line("share: " + subject + ": " + message);
    // The desktop has no share sheet; the clipboard is the nearest thing.
    if (hooks_.copyToClipboard && hooks_.copyToClipboard(message)) {
        toast("Copied to the clipboard: " + message);
    }
}

bool DesktopDevice::openPage(const std::string& address) {
    std::string why;
    if (!isAllowedPage(address, allowedPages_, &why)) {
        log_.line("open page refused: '" + address + "': " + why);
        return false;
    }
    // Without a browser hook a permitted address still counts as opened, so the caller gets true.
    if (!hooks_.openInBrowser) {
        log_.line("open page: " + address + " (no browser in this run)");
        return true;
    }
    if (!hooks_.openInBrowser(address)) {
        log_.line("open page: the browser could not be started for " + address);
        return false;
    }
    log_.line("open page: " + address);
    return true;
}

void DesktopDevice::quit() {
    // Set before the hook runs, so quitRequested() is already true inside it, and also when there
    // is no hook.
    quitRequested_ = true;
    log_.line("quit requested");
    if (hooks_.quit) {
        hooks_.quit();
    }
}

void DesktopDevice::keepScreenOn(bool on) {
    screenKeptOn_ = on;
    if (hooks_.keepScreenOn) {
        hooks_.keepScreenOn(on);
    }
}

void DesktopDevice::update(float realSeconds) {
    if (toasts_.empty()) {
        return;
    }
    // Only the front toast ages; those behind it keep their full time. At most one leaves per
    // call, and time beyond its end is not taken from the next.
    toasts_.front().secondsLeft -= realSeconds;
    if (toasts_.front().secondsLeft <= 0) {
        toasts_.pop_front();
    }
}

std::optional<DesktopDevice::Toast> DesktopDevice::currentToast() const {
    if (toasts_.empty()) {
        return std::nullopt;
    }
    return toasts_.front();
}

} // namespace furrow
