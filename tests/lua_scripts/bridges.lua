-- Behaviour bridges: binding, the events each kind forwards, and the errors of Bind.
require "harness"
plan(35)

local events = {}
local function record(who, event)
    return function(self, ...)
        table.insert(events, {who = who, event = event, self = self, n = select("#", ...), ...})
    end
end
local function calls(who, event)
    local found = {}
    for _, e in ipairs(events) do
        if e.who == who and e.event == event then found[#found + 1] = e end
    end
    return found
end
local function bindAll(who)
    local list = {}
    for name, index in pairs(BehaviourFunc) do
        if name ~= "Max" then list[#list + 1] = {index, record(who, name)} end
    end
    return list
end

local go = Engine.GameObject("bridged")
local selves = {base = {}, app = {}, drag = {}}
local ok1, base = LuaBridgeBase.Bind(LuaBridgeType.Base, go, selves.base, bindAll("base"))
local ok2, app = LuaBridgeBase.Bind(LuaBridgeType.Application, go, selves.app, bindAll("app"))
local ok3, drag = LuaBridgeBase.Bind(LuaBridgeType.Dragable, go, selves.drag, bindAll("drag"))
expect("Bind returns true, then the component of the kind asked",
       ok1 == true and ok2 == true and ok3 == true and getmetatable(base).__name == "LuaBridgeBase" and
       getmetatable(app).__name == "LuaBridgeApplication" and getmetatable(drag).__name == "LuaBridgeDragable")
expect("the component sits on the object",
       rawequal(base.gameObject, go) and rawequal(go:GetComponent(LuaBridgeApplication), app) and
       #go:GetComponents(LuaBridgeBase) == 3)
expect("nothing is called before the first frame", #events == 0)

-- Later elements for the same slot replace earlier ones, nil included.
local doomed = Engine.GameObject("doomed")
local replaced = {}
LuaBridgeBase.Bind(LuaBridgeType.Base, doomed, {}, {
    {BehaviourFunc.Start, function() replaced.cleared = true end},
    {BehaviourFunc.Start, nil},
    {BehaviourFunc.OnDestroy, function() replaced.first = true end},
    {BehaviourFunc.OnDestroy, function() replaced.second = true end},
})

-- A nil self table: logged, and the bridge forwards nothing; the list is not even read.
local nilCalled = false
local okNil, nilBridge = LuaBridgeBase.Bind(LuaBridgeType.Application, go, nil,
                                            {{BehaviourFunc.Start, function() nilCalled = true end},
                                             {BehaviourFunc.Update, function() nilCalled = true end}})
expect("a nil self table still gives the component", okNil == true and nilBridge ~= nil)
expect("with a nil self table the list is not read", pcall(LuaBridgeBase.Bind, 0, go, nil, 5))
local okEmpty = LuaBridgeBase.Bind(LuaBridgeType.Base, go, {}, {})
expect("an empty bind list is fine", okEmpty == true)

-- Bad calls raise and add nothing.
local before = #go:GetComponents(Engine.Component)
expect_error("a kind above 2 raises", "bad bridge kind 3", LuaBridgeBase.Bind, 3, go, {}, {})
expect_error("a negative kind raises", "bad bridge kind -1", LuaBridgeBase.Bind, -1, go, {}, {})
expect_error("a kind beyond 32 bits is named as written", "bad bridge kind 4294967296", LuaBridgeBase.Bind, 1 << 32, go, {}, {})
expect_error("a slot above 10 raises", "bad slot 11", LuaBridgeBase.Bind, 0, go, {}, {{11, print}})
expect_error("a negative slot raises", "bad slot -1", LuaBridgeBase.Bind, 0, go, {}, {{-1, print}})
expect_error("a slot that is no integer raises", "bad slot Start", LuaBridgeBase.Bind, 0, go, {}, {{"Start", print}})
expect_error("an element that is no pair raises", "element 2 is a number", LuaBridgeBase.Bind, 0, go, {}, {{0, print}, 5})
expect_error("a value that is no function raises", "function expected, got number", LuaBridgeBase.Bind, 0, go, {}, {{0, 5}})
expect_error("a bind list that is no table raises", "bad argument #4", LuaBridgeBase.Bind, 0, go, {}, "x")
expect_error("a self that is no table raises", "bad argument #3", LuaBridgeBase.Bind, 0, go, 5, {})
expect_error("an object that is no scene object raises", "Engine.GameObject expected, got table", LuaBridgeBase.Bind, 0, {}, {}, {})
local _, whole = pcall(function() LuaBridgeBase.Bind(3, go, {}, {}) end)
expect("an error names the calling line, then the whole message",
       tostring(whole):find("^bridges:%d+: LuaBridgeBase%.Bind: bad bridge kind 3 %(LuaBridgeType 0 to 2 expected%)$") ~= nil,
       whole)
expect("failed binds add no component", #go:GetComponents(Engine.Component) == before)

-- OnDestroy is the last call; a destroyed object cannot take a bridge.
local doomedSelf = {}
local destroyedWith = nil
LuaBridgeBase.Bind(LuaBridgeType.Base, doomed, doomedSelf, {{BehaviourFunc.OnDestroy, function(t) destroyedWith = t end}})
Engine.Object.Destroy(doomed)

-- An error in a bound function is logged and the bridge keeps forwarding.
local updates = 0
LuaBridgeBase.Bind(LuaBridgeType.Application, Engine.GameObject("failing"), {}, {
    {BehaviourFunc.Update, function()
        updates = updates + 1
        if frame() == 2 then error("update failed on purpose") end
    end},
})

at(1, function()
    for _, who in ipairs({"base", "app", "drag"}) do
        local starts = calls(who, "Start")
        expect("every kind forwards Start as f(t): " .. who, #starts == 1 and rawequal(starts[1].self, selves[who]) and starts[1].n == 0)
    end
    local first = calls("app", "Update")[1]
    expect("Update is f(t, dt)", first and rawequal(first.self, selves.app) and first.n == 1 and first[1] == Engine.Time.deltaTime and first[1] > 0)
    expect("a later element for a slot replaces the earlier one, nil included", replaced.cleared == nil)
end)

at(2, function()
    expect("OnDestroy forwards f(t)", rawequal(destroyedWith, doomedSelf))
    expect("the later of two functions for OnDestroy is kept", replaced.first == nil and replaced.second == true)
    expect_error("a destroyed object raises", "attempt to use a destroyed Engine.GameObject", LuaBridgeBase.Bind, 0, doomed, {}, {})
end)

at(3, function()
    expect("only the Application kind forwards frames",
           #calls("app", "Update") == 3 and #calls("base", "Update") == 0 and #calls("drag", "Update") == 0)
    Test.SendApplicationPause(true)
    Test.SendApplicationPause(false)
    Test.SendApplicationFocus(true)
    Test.SendApplicationQuit()
    local pauses = calls("app", "OnApplicationPause")
    expect("pause is f(t, true), resume f(t, false)", #pauses == 2 and pauses[1][1] == true and pauses[2][1] == false and rawequal(pauses[1].self, selves.app))
    local focus, quit = calls("app", "OnApplicationFocus"), calls("app", "OnApplicationQuit")
    expect("focus is f(t, true), quit f(t)", #focus == 1 and focus[1][1] == true and #quit == 1 and quit[1].n == 0)
    expect("application events reach only the Application kind",
           #calls("base", "OnApplicationPause") == 0 and #calls("drag", "OnApplicationFocus") == 0 and #calls("drag", "OnApplicationQuit") == 0)

    Test.Drag(go, 10, 20)
    local began, moved, ended = calls("drag", "OnBeginDrag"), calls("drag", "OnDrag"), calls("drag", "OnEndDrag")
    expect("drags reach the Dragable kind with the pointer data",
           #began == 1 and began[1][1].position == Engine.Vector2(10, 20) and began[1][1].pointerId == 1 and
           #moved == 1 and moved[1][1].delta == Engine.Vector2(5, 0) and moved[1][1].dragging and
           #ended == 1 and rawequal(ended[1].self, selves.drag))
    expect("drags reach no other kind", #calls("base", "OnBeginDrag") == 0 and #calls("app", "OnDrag") == 0)
end)

at(4, function()
    expect_eq("a failing function is still called in later frames", updates, 4)
    expect("a bridge bound with a nil self table forwarded nothing", nilCalled == false)
end)
