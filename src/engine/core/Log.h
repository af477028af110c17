#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace furrow {

// The debug log: one plain line per event, to stderr and to a ring that the driver reads.
class Log {
  public:
    static constexpr std::size_t kRingSize = 2000;

    void line(std::string text);
    // Lines since the last call.
    std::vector<std::string> takeNew();
    // Everything still in the ring.
    std::vector<std::string> recent() const;
    void setEcho(bool toStderr) { echo_ = toStderr; }

  private:
    mutable std::mutex mutex_; // background loads report from their thread
    std::deque<std::string> ring_;
    std::size_t unread_ = 0;
    bool echo_ = true;
};

} // namespace furrow
