#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/Wait.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

// What a script task can yield to wait on (see host/script/ScriptTaskExtension.h).
namespace host {

void RegisterEngineWaitForSeconds(lua::State& s) {
    lua::ValueClass<engine::WaitForSeconds>(s, "Engine.WaitForSeconds",
                                            "Yielded from a script task: waits in scaled time.")
        .Constructor<float>({"A wait of this many seconds.", {"seconds"}});
}

void RegisterEngineWaitForSecondsRealtime(lua::State& s) {
    lua::ValueClass<engine::WaitForSecondsRealtime>(
        s, "Engine.WaitForSecondsRealtime", "Yielded from a script task: waits in real time.")
        .Constructor<float>({"A wait of this many real seconds.", {"seconds"}});
}

void RegisterEngineWaitForEndOfFrame(lua::State& s) {
    lua::ValueClass<engine::WaitForEndOfFrame>(
        s, "Engine.WaitForEndOfFrame",
        "Yielded from a script task: waits for the end of the frame.")
        .Constructor<>("A wait for the end of this frame.");
}

// The handle of a started task: StopCoroutine takes it, yielding it waits for the task's end.
void RegisterEngineCoroutine(lua::State& s) {
    lua::ValueClass<engine::TaskHandle>(
        s, "Engine.Coroutine",
        "The handle of a started script task; yield it to wait for the task's end.")
        .Equality();
}

// A host stepwise routine handed to scripts: yielding it from a script task runs it inline.
void RegisterEngineRoutine(lua::State& s) {
    lua::Class<engine::Task>(s, "Engine.Routine",
                             "A host routine handed to scripts; yield it to run it inline.")
        .Property("done", &engine::Task::Done, "Whether it has ended.");
}

void RegisterEngineAsyncOperation(lua::State& s) {
    lua::Class<engine::AsyncOperation>(s, "Engine.AsyncOperation",
                                       "Work that ends in a later frame; yield it to wait.")
        .Property("isDone", &engine::AsyncOperation::isDone, "Whether it has ended.")
        .Property("progress", &engine::AsyncOperation::progress, "0 to 1.");
}

}  // namespace host
