-- Typed interface events driven from Lua: listeners by function identity, values, records.
require "harness"
plan(10)

local ev = Engine.UIEvent_int()
local seen = {}
local function add(n) seen[#seen + 1] = "add" .. n end
local function twice(n) seen[#seen + 1] = "twice" .. n end
ev:AddListener(add)
ev:AddListener(twice)
ev:AddListener(add)
ev:AddListener(nil)
ev:AddListener(function() error("listener fails on purpose") end)
ev:Invoke(1)
expect_eq("listeners run in order, each registration once, a failing one too",
          table.concat(seen, " "), "add1 twice1 add1")
expect_eq("nil is not registered", ev.listenerCount, 4)

seen = {}
ev:RemoveListener(add)
ev:RemoveListener(function(n) end)
ev:Invoke(2)
expect_eq("one remove takes every registration of that function, others stay",
          table.concat(seen, " "), "twice2")

-- Removing and adding again registers exactly once, however often it is done.
for _ = 1, 3 do
    ev:RemoveListener(twice)
    ev:AddListener(twice)
end
seen = {}
ev:Invoke(3)
expect_eq("remove then add keeps one registration", table.concat(seen, " "), "twice3")

local flag = Engine.UIEvent_bool()
local got
local function once(v)
    got = v
    flag:RemoveListener(once)
    flag:AddListener(function() got = "added during invoke" end)
end
flag:AddListener(once)
flag:Invoke(true)
expect_eq("a listener may remove itself; one added meanwhile waits", got, true)
flag:Invoke(false)
expect_eq("the added listener runs from the next invoke", got, "added during invoke")

local records = Engine.UIEvent_BaseEventData()
local kept
records:AddListener(function(data) kept = data end)
local data = Engine.BaseEventData()
records:Invoke(data)
data:Use()
expect("a record listener gets its own copy",
       kept ~= nil and not rawequal(kept, data) and kept.used == false and data.used == true)

local es = Engine.GameObject("EventSystem"):AddComponent(Engine.EventSystem)
expect("the event system is current, with the default threshold",
       rawequal(Engine.EventSystem.current, es) and es.pixelDragThreshold == 10)

local target = Engine.GameObject("trigger")
local trigger = target:AddComponent(Engine.EventTrigger)
local entry = Engine.EventTrigger.Entry()
entry.eventID = Engine.EventTriggerType.Select
local selected
entry.callback:AddListener(function(data) selected = data.selectedObject end)
local entries = trigger.triggers
table.insert(entries, entry)
trigger.triggers = entries
es:SetSelectedGameObject(target)
expect("an entry added from Lua hears its kind", rawequal(selected, target) and
       rawequal(es.currentSelectedGameObject, target))

local pointer = Engine.PointerEventData(es)
pointer.position = Engine.Vector2(5, 5)
Engine.UIInput.Press(5, 5)
Engine.UIInput.Release(5, 5, 0)
expect("nothing to hit: no hits and no pointer over anything",
       #es:RaycastAll(pointer) == 0 and not es:IsPointerOverGameObject())
