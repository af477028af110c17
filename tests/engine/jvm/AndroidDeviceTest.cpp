#include "TestVm.h"

#include "engine/core/Log.h"
#include "engine/device/jni/AndroidDevice.h"
#include "engine/device/jni/JavaBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using namespace furrow;
using namespace furrow::test;
using ::testing::HasSubstr;

namespace {

constexpr const char* kRecorder = "com/furrowdale/game/test/RecordingActions";
constexpr const char* kThrower = "com/furrowdale/game/test/ThrowingActions";
const std::vector<std::string> kPages = {"https://store.example.com/apps/furrowdale",
                                         "https://www.example.com/privacy"};

class AndroidDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        log.setEcho(false);
        installRecorder(true);
        device = AndroidDevice::create(testVm(), log, kPages);
        ASSERT_TRUE(device);
    }
    void installRecorder(bool browserTakesPages) {
        callStatic(kRecorder, "install", "(Z)V", browserTakesPages ? JNI_TRUE : JNI_FALSE);
    }
    // Reading the calls also empties the record: a test that asks twice expects only what was
    // called in between.
    std::string calls() { return callStaticString(kRecorder, "takeCalls"); }
    std::string lastLine() {
        auto lines = log.recent();
        return lines.empty() ? "" : lines.back();
    }
    static std::string hexCodePoints(std::u32string_view text) {
        std::string out;
        char buf[16];
        for (char32_t c : text) {
            // The separator is empty for the first code point, so U"Aü" gives "41 fc". Eight hex
            // digits, a space and the terminator fit easily in the 16 bytes.
            std::snprintf(buf, sizeof buf, "%s%x", out.empty() ? "" : " ", static_cast<unsigned>(c));
            out += buf;
        }
        return out;
    }

    Log log;
    // Declared after the log it was created with, so it is destroyed first.
    std::unique_ptr<AndroidDevice> device;
};

TEST_F(AndroidDeviceTest, EveryCallReachesTheJavaSideInOrder) {
    device->toast("Reward has been Added");
    device->share("Furrowdale", "https://store.example.com/apps/furrowdale");
    EXPECT_TRUE(device->openPage("https://www.example.com/privacy"));
    device->keepScreenOn(true);
    device->keepScreenOn(false);
    device->quit();
    EXPECT_EQ(calls(), "toast Reward has been Added\n"
                       "share Furrowdale | https://store.example.com/apps/furrowdale\n"
                       "open https://www.example.com/privacy\n"
                       "keepScreenOn true\n"
                       "keepScreenOn false\n"
                       "quit");
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
}

TEST_F(AndroidDeviceTest, OpenPageRefusesWhatTheSettingsDoNotNameBeforeJavaSeesIt) {
    // Near misses of the allowed pages: the wrong scheme, another path on a known host, a script
    // address, an allowed page with text added to its end, and nothing at all. A match on host or
    // prefix alone would let some of these through.
    for (const char* address :
         {"http://www.example.com/privacy", "https://www.example.com/other", "javascript:alert(1)",
          "https://store.example.com/apps/furrowdale\"; x", ""}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(device->openPage(address));
        EXPECT_THAT(lastLine(), HasSubstr("open page refused"));
    }
    EXPECT_EQ(calls(), "");

    installRecorder(false); // no browser on the device
    // The address is an allowed one this time, so the call does reach Java and the false comes
    // from the recorder's answer.
    EXPECT_FALSE(device->openPage("https://www.example.com/privacy"));
    EXPECT_EQ(lastLine(), "open page: no browser took https://www.example.com/privacy");
    EXPECT_EQ(calls(), "open https://www.example.com/privacy");
}

TEST_F(AndroidDeviceTest, TextOutsideAsciiArrivesWhole) {
    // Two-, three- and four-byte sequences (the tractor is outside the basic plane, which the
    // VM's modified UTF-8 would mangle), and a stray byte that becomes U+FFFD.
    const std::string title = "Furrowdäle — Traktör 🚜 \xff!";
    device->toast(title);
    // Comparing code points keeps the check independent of how the text is turned back into UTF-8.
    // The tractor must arrive as 1f69c, not as the two surrogates d83d de9c.
    EXPECT_EQ(callStaticString(kRecorder, "lastCodePoints"),
              hexCodePoints(U"Furrowdäle — Traktör 🚜 \uFFFD!"));
    EXPECT_EQ(calls(), "toast Furrowdäle — Traktör 🚜 \xEF\xBF\xBD!");

    device->share("Ферма 農場", "Играй 🌾");
    // After a share this holds the second argument only; the title is checked through the recorded
    // call below.
    EXPECT_EQ(callStaticString(kRecorder, "lastCodePoints"), hexCodePoints(U"Играй 🌾"));
    EXPECT_EQ(calls(), "share Ферма 農場 | Играй 🌾");
}

