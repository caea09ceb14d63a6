/*
 * Steps a Lua coroutine from host code. The constructor puts the function on a new coroutine's
 * stack, each Resume runs it to its next yield or its end, and TakeResults turns the yielded
 * values into one Ref. The status decides whether a resume is allowed, and a dead thread stays
 * dead.
 */
#include "lua/Thread.h"

#include "engine/core/Log.h"
#include "lua/Anchor.h"
#include "lua/Traceback.h"

namespace lua {

namespace {

const char* StatusName(Thread::Status status) {
    switch (status) {
        case Thread::Status::Ready:
            return "ready";
        case Thread::Status::Suspended:
            return "suspended";
        case Thread::Status::Running:
            return "running";
        case Thread::Status::Dead:
            break;
    }
    return "dead";
}

}  // namespace

Thread::Thread(const Function& fn) {
    detail::Anchor* anchor = fn.Anchor();
    if (!anchor || !anchor->Enter("Thread")) return;
    if (fn.Type() != LUA_TFUNCTION) {
        engine::Log::Error("Lua thread not made: a function is needed");
        return;
    }
    lua_State* L = anchor->L();
    co_ = lua_newthread(L);
    // The Ref is taken before the pop, since it keeps the coroutine from being collected.
    thread_ = Ref(L, -1);
    lua_pop(L, 1);
    fn.Push(co_);
    status_ = Status::Ready;
}

Thread::ResumeResult Thread::Resume() {
    // A dead thread may hold no anchor, so this check has to come before thread_ is used.
    if (status_ != Status::Ready && status_ != Status::Suspended) {
        engine::Log::Error("Lua thread resumed while {0}: it counts as ended", StatusName(status_));
        return {};
    }
    detail::Anchor* anchor = thread_.Anchor();
    // A refusal leaves the status as it was, so the main thread can still resume later.
    if (!anchor->Enter("Thread.Resume")) return {};
    lua_State* L = anchor->L();
    status_ = Status::Running;
    int count = 0;
    lua_State* caller = anchor->Running();
    anchor->SetRunning(co_);
    int rc = lua_resume(co_, caller, 0, &count);
    anchor->SetRunning(caller);
    if (rc == LUA_YIELD) {
        status_ = Status::Suspended;
        return {true, TakeResults(count)};
    }
    status_ = Status::Dead;
    if (rc != LUA_OK) {
        // The failed coroutine's stack is still intact here; lua_resetthread would unwind it and
        // lose the traceback.
        const char* message = lua_tostring(co_, -1);
        luaL_traceback(L, co_, message ? message : "(error object is not a string)", 0);
        detail::LogLuaError(L, "thread");
        lua_pop(L, 1);
        lua_resetthread(co_);
    } else {
        lua_settop(co_, 0);
    }
    return {};
}

// The yielded values leave the thread's stack, so the next resume passes it nothing.
Ref Thread::TakeResults(int count) {
    Ref out;
    // With 3 values on the stack and count 2, base is 2: slots 2 and 3 are taken and slot 1 stays.
    int base = lua_gettop(co_) - count + 1;
    if (count == 1) {
        out = Ref(co_, base);
    } else if (count > 1) {
        lua_createtable(co_, count, 0);
        for (int i = 0; i < count; ++i) {
            lua_pushvalue(co_, base + i);
            lua_rawseti(co_, -2, i + 1);
        }
        out = Ref(co_, -1);
    }
    lua_settop(co_, base - 1);
    return out;
}

}  // namespace lua
