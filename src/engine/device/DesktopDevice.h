#pragma once
// The device on a Linux desktop. Toasts queue up and show one after another for the long
// duration (the window draws currentToast()). Everything that needs the window or the desktop
// session (clipboard, browser, screen saver, closing the window) goes through hooks that the
// window code sets; without a hook the call is written to the log and goes no further, so a
// headless run never starts another program.

#include "engine/device/Device.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class Log;

class DesktopDevice final : public Device {
  public:
    struct Hooks {
        std::function<bool(const std::string& text)> copyToClipboard;
        // Handed only addresses that passed the page check.
        std::function<bool(const std::string& address)> openInBrowser;
        std::function<void(bool on)> keepScreenOn;
        std::function<void()> quit;
    };
    struct Toast {
        std::string text;
        float secondsLeft;
    };

    DesktopDevice(Log& log, std::vector<std::string> allowedPages, Hooks hooks = {});

    void toast(const std::string& text) override;
    void share(const std::string& subject, const std::string& message) override;
    bool openPage(const std::string& address) override;
    void quit() override;
    void keepScreenOn(bool on) override;
    void update(float realSeconds) override;

    std::optional<Toast> currentToast() const;
    bool quitRequested() const { return quitRequested_; }
    bool screenKeptOn() const { return screenKeptOn_; }
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  private:
    Log& log_;
    std::vector<std::string> allowedPages_;
    Hooks hooks_;
    std::deque<Toast> toasts_;
    bool quitRequested_ = false;
    bool screenKeptOn_ = false;
};

} // namespace furrow
