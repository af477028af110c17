#pragma once
// Analytics for tests: events are kept in memory; the dependency check reports `status` (set by
// the test) in the next frame.

#include "engine/sdk/Analytics.h"
#include "engine/sdk/CallbackQueue.h"

namespace furrow {

class FakeAnalytics final : public Analytics {
  public:
    explicit FakeAnalytics(CallbackQueue& callbacks) : callbacks_(callbacks) {}

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override {
        ++checks;
        callbacks_.post([done = std::move(done), s = status] {
            if (done) {
                done(s);
            }
        });
    }
    void logEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> eventsThisRun() const override { return events; }

    DependencyStatus status = DependencyStatus::Available;
    int checks = 0;
    std::vector<std::string> events;

  private:
    CallbackQueue& callbacks_;
};

} // namespace furrow
