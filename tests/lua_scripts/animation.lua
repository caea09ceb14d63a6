-- Keyframe clips from scripts: a clip loaded by path, added to an animation made by AddComponent,
-- played, faded, stopped and read back through its state.
require "harness"
plan(12)

local root = Engine.GameObject("Walker")
local arm = Engine.GameObject("Arm")
arm.transform:SetParent(root.transform, false)
local animation = root:AddComponent(Engine.Animation)
expect("scripts add the component", getmetatable(animation).__name == "Engine.Animation" and
       rawequal(root:GetComponent(Engine.Animation), animation))
-- The driver of `at` exists before the load calls back.
at(1000, function() end)

local function later(frames, fn)
    at(frame() + frames, fn)
end

XRes.Load("clips/bob", "AnimationClip", function(clip)
    expect("the clip loads by its kind's name", clip ~= nil and clip.length == 1 and clip.name == "bob" and
           clip.wrapMode == Engine.WrapMode.Loop)
    animation:AddClip(clip, "bob")
    animation:AddClip(clip, "bob2")
    expect("clips are kept by name", animation:GetClipCount() == 2 and animation:GetClip("bob") == clip)
    expect("an unknown clip does not play", animation:Play("nothing") == false and not animation.isPlaying)
    expect("a named clip plays", animation:Play("bob") and animation:IsPlaying("bob") and animation.isPlaying)
    local state = animation:GetState("bob")
    state.speed = 0
    state.time = 0.25
    expect("the state reads back", state.name == "bob" and state.length == 1 and state.normalizedTime == 0.25 and
           state.weight == 1 and state.enabled and state.wrapMode == Engine.WrapMode.Default)
    later(2, function()
        expect_near("the pose is sampled at the state's time", arm.transform.localPosition.x, 2.5)
        animation:CrossFade("bob2", 0.5)
        local fade = animation:GetState("bob2")
        expect("a cross-fade starts the new clip at weight 0", animation:IsPlaying("bob2") and fade.weight < 0.1)
        animation:CrossFade("bob", 0)
        expect("a fade of length 0 plays at once", animation:IsPlaying("bob") and not animation:IsPlaying("bob2"))
        animation:Stop("bob")
        expect("Stop stops one clip", not animation.isPlaying and state.time == 0)
        animation.wrapMode = Engine.WrapMode.PingPong
        expect("the animation's wrap mode goes to every state", state.wrapMode == Engine.WrapMode.PingPong)
        animation.clip = clip
        animation:RemoveClip("bob2")
        expect("the default clip plays without a name", animation:Play() and animation:IsPlaying("bob") and
               animation:GetState("bob2") == nil)
        done = true
    end)
end)
