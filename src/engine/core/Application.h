/*
 * Gives static access to process-wide settings; the paths are empty until SetFolders has run, so
 * it must come before their first use.
 */
#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// Values count up from Android = 0 to Other = 5, so reordering changes the numbers.
enum class RuntimePlatform : int32_t {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    OSXPlayer,
    WindowsEditor,
    Other
};

// The app's folders, platform and frame pacing facts.
class Application {
  public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform p);
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& PackagedPath();
    static const std::filesystem::path& BuiltinPath();
    static void SetFolders(std::filesystem::path app, std::filesystem::path data);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int n);
    // Only raises a flag that QuitRequested reports; no call lowers it again.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
