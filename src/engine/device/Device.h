#pragma once
// The bridges to the device: toast, share, open a page, quit, keep the screen on. Desktop and
// recording versions here; the Android one goes through the Java bridge. All calls come from the
// main thread.

#include <memory>
#include <string>

namespace furrow {

class World;

class Device {
  public:
    // How long a toast of the long kind stays up.
    static constexpr float kLongToastSeconds = 3.5f;

    virtual ~Device() = default;
    // A short message over the game, for the long duration.
    virtual void toast(const std::string& text) = 0;
    // Offers a plain-text message to the device's share sheet.
    virtual void share(const std::string& subject, const std::string& message) = 0;
    // Opens the page in the browser when it is an https address the configuration names;
    // returns false (and says why in the log) otherwise.
    virtual bool openPage(const std::string& address) = 0;
    virtual void quit() = 0;
    virtual void keepScreenOn(bool on) = 0;
    // Once a frame with the real (unscaled) frame time.
    virtual void update(float /*realSeconds*/) {}
};

// Installs the device of this run; the World owns it and updates it every frame.
Device& installDevice(World& world, std::unique_ptr<Device> device);
// Empty when none is installed.
Device* findDevice(const World& world);

} // namespace furrow
