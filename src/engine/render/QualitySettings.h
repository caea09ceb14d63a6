#pragma once

namespace engine {

// Rendering quality as scripts set it. The vertical sync count is the application's
// (Application::VSyncCount): the window's swap interval follows it, and while it is above 0 the
// frame is paced by the display instead of the target frame rate.
class QualitySettings {
  public:
    static constexpr int kMaxVSyncCount = 4;

    // Display refreshes per frame: 0 (off) to kMaxVSyncCount.
    static int vSyncCount();
    // Clamped to 0 .. kMaxVSyncCount.
    static void SetVSyncCount(int count);
};

}  // namespace engine
