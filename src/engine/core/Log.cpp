/*
 * Keeps the latest lines in a bounded ring under one mutex, with a count of those at its tail that
 * takeNew has not yet returned.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace furrow {

void Log::line(std::string text) {
    std::lock_guard lock(mutex_);
    if (echo_) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    ring_.push_back(std::move(text));
    if (ring_.size() > kRingSize) {
        ring_.pop_front();
    }
    // Capped at the ring's size: with 2000 unread, another line evicts the oldest and the count
    // stays 2000, so takeNew never reaches before begin().
    if (unread_ < ring_.size()) {
        ++unread_;
    }
}

std::vector<std::string> Log::takeNew() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out(ring_.end() - static_cast<std::ptrdiff_t>(unread_), ring_.end());
    unread_ = 0;
    return out;
}

std::vector<std::string> Log::recent() const {
    std::lock_guard lock(mutex_);
    return {ring_.begin(), ring_.end()};
}

} // namespace furrow
