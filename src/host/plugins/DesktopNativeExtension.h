#pragma once

#include "host/util/PhoneUtility.h"

namespace host {

// The desktop build's "com.quendral.larkspin.NativeExtension": device identifiers kept in
// <data>/device_ids.json (one per channel, made once), locale facts, the in-memory clipboard,
// and logged stand-ins for what only a phone does (settings page, full screen, sharing).
// "AlertDialog" presses the button named by the setting "device.alert_answer" ("yes", "no";
// anything else presses none) by posting its runnable to the main-thread queue.
class DesktopNativeExtension {
  public:
    static constexpr const char* kClassName = PhoneUtility::kNativeExtension;
    static constexpr const char* kIdsFile = "device_ids.json";

    static void Register();
};

}  // namespace host
