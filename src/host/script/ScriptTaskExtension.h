#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "lua/Function.h"
#include "lua/Ref.h"

namespace host {

// Lua functions as stepwise tasks of a component. The function runs in its own Lua thread; what
// it yields says what to wait for before it is resumed:
//   nil, a number, or anything unknown   the next frame
//   Engine.WaitForSeconds(s) and the other engine waits, a task handle, an async operation
//                                        as the engine waits for them
//   a host routine (Engine.Routine)      the routine runs inline, its first step at once, each of
//                                        its waits handed to the engine; the function resumes
//                                        in the step in which the routine ends
// `coroutine.yield` returns nothing to the script. A Lua error ends the task and is logged with
// its traceback; an error in a host routine ends it and is reported by the engine.
class ScriptTaskExtension {
  public:
    // Starts LuaCoroutine(function) on `component`; the first step runs inside this call.
    static engine::TaskHandle StartCoroutine(engine::Component& component,
                                             const lua::Function& function);
    // A stepwise routine running `function`; its Lua thread is made at the first step.
    static engine::Task LuaCoroutine(lua::Function function);
    // A task that steps a shared host routine to its end, so a routine that scripts hold can be
    // started on a component without being taken from them.
    static engine::Task RunRoutine(std::shared_ptr<engine::Task> routine);

  private:
    // The host routine a yielded value holds, or nullptr.
    static std::shared_ptr<engine::Task> RoutineOf(const lua::Ref& yielded);
    // What the engine waits for on a yielded value.
    static engine::Wait WaitOf(const lua::Ref& yielded);
};

}  // namespace host
