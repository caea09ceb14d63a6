-- Engine objects from scripts: scene objects, transforms, components, and weak handles.
require "harness"
plan(26)

local V3 = Engine.Vector3
local go = Engine.GameObject("player")
expect("a scene object by name", go.name == "player" and Engine.GameObject().name == "New Game Object")
expect("active flags and layer", go.activeSelf and go.activeInHierarchy and go.layer == 0)
go.layer = 5
go.name = "hero"
expect("name and layer are writable", go.layer == 5 and go.name == "hero")
expect("Find by name", rawequal(Engine.GameObject.Find("hero"), go) and Engine.GameObject.Find("nobody") == nil)
expect("instance ids differ", go:GetInstanceID() ~= Engine.GameObject("other"):GetInstanceID())

local t = go.transform
expect("the same object gives the same userdata", rawequal(t, go.transform) and rawequal(t.gameObject, go) and rawequal(go:GetComponent(Engine.Transform), t))
local seen = {[go] = true}
expect("objects work as table keys", seen[Engine.GameObject.Find("hero")] == true)

t.position = V3(1, 2, 3)
expect("position round-trips", t.position == V3(1, 2, 3) and t.localPosition == V3(1, 2, 3))
local child = Engine.GameObject("child").transform
child:SetParent(t, false)
expect("SetParent without keeping world position keeps local values", rawequal(child.parent, t) and child.position == V3(1, 2, 3) and t.childCount == 1)
expect("GetChild and Find", rawequal(t:GetChild(0), child) and rawequal(t:Find("child"), child) and t:GetChild(1) == nil and t:Find("none") == nil)
expect("a child's path finds it", rawequal(Engine.GameObject.Find("hero/child"), child.gameObject))
child.parent = nil
expect("clearing the parent", child.parent == nil and t.childCount == 0 and child.position == V3(1, 2, 3))

t.position = V3.zero
t:Translate(V3(0, 0, 2))
expect("Translate in its own space", t.position == V3(0, 0, 2))
t:Rotate(0, 90, 0)
expect_near("Rotate by euler angles", t.eulerAngles.y, 90)
t:Translate(1, 0, 0)
expect("Translate follows the rotation", t.position == V3(0, 0, 1))
t.rotation = Engine.Quaternion.identity
t:LookAt(V3(5, 0, 1))
expect("LookAt turns forward to the target", t.forward == V3.right)
t.localScale = V3(2, 2, 2)
expect("localScale is writable", t.localScale == V3(2, 2, 2))

local animator = go:AddComponent(Engine.Animator)
expect("AddComponent by class gives the component as its class",
       getmetatable(animator).__name == "Engine.Animator" and rawequal(go:GetComponent("Engine.Animator"), animator) and
       rawequal(animator:GetComponent(Engine.Transform), t))
expect("GetComponent finds bases and nothing else",
       rawequal(go:GetComponent(Engine.Behaviour), animator) and go:GetComponent(LuaBridgeBase) == nil and #go:GetComponents(Engine.Component) == 2)
expect_error("a transform cannot be added", "cannot be added by scripts", function() go:AddComponent(Engine.Transform) end)
expect_error("GetComponent needs a component class", "not a component class", function() go:GetComponent(Engine.Vector3) end)
animator.enabled = false
expect("Behaviour.enabled", animator.enabled == false and animator.isActiveAndEnabled == false)

Engine.Object.Destroy(go)
at(1, function()
    expect("an object queued for destruction lives to the end of the frame", go.name == "hero")
end)
at(2, function()
    expect_error("a destroyed object raises naming its type", "attempt to use a destroyed Engine.GameObject", function() return go.name end)
    expect_error("so do its components", "attempt to use a destroyed Engine.Transform", function() return t.position end)
    expect("a lookup no longer finds it", Engine.GameObject.Find("hero") == nil)
end)
