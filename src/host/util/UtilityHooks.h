#pragma once

namespace host {

// Points the hooks of the lower layers at the services of this one:
// GameConfig::requestSources (DeviceUDID from PhoneUtility::DeviceUDID, GetPlatformFolder from
// XFat::GetPlatformFolder, ServerTime from GUtility::ServerTime) and GUtility's device
// identifier (PhoneUtility::DeviceUDID, for Device32BitCryptKey). The boot calls it once,
// before its first step.
void InstallUtilityHooks();

}  // namespace host
