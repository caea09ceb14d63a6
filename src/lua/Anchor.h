#pragma once

#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

#include <lua.hpp>

#include "engine/core/Mutex.h"

namespace lua::detail {

// What references need of their state, shared with them so that a reference can outlive
// the state or be dropped on another thread without touching Lua there.
class Anchor {
  public:
    Anchor(lua_State* L, std::thread::id mainThread) : L_(L), mainThread_(mainThread) {}

    lua_State* L() const { return L_; }
    // The coroutine that the innermost Thread::Resume is running, or the main state outside
    // them. A resume names it as its caller, so nested resumes count the C calls below them.
    lua_State* Running() const { return running_; }
    void SetRunning(lua_State* L) { running_ = L; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // True on the main thread of an open state; otherwise logs that `operation` was refused.
    // Inline fast path: every callback passes here.
    bool Enter(std::string_view operation) {
        if (!closed_.load(std::memory_order_acquire) && IsMainThread() &&
            !hasPending_.load(std::memory_order_relaxed))
            return true;
        return EnterSlow(operation);
    }

    // Frees a registry reference now on the main thread, later (at the next Enter) elsewhere.
    void Release(int ref);

    // Called by the state before it closes: later releases do nothing.
    void Close();

  private:
    bool EnterSlow(std::string_view operation);
    void DrainPending();

    lua_State* L_;
    lua_State* running_ = L_;
    std::thread::id mainThread_;
    engine::Mutex mutex_;
    std::vector<int> pending_ GUARDED_BY(mutex_);
    std::atomic<bool> hasPending_{false};
    std::atomic<bool> closed_{false};
};

}  // namespace lua::detail
