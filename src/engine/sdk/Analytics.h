#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

// What a dependency check of the analytics service found.
enum class DependencyStatus { Available, Missing, Disabled, Failed };
// "available", "missing", "disabled", "failed".
const char* dependencyStatusName(DependencyStatus status);

class Analytics {
  public:
    virtual ~Analytics() = default;
    // Checks (and where it can, repairs) what the service needs, in the background; `done` gets
    // the status on the main thread.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Events are names alone, without parameters.
    virtual void logEvent(std::string_view name) = 0;
    // Every event logged since this run began, in order.
    virtual std::vector<std::string> eventsThisRun() const = 0;
    virtual void update(float /*realSeconds*/) {}
};

} // namespace furrow
