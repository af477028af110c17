/*
 * Picks the device for the platform at compile time, with the desktop one as the Android build's
 * fallback at run time.
 */
#include "engine/device/PlatformDevice.h"

#include "engine/core/Log.h"
#include "engine/device/DesktopDevice.h"

#ifdef __ANDROID__
#include "engine/device/jni/AndroidDevice.h"

#include <SDL_system.h>
#endif

namespace furrow {

std::unique_ptr<Device> platformDevice(Log& log, std::vector<std::string> allowedPages) {
#ifdef __ANDROID__
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK) {
        // The list is copied here, not moved, because the fallback below still needs it when
        // create returns nullptr.
        if (auto device = AndroidDevice::create(vm, log, allowedPages)) {
            return device;
        }
    }
    log.line("device: the Java bridge is not there; device calls only reach the log");
#endif
    return std::make_unique<DesktopDevice>(log, std::move(allowedPages));
}

} // namespace furrow
