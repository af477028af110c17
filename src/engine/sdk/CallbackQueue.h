#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace furrow {

// Work that service callbacks hand to the main thread. Any thread may post; the SDK system
// delivers everything posted so far once a frame, on the main thread, so game code never runs on a
// network's thread.
class CallbackQueue {
  public:
    void post(std::function<void()> callback);
    // Runs what was posted before this call, in posting order. Callbacks posted while it runs wait
    // for the next delivery, so a callback that posts again cannot keep the frame from ending.
    std::size_t deliver();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace furrow
