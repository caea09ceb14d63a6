-- Sources and the listener as scripts reach them, on the fixed clock (800 mix frames a frame):
-- a clip ends in the frame whose mix reaches its end, pause holds it, the listener's pause
-- holds it but leaves it playing, and what plays is heard at its level.
require "harness"
plan(14)

Test.RecordMix()
local clip = Test.LevelClip(0.5, 0.8)
expect("the clip's facts", math.abs(clip.length - 0.5) < 1e-6 and clip.frequency == 48000
       and clip.channels == 1 and clip.samples == 24000)

local go = Engine.GameObject("sound")
local source = go:AddComponent(Engine.AudioSource)
expect("a new source plays on awake but has nothing to play", source.playOnAwake
       and not source.isPlaying and source.clip == nil)
source.clip = clip
source.volume = 0.5
source.pitch = 5
expect_eq("pitch is clamped", source.pitch, 3)
source.pitch = 1
source:Play()

-- Half a second is 30 frames of mix.
at(29, function()
    expect("it plays until its end", source.isPlaying)
    expect_near("its time", source.time, 29 / 60)
end)
at(30, function()
    expect("it ends in the frame its mix reaches the end", not source.isPlaying)
    expect_near("heard at volume times level", Test.MixPeak(0, 24000), 0.4)
    expect_eq("silent after its end", Test.MixPeak(24000, 24800), 0)
    source:Play()
    source:Pause()
end)
at(35, function()
    expect("a paused source is not playing and holds", not source.isPlaying and source.time == 0)
    source:UnPause()
    Engine.AudioListener.pause = true
end)
at(45, function()
    expect("the listener's pause holds it playing", source.isPlaying and source.time == 0
           and Engine.AudioListener.pause)
    Engine.AudioListener.pause = false
    source.ignoreListenerPause = true
    source:PlayOneShot(clip, 0.5)
end)
at(46, function()
    expect_near("it goes on after the listener's pause", source.time, 1 / 60)
    expect("the one-shot sums with the clip", Test.MixPeak(36000, 36800) > 0.59)
    source:Stop()
    expect("stop ends clip and one-shot", not source.isPlaying and source.time == 0)
    source.clip = clip
    source.mute = true
    source:Play()
end)
at(50, function()
    expect("a muted source plays in silence", source.isPlaying
           and Test.MixPeak(37600, 40000) == 0)
end)
