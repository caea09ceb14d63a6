#pragma once

#include <cstdint>

namespace engine {

class Clock;

// The values behind Time, advanced by the Engine.
struct TimeState {
    double time = 0.0;
    double deltaTime = 0.0;
    double unscaledTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    int64_t frameCount = 0;
    const Clock* clock = nullptr;
};

// The frame clocks, read anywhere on the main thread. Scaled time advances by the unscaled delta
// times timeScale; real time is read from the engine's clock when asked.
class Time {
  public:
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    static float deltaTime() { return static_cast<float>(state_.deltaTime); }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double unscaledTimeAsDouble() { return state_.unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDeltaTime); }
    static double unscaledDeltaTimeAsDouble() { return state_.unscaledDeltaTime; }
    static float timeScale() { return static_cast<float>(state_.timeScale); }
    // Negative values count as 0.
    static void SetTimeScale(float scale);
    // Seconds since the engine started, by its clock (the fixed-step clock counts its steps).
    static double realtimeSinceStartup();
    // Wall-clock seconds since the engine started, in every mode, fixed-step runs included.
    static double wallTimeSinceStartup();
    // Frames begun since the engine started; the first frame is 1.
    static int64_t frameCount() { return state_.frameCount; }

  private:
    friend class Engine;

    static void Reset(const Clock* clock);
    static void BeginFrame(double unscaledDelta);

    static inline TimeState state_;
};

}  // namespace engine