TEST_F(AndroidDeviceTest, AJavaExceptionIsLoggedClearedAndTheGameGoesOn) {
    callStatic(kThrower, "install", "()V");
    device->toast("Sorry! No Video Avalible");
    EXPECT_EQ(lastLine(),
              "java bridge: DeviceBridge.toast threw java.lang.IllegalStateException: the activity is gone");
    // A call with a result answers false when Java throws, the same as a page nobody opened, so
    // the log line is what tells them apart.
    EXPECT_FALSE(device->openPage("https://www.example.com/privacy"));
    EXPECT_THAT(lastLine(), HasSubstr("DeviceBridge.openPage threw"));
    device->quit();
    EXPECT_FALSE(mainEnv()->ExceptionCheck());

    // With null installed the bridge class has nothing to forward to and throws by itself, a
    // different path from an exception raised inside the actions.
    callStatic("com/furrowdale/game/DeviceBridge", "install", "(Lcom/furrowdale/game/DeviceActions;)V",
               nullptr);
    device->keepScreenOn(true);
    EXPECT_EQ(lastLine(), "java bridge: DeviceBridge.keepScreenOn threw java.lang.IllegalStateException: "
                          "no device actions installed");

    // The same device object is used again, so earlier exceptions must not have left it unusable.
    installRecorder(true);
    device->toast("still here");
    EXPECT_EQ(calls(), "toast still here");
}

TEST_F(AndroidDeviceTest, AGameThreadIsAttachedForTheCallAndDetachedAfter) {
    // The join comes before any check, so the recorder and the log are read once the worker has
    // finished with them.
    std::thread worker([&] {
        device->toast("from a loader thread");
        device->share("Furrowdale", "ü");
    });
    worker.join();
    EXPECT_EQ(calls(), "toast from a loader thread\nshare Furrowdale | ü");
    EXPECT_EQ(callStaticString(kRecorder, "lastThread"), "furrow-native");
    EXPECT_EQ(liveThreadsNamed("furrow-native"), 0);

    // The main thread came from the VM and stays attached.
    device->toast("main");
    EXPECT_NE(callStaticString(kRecorder, "lastThread"), "furrow-native");
    JNIEnv* env = nullptr;
    // GetEnv answers JNI_OK only on an attached thread. This fails if the bridge detaches a thread
    // that it did not attach itself.
    EXPECT_EQ(testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
}

TEST_F(AndroidDeviceTest, AMissingClassOrMethodIsSaidAndNothingIsLeftPending) {
    EXPECT_FALSE(JavaBridge::create(testVm(), "com/furrowdale/game/Missing", log));
    EXPECT_THAT(lastLine(), HasSubstr("class com/furrowdale/game/Missing not found"));
    EXPECT_THAT(lastLine(), HasSubstr("NoClassDefFoundError"));

    auto bridge = JavaBridge::create(testVm(), "com/furrowdale/game/DeviceBridge", log);
    ASSERT_TRUE(bridge);
    // The signature in the message follows from the call: one string argument and no result give
    // (Ljava/lang/String;)V.
    EXPECT_FALSE(bridge->callVoid("vibrate", {"long"}));
    EXPECT_THAT(lastLine(), HasSubstr("DeviceBridge.vibrate(Ljava/lang/String;)V not found"));
    // The return type is part of the lookup, so asking for a boolean toast finds no method. The
    // record below holds "toast right" alone, which shows that nothing ran here.
    EXPECT_FALSE(bridge->callBoolean("toast", {"wrong return type"}));
    EXPECT_TRUE(bridge->callVoid("toast", {"right"}));
    EXPECT_EQ(calls(), "toast right");
    EXPECT_FALSE(mainEnv()->ExceptionCheck());
}

} // namespace
