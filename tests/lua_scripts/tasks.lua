-- Lua functions as stepwise tasks: what each yielded value waits for, stops and errors.
require "harness"
plan(23)

local _, host = LuaBridgeBase.Bind(LuaBridgeType.Base, Engine.GameObject("tasks"), {}, {})
local function start(fn) return host:StartCoroutine(fn) end

local ran = false
local handle = start(function() ran = true end)
expect("a function that never yields runs to its end inside StartCoroutine", ran and handle ~= nil and not Test.IsRunning(handle))

start(function()
    local f0 = frame()
    local count = select("#", coroutine.yield())
    expect("yielding nothing resumes in the next frame, with no values", frame() == f0 + 1 and count == 0)
    f0 = frame()
    coroutine.yield(nil)
    expect_eq("yield nil waits one frame", frame() - f0, 1)
    f0 = frame()
    coroutine.yield(5)
    coroutine.yield({})
    expect_eq("numbers and unknown values wait one frame each", frame() - f0, 2)
    f0 = frame()
    coroutine.yield(Engine.WaitForEndOfFrame())
    expect_eq("WaitForEndOfFrame resumes in the same frame", frame(), f0)
end)

start(function()
    local f0, t0 = frame(), Engine.Time.time
    coroutine.yield(Engine.WaitForSeconds(0.1))
    expect("WaitForSeconds(0.1) waits 6 fixed frames", frame() - f0 == 6 and Engine.Time.time - t0 >= 0.1 - 1e-6)
    f0 = frame()
    coroutine.yield(Engine.WaitForSecondsRealtime(0.05))
    expect_eq("WaitForSecondsRealtime(0.05) waits 3 fixed frames", frame() - f0, 3)
end)

start(function()
    local f0 = frame()
    local routine = Test.HostRoutine(0)
    coroutine.yield(routine)
    expect("a host routine that ends at once resumes the function in the same step", frame() == f0 and routine.done)
    coroutine.yield()
    f0 = frame()
    routine = Test.HostRoutine(3)
    coroutine.yield(routine)
    expect("a host routine that yields three times holds the function for three waits", frame() - f0 == 3 and routine.done)
    f0 = frame()
    coroutine.yield(Test.TimedRoutine(0.1))
    expect_eq("the host routine's own wait is what the task waits for", frame() - f0, 6)
end)

start(function()
    local inner = start(function() coroutine.yield() coroutine.yield() end)
    expect("a started task runs until its first wait", Test.IsRunning(inner))
    coroutine.yield(inner)
    expect("yielding a task handle waits for that task to end", not Test.IsRunning(inner))
end)

-- The first step runs inside StartCoroutine, whose call the main state is still in.
start(function()
    local ok, module = pcall(require, "modules.task_module")
    expect("a task requires a module as any script does", ok and module.answer == 42, module)
    coroutine.yield()
    local found, message = pcall(require, "modules.nowhere")
    expect("a task's require of a missing module fails as a Lua error", not found and tostring(message):find("no source 'modules.nowhere'", 1, true), message)
end)

local operation = Test.NewOperation()
start(function()
    coroutine.yield(operation)
    expect("yielding an operation waits until it is done", frame() == 3)
end)
at(3, function() Test.Complete(operation) end)

local routineHandle = host:StartCoroutine(Test.HostRoutine(2))
expect("StartCoroutine takes a host routine too", Test.IsRunning(routineHandle))
at(3, function() expect("the routine task ends with the routine", not Test.IsRunning(routineHandle)) end)

local stopped = false
local stopHandle = start(function() coroutine.yield() coroutine.yield() stopped = true end)
at(1, function() host:StopCoroutine(stopHandle) end)

local hostless = Engine.GameObject("hostless")
local _, doomedHost = LuaBridgeBase.Bind(LuaBridgeType.Base, hostless, {}, {})
local orphanResumed = false
doomedHost:StartCoroutine(function() coroutine.yield() coroutine.yield() orphanResumed = true end)
Engine.Object.Destroy(hostless)

local _, crowded = LuaBridgeBase.Bind(LuaBridgeType.Base, Engine.GameObject("crowded"), {}, {})
local all = 0
for _ = 1, 3 do crowded:StartCoroutine(function() coroutine.yield() coroutine.yield() all = all + 1 end) end
at(1, function() crowded:StopAllCoroutines() end)

local afterError = false
start(function() coroutine.yield() error("task failed on purpose") end)
start(function() coroutine.yield() coroutine.yield() afterError = true end)
start(function() coroutine.yield(Test.FailingRoutine()) afterError = "resumed" end)

local inactive = Engine.GameObject("inactive")
local _, sleeper = LuaBridgeBase.Bind(LuaBridgeType.Base, inactive, {}, {})
inactive:SetActive(false)
expect("an inactive object starts nothing", sleeper:StartCoroutine(function() end) == nil)
expect_error("StartCoroutine needs a function", "a function or an Engine.Routine is needed", function() host:StartCoroutine(nil) end)

at(5, function()
    expect("a stopped task is not resumed", stopped == false)
    expect("a task whose object went away is not resumed", orphanResumed == false)
    expect("StopAllCoroutines stops every task of the component", all == 0)
    expect("other tasks run on after a task failed", afterError == true)
end)
