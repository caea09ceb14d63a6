-- AudioManager and AudioConfig as scripts see them: registration and its errors, play by define
-- and id with and without a callback (never called), the volume classes and the container.
require "harness"
plan(12)

-- No config path: each Play fails in its first step, in this frame, without a load on a worker.
AudioManager.RegisterConfig(1, "click", "", false, false)
expect_error("a taken id is a Lua error naming it", "id(1) is already registered",
             AudioManager.RegisterConfig, 1, "click2", "sounds/none", false, false)
expect_error("a taken define is a Lua error naming it", "define(click) is already registered",
             AudioManager.RegisterConfig, 2, "click", "sounds/none", false, false)
-- Neither failed registration entered its new key.
AudioManager.Play("click2")
AudioManager.Play(2)

local called = false
AudioManager.Play("click", function() called = true end)
AudioManager.Play(1, function() called = true end)
AudioManager.Play("click")
AudioManager.Play(1)

expect_eq("class 3 is no class", AudioManager.GetVolumeLevel(3), 1)
AudioManager.SetVolumeLevel(3, 0.5)
AudioManager.SetVolumeLevel(AudioConfig.VolumeType.MINOR, 0.25)
expect("only the three classes store a level",
       AudioManager.GetVolumeLevel(3) == 1 and AudioManager.GetVolumeLevel(1) == 0.25
       and AudioManager.GetVolumeLevel(0) == 1)
AudioManager.SetVolumeLevel(1, 1)
AudioManager.Mute(true)
AudioManager.Mute(false)

expect("Instance is the one instance", AudioManager.Instance ~= nil
       and AudioManager.Instance == AudioManager.Instance)
local sounds = Engine.GameObject("Sounds")
AudioManager.Instance.objectContainer = sounds.transform
expect("objectContainer reads back", AudioManager.Instance.objectContainer == sounds.transform)
expect_error("Instance is read-only", "read-only", function() AudioManager.Instance = nil end)

local config = AudioConfig()
expect("a new config: no clip, not looping, NORMAL",
       config.clip == nil and config.loop == false and config.volume == AudioConfig.VolumeType.NORMAL)
config.loop = true
config.volume = AudioConfig.VolumeType.FREQUENT
expect("its fields are writable", config.loop == true and config.volume == 2)
expect_error("a clip must be an audio clip", "Engine.AudioClip",
             function() config.clip = AudioConfig() end)
expect("the volume classes", AudioConfig.VolumeType.NORMAL == 0 and AudioConfig.VolumeType.MINOR == 1
       and AudioConfig.VolumeType.FREQUENT == 2 and AudioConfig.VolumeType.END == 3)

-- Nothing calls the callback later either.
at(10, function()
    expect("the callback is never called", not called)
end)
