#pragma once

#include <functional>

namespace engine {

// The engine's queue of work for the main thread: any thread posts, the frame's second phase runs
// what was posted before the drain began, in order. Work posted during a drain runs next frame.
class MainThreadQueue {
  public:
    static void Post(std::function<void()> fn);
    static bool IsMainThread();
    // Runs the queued work; an exception is logged and the rest still runs. Returns how many ran.
    static size_t Drain();
    // Drops queued work without running it.
    static void Clear();
    // Makes the calling thread the main thread (the Engine does this when it starts).
    static void BindToCurrentThread();
};

}  // namespace engine
