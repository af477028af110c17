/*
 * Looks up the device on each call and passes the request on. Without a device, toasts and shares
 * become log lines, while opening a page returns false. Page addresses come from the world's
 * configuration.
 */
#include "game/services/DeviceBridges.h"

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/sdk/Config.h"

namespace furrowdale {

using namespace furrow;

void showToast(World& world, const std::string& text) {
    if (Device* device = findDevice(world)) {
        device->toast(text);
    } else {
        world.log().line("toast (no device): " + text);
    }
}

void shareText(World& world, const std::string& subject, const std::string& message) {
    if (Device* device = findDevice(world)) {
        device->share(subject, message);
    } else {
        world.log().line("share (no device): " + subject + ": " + message);
    }
}

std::string pageAddress(const World& world, GamePage page) {
    const Config::Pages& pages = Config::of(world).pages;
    switch (page) {
    case GamePage::Store:
        return pages.store;
    case GamePage::Developer:
        return pages.developer;
    // Privacy leaves the switch for the final return, so a value outside the enum also gets that
    // address and every path returns one.
    case GamePage::Privacy:
        break;
    }
    return pages.privacy;
}

bool openGamePage(World& world, GamePage page) {
    std::string address = pageAddress(world, page);
    // Tested before the device, so a missing setting is logged even in a run without one.
    if (address.empty()) {
        world.log().line("open page: no address configured for this page");
        return false;
    }
    Device* device = findDevice(world);
    return device && device->openPage(address);
}

} // namespace furrowdale
