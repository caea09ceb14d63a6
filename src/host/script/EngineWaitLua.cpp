#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/task/Wait.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

// What a script task can yield to wait on (see host/script/ScriptTaskExtension.h).
namespace host {

void RegisterEngineWaitForSeconds(lua::State& s) {
    lua::ValueClass<engine::WaitForSeconds>(s, "Engine.WaitForSeconds").Constructor<float>();
}

void RegisterEngineWaitForSecondsRealtime(lua::State& s) {
    lua::ValueClass<engine::WaitForSecondsRealtime>(s, "Engine.WaitForSecondsRealtime")
        .Constructor<float>();
}

void RegisterEngineWaitForEndOfFrame(lua::State& s) {
    lua::ValueClass<engine::WaitForEndOfFrame>(s, "Engine.WaitForEndOfFrame").Constructor<>();
}

// The handle of a started task: StopCoroutine takes it, yielding it waits for the task's end.
void RegisterEngineCoroutine(lua::State& s) {
    lua::ValueClass<engine::TaskHandle>(s, "Engine.Coroutine").Equality();
}

// A host stepwise routine handed to scripts: yielding it from a script task runs it inline.
void RegisterEngineRoutine(lua::State& s) {
    lua::Class<engine::Task>(s, "Engine.Routine").Property("done", &engine::Task::Done);
}

void RegisterEngineAsyncOperation(lua::State& s) {
    lua::Class<engine::AsyncOperation>(s, "Engine.AsyncOperation")
        .Property("isDone", &engine::AsyncOperation::isDone)
        .Property("progress", &engine::AsyncOperation::progress);
}

}  // namespace host
