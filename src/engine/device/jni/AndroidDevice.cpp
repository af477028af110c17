/*
 * Sends each device call to the Java class through the bridge, which builds the method signature
 * from the arguments given here. Most calls are written to the log first, and a failed void call
 * shows up only there, because callVoid's result is not passed on. openPage alone reports success
 * to its caller.
 */
#include "engine/device/jni/AndroidDevice.h"

#include "engine/core/Log.h"
#include "engine/sdk/PageAddress.h"

namespace furrow {

AndroidDevice::AndroidDevice(Log& log, std::vector<std::string> allowedPages,
                             std::unique_ptr<JavaBridge> bridge)
    : log_(log), allowedPages_(std::move(allowedPages)), bridge_(std::move(bridge)) {}

std::unique_ptr<AndroidDevice> AndroidDevice::create(JavaVM* vm, Log& log,
                                                     std::vector<std::string> allowedPages) {
    auto bridge = JavaBridge::create(vm, kDeviceBridgeClass, log);
    if (!bridge) {
        // An empty result lets platformDevice fall back to the desktop device.
        return nullptr;
    }
    return std::make_unique<AndroidDevice>(log, std::move(allowedPages), std::move(bridge));
}

void AndroidDevice::toast(const std::string& text) {
    log_.line("toast: " + text);
    bridge_->callVoid("toast", {text});
}

void AndroidDevice::share(const std::string& subject, const std::string& message) {
    log_.line("share: " + subject + ": " + message);
    bridge_->callVoid("share", {subject, message});
}

bool AndroidDevice::openPage(const std::string& address) {
    std::string why;
    if (!isAllowedPage(address, allowedPages_, &why)) {
        log_.line("open page refused: '" + address + "': " + why);
        return false;
    }
    // Three outcomes: empty when the call itself failed, false when Java ran but opened nothing,
    // true when the page was handed over.
    std::optional<bool> opened = bridge_->callBoolean("openPage", {address});
    if (!opened) {
        return false; // the bridge said why
    }
    if (!*opened) {
        log_.line("open page: no browser took " + address);
        return false;
    }
    log_.line("open page: " + address);
    return true;
}

void AndroidDevice::quit() {
    log_.line("quit requested");
    bridge_->callVoid("quit");
}

void AndroidDevice::keepScreenOn(bool on) {
    // A boolean argument has to be made with flag(), which turns the signature into (Z)V.
    bridge_->callVoid("keepScreenOn", {JavaArg::flag(on)});
}

} // namespace furrow
