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
    // Shown every frame: whole minutes of a real countdown are written as integers, which reads
    // the same as the float format below and costs a fraction of it.
    const long wholeSeconds = std::lround(second);
    if (minutes >= 0 && minutes < 1e9f && !std::signbit(minutes) && minutes == std::floor(minutes) &&
        wholeSeconds >= 0 && wholeSeconds < 100) {
        std::string out = std::to_string(static_cast<long>(minutes));
        out += ':';
        out += static_cast<char>('0' + wholeSeconds / 10);
        out += static_cast<char>('0' + wholeSeconds % 10);
        out += ' ';
        return out;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.0f:%02ld ", static_cast<double>(minutes), std::lround(second));
    return text;
}

} // namespace furrowdale::countdown
