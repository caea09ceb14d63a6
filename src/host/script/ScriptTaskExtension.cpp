/*
 * Runs a Lua function as an engine task. LuaCoroutine resumes a Lua thread step by step and turns
 * each yielded value into either a host routine to run inline or a Wait to suspend on. Yielded
 * values are recognised by trying typed conversions in turn.
 */
#include "host/script/ScriptTaskExtension.h"

#include "lua/Convert.h"
#include "lua/Thread.h"

namespace host {

namespace {

// The value converted to T when it is one, read from the main thread's stack.
template <class T>
std::optional<T> ValueAs(const lua::Ref& value) {
    lua_State* L = value.MainThread();
    // Without a main thread there is no stack to read from, so the value counts as not being a T.
    if (!L) return std::nullopt;
    value.Push(L);
    std::optional<T> out;
    if (lua::Convert<T>::Is(L, -1)) out = lua::Convert<T>::Get(L, -1);
    lua_pop(L, 1);
    return out;
}

template <class T>
bool TakeWait(const lua::Ref& value, engine::Wait& wait) {
    std::optional<T> as = ValueAs<T>(value);
    if (as) wait = std::move(*as);
    return as.has_value();
}

}  // namespace

engine::TaskHandle ScriptTaskExtension::StartCoroutine(engine::Component& component,
                                                       const lua::Function& function) {
    return component.StartCoroutine(LuaCoroutine(function));
}

// The function is taken by value because the coroutine frame can outlive the reference
// StartCoroutine was given.
engine::Task ScriptTaskExtension::LuaCoroutine(lua::Function function) {
    lua::Thread thread(function);
    std::shared_ptr<engine::Task> routine;
    for (;;) {
        // A yielded routine runs to its end before Lua continues: one with two steps causes two
        // waits, then the third MoveNext fails and Lua resumes in that same pass.
        if (routine) {
            if (routine->MoveNext()) {
                co_await engine::Wait(routine->Current());
                continue;
            }
            routine.reset();
        }
        lua::Thread::ResumeResult step = thread.Resume();
        if (!step.yielded) co_return;
        routine = RoutineOf(step.value);
        if (!routine) co_await WaitOf(step.value);
    }
}

engine::Task ScriptTaskExtension::RunRoutine(std::shared_ptr<engine::Task> routine) {
    while (routine->MoveNext())
        co_await engine::Wait(routine->Current());
}

std::shared_ptr<engine::Task> ScriptTaskExtension::RoutineOf(const lua::Ref& yielded) {
    // Nil, numbers and tables are ruled out here before any conversion is tried.
    if (yielded.Type() != LUA_TUSERDATA) return nullptr;
    return ValueAs<std::shared_ptr<engine::Task>>(yielded).value_or(nullptr);
}

engine::Wait ScriptTaskExtension::WaitOf(const lua::Ref& yielded) {
    engine::Wait wait;
    // The chain stops at the first type that matches, and only that attempt assigns wait.
    if (yielded.Type() == LUA_TUSERDATA &&
        (TakeWait<engine::WaitForSeconds>(yielded, wait) ||
         TakeWait<engine::WaitForSecondsRealtime>(yielded, wait) ||
         TakeWait<engine::WaitForEndOfFrame>(yielded, wait) ||
         TakeWait<engine::TaskHandle>(yielded, wait) ||
         TakeWait<engine::AsyncOperationPtr>(yielded, wait)))
        return wait;
    // A bare yield, or a value of no listed type, resumes on the next frame.
    return engine::NextFrame{};
}

}  // namespace host
