#pragma once

#include <functional>
#include <vector>

#include "engine/core/Mutex.h"

namespace host {

// Hands work from any thread to the main thread, which runs it once per frame.
class CallbackHelp {
  public:
    // Any thread. Waits while a pass runs on the main thread.
    static void CallOnMainThread(std::function<void()> function);
    // Main thread, once per frame: runs every queued action in order, including those that
    // the actions queue on the main thread, then empties the queue. An action that throws is
    // logged and the pass goes on.
    static void DoAction();

  private:
    static void _Invoke(const std::function<void()>& action);

    // Re-entrant: an action may queue another while the pass holds the lock.
    static engine::RecursiveMutex lock_;
    static std::vector<std::function<void()>> mainThreadActions GUARDED_BY(lock_);
};

}  // namespace host
