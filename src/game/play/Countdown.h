#pragma once
// The level countdown's arithmetic and its display, apart from the controller that owns the
// fields, so every case can be checked as a table.

#include <string>

namespace furrowdale::countdown {

// The minutes and seconds parts the display is made of. The seconds are capped at 59 so a
// display never reads "0:60 "; time below zero shows as none left.
struct Parts {
    float minutes = 0;
    float second = 0;
};
Parts split(float timer);

// "{minutes}:{seconds, two digits} ": the minutes as a plain number, the seconds rounded half
// away from zero. 65.3 s shows "1:05 ", 59.7 s "0:59 ".
std::string display(float minutes, float second);

} // namespace furrowdale::countdown
