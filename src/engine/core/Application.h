#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

enum class RuntimePlatform : int32_t {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    OSXPlayer,
    WindowsEditor,
    Other
};

// Facts about the running app: platform, folders, frame pacing, quit request.
class Application {
  public:
    static RuntimePlatform Platform();  // a setting, default Android
    static void SetPlatform(RuntimePlatform p);
    static const std::filesystem::path& PersistentDataPath();  // <data>
    static const std::filesystem::path& PackagedPath();        // <app>/packaged (read-only)
    static const std::filesystem::path& BuiltinPath();         // <app>/builtin
    static void SetFolders(std::filesystem::path app, std::filesystem::path data);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int n);
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
