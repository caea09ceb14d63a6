/*
 * Registers a TryFix method with AndroidJavaBridge that logs a line when its first argument is
 * true and returns false either way.
 */
#include "engine/device/DesktopFixAndroidOCrash.h"

#include "engine/core/Log.h"
#include "engine/device/AndroidJavaBridge.h"

namespace engine {

void DesktopFixAndroidOCrash::Register() {
    AndroidJavaBridge::RegisterStatic(kClassName, "TryFix", [](const JavaArgs& args) -> JavaValue {
        if (AndroidJavaBridge::Arg<bool>(args, 0, "TryFix")) {
            Log::Info("FixAndroidOCrash: nothing to fix on this device");
        }
        return false;
    });
}

}  // namespace engine
