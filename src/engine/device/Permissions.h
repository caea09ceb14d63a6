#pragma once

#include <string_view>

namespace engine {

// Runtime permissions. On the desktop every permission is granted unless the setting
// "device.deny_permissions" lists it (comma-separated); a request then stays denied, as when
// the user declines.
class Permissions {
  public:
    static constexpr std::string_view kWriteExternalStorage =
        "android.permission.WRITE_EXTERNAL_STORAGE";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    // Asks for the permission when it is not granted; returns whether it is granted now.
    static bool RequestUserPermission(std::string_view permission);
};

}  // namespace engine
