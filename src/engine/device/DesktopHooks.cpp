/*
 * Wires the desktop device's hooks to SDL and the window, turning SDL's zero-for-success results
 * into true.
 */
#include "engine/device/DesktopHooks.h"

#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

namespace furrow {

DesktopDevice::Hooks desktopHooks(GraphicsDevice& window) {
    DesktopDevice::Hooks hooks;
    hooks.copyToClipboard = [](const std::string& text) {
        return SDL_SetClipboardText(text.c_str()) == 0;
    };
    hooks.openInBrowser = [](const std::string& address) {
        return SDL_OpenURL(address.c_str()) == 0;
    };
    hooks.keepScreenOn = [](bool on) {
        on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    };
    // Captured by reference, so the window must outlive every copy of these hooks.
    hooks.quit = [&window] {
        window.requestQuit();
    };
    return hooks;
}

} // namespace furrow
