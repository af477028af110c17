#pragma once
// A device for tests: it does nothing but remember every call, in order.

#include "engine/device/Device.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow {

class RecordingDevice final : public Device {
  public:
    explicit RecordingDevice(std::vector<std::string> allowedPages = {})
        : allowedPages_(std::move(allowedPages)) {}

    void toast(const std::string& text) override;
    void share(const std::string& subject, const std::string& message) override;
    bool openPage(const std::string& address) override;
    void quit() override;
    void keepScreenOn(bool on) override;

    // Every call as a line: "toast Sorry!", "share S | M", "open https://...", "refuse ...".
    std::vector<std::string> calls;
    std::vector<std::string> toasts;
    std::vector<std::pair<std::string, std::string>> shares;
    std::vector<std::string> openedPages;
    std::vector<std::string> refusedPages;
    int quits = 0;
    bool screenKeptOn = false;

  private:
    std::vector<std::string> allowedPages_;
};

} // namespace furrow
