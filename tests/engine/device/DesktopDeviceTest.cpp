/*
 * Checks the desktop device through what it leaves behind: the last log line, the toast on show,
 * and the calls that reach its hooks. The toast test installs the device in a World, because
 * stepping that world is what makes toasts expire. The other tests build devices directly on a Log
 * and compare one that has hooks with one that has none. Hooks write into locals captured by
 * reference, so those locals are declared before the device.
 */
#include "engine/device/DesktopDevice.h"
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace furrow;
using ::testing::HasSubstr;

namespace {

const std::vector<std::string> kPages = {"https://store.example.com/apps/furrowdale",
                                         "https://www.example.com/privacy"};

// Returns a copy, since the list of lines is a local that dies here. An empty log gives an empty
// string.
std::string lastLine(Log& log) {
    auto lines = log.recent();
    return lines.empty() ? "" : lines.back();
}

} // namespace

TEST(DesktopDevice, ToastsTakeTurnsForTheLongDurationOnRealTime) {
    World w;
    w.log().setEcho(false);
    auto& device =
        static_cast<DesktopDevice&>(installDevice(w, std::make_unique<DesktopDevice>(w.log(), kPages)));
    EXPECT_EQ(findDevice(w), &device);
    w.time().setTimeScale(0); // a paused game still clears its toasts
    device.toast("Sorry! No Video Avalible");
    device.toast("Reward has been Added");
    // A toast is logged when it is asked for, not when it is shown: the second is already the last
    // line while the first is still on show.
    EXPECT_EQ(lastLine(w.log()), "toast: Reward has been Added");
    w.step(170, 0.02f); // 3.4 s
    ASSERT_TRUE(device.currentToast());
    EXPECT_EQ(device.currentToast()->text, "Sorry! No Video Avalible");
    // The first toast is still up after 3.4 s and gone after 3.6 s, which brackets its duration.
    // The next 3.6 s are enough for the second to run out too.
    w.step(10, 0.02f);
    EXPECT_EQ(device.currentToast()->text, "Reward has been Added");
    w.step(180, 0.02f);
    EXPECT_FALSE(device.currentToast());
}

TEST(DesktopDevice, OpensOnlyConfiguredHttpsPagesAndOnlyThroughItsHook) {
    Log log;
    log.setEcho(false);
    std::vector<std::string> opened;
    DesktopDevice::Hooks hooks;
    hooks.openInBrowser = [&](const std::string& a) {
        opened.push_back(a);
        return true;
    };
    DesktopDevice device(log, kPages, hooks);
    EXPECT_TRUE(device.openPage("https://store.example.com/apps/furrowdale"));
    // The whole address must match a configured one: another path, http in place of https, or
    // extra text at the end is refused, and the hook is not called.
    EXPECT_FALSE(device.openPage("https://store.example.com/apps/other"));
    EXPECT_THAT(lastLine(log), HasSubstr("not one of the configured pages"));
    EXPECT_FALSE(device.openPage("http://www.example.com/privacy"));
    EXPECT_FALSE(device.openPage("https://www.example.com/privacy; rm -rf ~"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/apps/furrowdale"}));

    // With no browser hook, a configured page still counts as opened and only the log shows it.
    DesktopDevice headless(log, kPages);
    EXPECT_TRUE(headless.openPage("https://www.example.com/privacy"));
    EXPECT_EQ(lastLine(log), "open page: https://www.example.com/privacy (no browser in this run)");
}

TEST(DesktopDevice, ShareCopiesWhenItCanQuitAndScreenAreRecorded) {
    Log log;
    log.setEcho(false);
    std::string clipboard;
    bool quitCalled = false;
    DesktopDevice::Hooks hooks;
    hooks.copyToClipboard = [&](const std::string& t) {
        clipboard = t;
        return true;
    };
    hooks.quit = [&] {
        quitCalled = true;
    };
    DesktopDevice device(log, kPages, hooks);
    device.share("Furrowdale", "https://store.example.com/apps/furrowdale");
    // Only the text goes to the clipboard; the title is left out.
    EXPECT_EQ(clipboard, "https://store.example.com/apps/furrowdale");
    ASSERT_TRUE(device.currentToast());
    EXPECT_THAT(device.currentToast()->text, HasSubstr("Copied to the clipboard"));
    device.keepScreenOn(true);
    device.quit();
    EXPECT_TRUE(device.screenKeptOn());
    EXPECT_TRUE(device.quitRequested());
    EXPECT_TRUE(quitCalled);

    // With no clipboard hook nothing was copied, so no toast claims it and the log line carries
    // both title and text.
    DesktopDevice bare(log, kPages);
    bare.share("Furrowdale", "text");
    EXPECT_FALSE(bare.currentToast());
    EXPECT_EQ(lastLine(log), "share: Furrowdale: text");
}
