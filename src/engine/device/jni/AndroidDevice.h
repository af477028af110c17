#pragma once
// The device on Android: every call goes to the static methods of our Java class
// com.furrowdale.game.DeviceBridge (platform/android/java), which hands it to the activity's
// toast, share sheet, browser, window flags and finish. Page addresses are checked here, before
// anything reaches Java.

#include "engine/device/Device.h"
#include "engine/device/jni/JavaBridge.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Log;

inline constexpr const char* kDeviceBridgeClass = "com/furrowdale/game/DeviceBridge";

class AndroidDevice final : public Device {
  public:
    AndroidDevice(Log& log, std::vector<std::string> allowedPages, std::unique_ptr<JavaBridge> bridge);

    // Looks the bridge class up on this thread (a thread that came from Java); nullptr, with the
    // reason in the log, when it is not there.
    static std::unique_ptr<AndroidDevice> create(JavaVM* vm, Log& log, std::vector<std::string> allowedPages);

    void toast(const std::string& text) override;
    void share(const std::string& subject, const std::string& message) override;
    bool openPage(const std::string& address) override;
    void quit() override;
    void keepScreenOn(bool on) override;

  private:
    Log& log_;
    std::vector<std::string> allowedPages_;
    std::unique_ptr<JavaBridge> bridge_;
};

} // namespace furrow
