#pragma once

#include "engine/device/Device.h"

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class Log;

// The device of the platform the game runs on: the Java bridge on Android (made on the calling
// thread, which must be the game's main thread there), else the desktop device. An Android
// build whose bridge class is missing says so and falls back to the desktop device, whose calls
// only reach the log.
std::unique_ptr<Device> platformDevice(Log& log, std::vector<std::string> allowedPages);

} // namespace furrow
