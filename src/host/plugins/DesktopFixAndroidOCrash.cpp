/*
 * Answers the bridge's static call "TryFix" with false whatever its argument is; a true argument
 * only adds a log line saying that there was nothing to fix.
 */
#include "host/plugins/DesktopFixAndroidOCrash.h"

#include "engine/core/Log.h"
#include "engine/device/AndroidJavaBridge.h"

namespace host {

void DesktopFixAndroidOCrash::Register() {
    using engine::AndroidJavaBridge;
    AndroidJavaBridge::RegisterStatic(
        kClassName, "TryFix", [](const engine::JavaArgs& args) -> engine::JavaValue {
            if (AndroidJavaBridge::Arg<bool>(args, 0, "TryFix")) {
                engine::Log::Info("FixAndroidOCrash: nothing to fix on this device");
            }
            return false;
        });
}

}  // namespace host
