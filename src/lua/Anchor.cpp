#include "lua/Anchor.h"

#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace lua::detail {

bool Anchor::EnterSlow(std::string_view operation) {
    if (closed_.load(std::memory_order_acquire)) {
        engine::Log::Error("Lua call refused: {0} after the Lua state was closed", operation);
        return false;
    }
    if (!IsMainThread()) {
        engine::Log::Error("Lua call refused: {0} called from a thread other than the main thread",
                           operation);
        return false;
    }
    if (hasPending_.load(std::memory_order_relaxed)) DrainPending();
    return true;
}

void Anchor::Release(int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    engine::MutexLock lock(mutex_);
    if (closed_.load(std::memory_order_acquire)) return;
    if (IsMainThread()) {
        luaL_unref(L_, LUA_REGISTRYINDEX, ref);
        return;
    }
    pending_.push_back(ref);
    hasPending_.store(true, std::memory_order_relaxed);
}

void Anchor::Close() {
    engine::MutexLock lock(mutex_);
    closed_.store(true, std::memory_order_release);
    pending_.clear();
}

void Anchor::DrainPending() {
    engine::MutexLock lock(mutex_);
    for (int ref : pending_)
        luaL_unref(L_, LUA_REGISTRYINDEX, ref);
    pending_.clear();
    hasPending_.store(false, std::memory_order_relaxed);
}

}  // namespace lua::detail
