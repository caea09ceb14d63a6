#pragma once

#include <functional>

namespace engine {

// The engine's own queue, drained in the frame's second phase.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> fn);
    static bool IsMainThread();
    // Runs every job posted so far, in order; main thread only.
    static void Drain();
};

}  // namespace engine
