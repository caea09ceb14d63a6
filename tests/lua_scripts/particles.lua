-- Particle systems as scripts reach them: settings copied out and written back, the queries,
-- and a pooled one-shot effect that plays again, and finishes again, on every reuse.
require "harness"
plan(13)

local PS = Engine.ParticleSystem
local go = Engine.GameObject("hit")
local ps = go:AddComponent(PS)
expect("a new system plays on awake", ps.isPlaying and ps.main.playOnAwake and ps.isEmitting)

local main = ps.main
main.loop = false
main.duration = 0.1
main.startLifetime = PS.MinMaxCurve(0.2)
ps.main = main
local emission = ps.emission
emission.rateOverTime = PS.MinMaxCurve(0)
emission.bursts = {PS.Burst(0, PS.MinMaxCurve(8))}
ps.emission = emission
expect("module settings are copies written back",
       ps.main.loop == false and math.abs(ps.main.duration - 0.1) < 1e-6 and #ps.emission.bursts == 1
       and ps.emission.bursts[1].count.constant == 8)
local between = PS.MinMaxCurve(1, 3)
expect("a value between two constants", between.mode == Engine.ParticleSystemCurveMode.TwoConstants
       and between.constantMin == 1 and between.constantMax == 3)

ps:Simulate(0.05)
expect("Simulate steps at once and pauses", ps.particleCount == 8 and ps.isPaused and ps:IsAlive())
ps:Stop(true, Engine.ParticleSystemStopBehavior.StopEmittingAndClear)
expect("stop and clear", ps.isStopped and ps.particleCount == 0 and not ps:IsAlive())
go:SetActive(false)  -- parked in its pool

-- The finish test an effect makes: not playing and no live particles.
local function finished()
    return not ps.isPlaying and ps.particleCount == 0
end

local plays = {}
local function play(n, first)
    at(first, function()
        go:SetActive(true)
        expect("reuse " .. n .. " restarts it", ps.isPlaying and not finished())
    end)
    -- The first time it also starts (the frame after), so its burst may come a frame later.
    at(first + 2, function()
        expect_eq("reuse " .. n .. " bursts", ps.particleCount, 8)
    end)
    -- The particles live 0.2 s: 12 frames after their own.
    at(first + 12, function()
        expect("reuse " .. n .. " is not finished while its particles live", not finished())
    end)
    at(first + 14, function()
        expect("reuse " .. n .. " finishes when its particles die", finished())
        go:SetActive(false)
    end)
end
play(1, 1)
play(2, 20)
