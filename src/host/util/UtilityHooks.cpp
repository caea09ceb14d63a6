/*
 * Connects GameConfig and GUtility to the device, platform and time services through stored
 * callables, so values are looked up when asked for, not at installation.
 */
#include "host/util/UtilityHooks.h"

#include "host/boot/GameConfig.h"
#include "host/res/XFat.h"
#include "host/util/GUtility.h"
#include "host/util/PhoneUtility.h"

namespace host {

void InstallUtilityHooks() {
    auto deviceUDID = [] { return PhoneUtility::DeviceUDID(); };
    GameConfig::requestSources.DeviceUDID = deviceUDID;
    GameConfig::requestSources.GetPlatformFolder = [] {
        // A missing platform folder is passed on as an empty string.
        return XFat::GetPlatformFolder().value_or("");
    };
    GameConfig::requestSources.ServerTime = &GUtility::ServerTime;
    GUtility::SetDeviceIdentifierSource(deviceUDID);
}

}  // namespace host
