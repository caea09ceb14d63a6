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

// Facts about the running app: the platform it behaves as, its folders, frame pacing and quit.
class Application {
  public:
    // The setting "platform" (a RuntimePlatform name, or android/ios/windows/osx/editor/other,
    // any case); Android when unset.
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static const char* PlatformName(RuntimePlatform platform);

    static const std::filesystem::path& PersistentDataPath();  // <data>
    static const std::filesystem::path& PackagedPath();        // <app>/packaged (read-only)
    static const std::filesystem::path& BuiltinPath();         // <app>/builtin
    static const std::filesystem::path& AppPath();             // <app>
    static void SetFolders(std::filesystem::path app, std::filesystem::path data);

    // Frames per second to pace to; -1 (the default) leaves frames unpaced.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Display refreshes per frame; 0 turns vsync pacing off and the target frame rate applies.
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // Asks the runner to stop after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
