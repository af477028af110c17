#include "game/play/Countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace furrowdale::countdown {

Parts split(float timer) {
    // A time-out leaves the timer a frame below zero; that reads as no time left, not "-1:00 ".
    float left = std::max(timer, 0.0f);
    Parts p;
    p.minutes = std::floor(left / 60.0f);
    p.second = std::min(std::fmod(left, 60.0f), 59.0f);
    return p;
}

std::string display(float minutes, float second) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f:%02ld ", static_cast<double>(minutes), std::lround(second));
    return text;
}

} // namespace furrowdale::countdown
