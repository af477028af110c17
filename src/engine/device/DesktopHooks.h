#pragma once

#include "engine/device/DesktopDevice.h"

namespace furrow {

class GraphicsDevice;

// The desktop device's hooks for a run with a window: the clipboard, the system browser and the
// screen saver through SDL, and quitting by ending the window's loop.
DesktopDevice::Hooks desktopHooks(GraphicsDevice& window);

} // namespace furrow
