#pragma once

#include <string>

namespace engine {

// Facts about the device the host runs on.
class SystemInfo {
  public:
    // The machine's product name, or "Linux PC" when the firmware does not say.
    static std::string deviceModel();
    static std::string deviceName();
    static std::string operatingSystem();
    // The CPU's model name.
    static std::string processorType();
    static int processorCount();
    // Installed memory in MB; the setting "device.memory_mb" overrides it.
    static int systemMemorySize();
    // 32 hexadecimal digits, made once and kept in the data folder, so the same on every run that
    // uses that folder. Without a data folder it lasts for the run only.
    static std::string deviceUniqueIdentifier();
};

}  // namespace engine
