-- Animator state events reach every bridge on the animated object, whatever its kind.
require "harness"
plan(9)

local go = Engine.GameObject("animated")
local seen = {}
local selves = {}
for _, kind in ipairs({LuaBridgeType.Base, LuaBridgeType.Application, LuaBridgeType.Dragable}) do
    selves[kind] = {}
    LuaBridgeBase.Bind(kind, go, selves[kind], {
        {BehaviourFunc.OnAnimatorStateEnter, function(t, info) table.insert(seen, {kind = kind, what = "enter", info = info, self = t}) end},
        {BehaviourFunc.OnAnimatorStateExit, function(t, info) table.insert(seen, {kind = kind, what = "exit", info = info, self = t}) end},
    })
end
local animator = Test.AddAnimator(go, {"Idle", "Run"})
local quiet = Test.AddAnimator(Engine.GameObject("quiet"), {"Idle", "Run"})

local function all(from, to, what, state)
    for i = from, to do
        local e = seen[i]
        if not e or e.what ~= what or not e.info:IsName(state) or not rawequal(e.self, selves[e.kind]) then return false end
    end
    return true
end

expect("the animator is a component scripts see as such", getmetatable(animator).__name == "Engine.Animator" and rawequal(go:GetComponent(Engine.Animator), animator))

at(1, function()
    expect("starting the animator enters the default state at every bridge", #seen == 3 and all(1, 3, "enter", "Idle"))
    local info = seen[1].info
    expect("the state info carries hashes and length",
           info.shortNameHash == Engine.Animator.StringToHash("Idle") and info:IsName("Base Layer.Idle") and
           not info:IsName("Run") and info.normalizedTime == 0 and info.length == 0.5)
    animator:Play("Run")
    expect("playing a state exits the old one everywhere, then enters the new one", #seen == 9 and all(4, 6, "exit", "Idle") and all(7, 9, "enter", "Run"))
    local kinds = {}
    for i = 7, 9 do kinds[seen[i].kind] = true end
    expect("each kind of bridge got it", kinds[0] and kinds[1] and kinds[2])
    quiet:Play("Run")
    expect("an object without bridges takes the events quietly", #seen == 9)
    animator:Play("Fly")
    expect("an unknown state changes nothing", #seen == 9 and animator:GetCurrentAnimatorStateInfo(0):IsName("Run"))
end)

at(2, function()
    local info = animator:GetCurrentAnimatorStateInfo(0)
    expect_near("normalized time advances by delta time over length", info.normalizedTime, Engine.Time.deltaTime / 0.5)
    animator.speed = 0
    expect("speed is a property", animator.speed == 0)
end)
