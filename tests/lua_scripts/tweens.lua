-- The tweening exports as scripts use them: a custom ease written in Lua, the fluent settings,
-- a sequence's callbacks in order, the waypoint callback's index, shortcuts on a transform,
-- value types crossing (a rectangle offset, an int), and control by id and by target.
require "harness"
plan(13)

local v = 0
local order = {}
Tweens.To(function() return v end, function(x) v = x end, 10, 1)
    :SetEase(function(time, duration, amplitude, period)
        return (time / duration) * (time / duration)
    end)
    :OnStart(function() table.insert(order, "start") end)
    :OnComplete(function() table.insert(order, "complete") end)

local n = 0
Tweens.ToInt(function() return n end, function(x) n = x end, 7, 0.5):SetEase(Ease.Linear)
local pad = Engine.RectOffset(0, 0, 0, 0)
Tweens.ToRectOffset(function() return pad end, function(o) pad = o end,
                    Engine.RectOffset(10, 20, 30, 40), 0.5):SetDelay(0.25)

local seq = Tweens.Sequence()
seq:AppendCallback(function() table.insert(order, "seq begin") end)
   :AppendInterval(0.25)
   :AppendCallback(function() table.insert(order, "seq quarter") end)
   :InsertCallback(0.1, function() table.insert(order, "seq inserted") end)

local walker = Engine.GameObject("walker")
local reached = {}
Tweens.Path(walker.transform, {Engine.Vector3(1, 0, 0), Engine.Vector3(1, 1, 0)}, 0.5)
    :SetEase(Ease.Linear)
    :OnWaypointChange(function(i) table.insert(reached, i) end)

local box = Engine.GameObject("box")
local pausedAt = nil
local move = Tweens.Move(box.transform, Engine.Vector3(5, 0, 0), 1):SetId("box move")
local spinner = Engine.GameObject("spinner")
Tweens.Rotate(spinner.transform, Engine.Vector3(0, 0, 90), 1, RotateMode.Fast):SetLoops(-1, LoopType.Yoyo)
-- A typed tweener plays from its end value back to where it is, with or without a value.
local back = Engine.GameObject("back")
back.transform.position = Engine.Vector3(2, 0, 0)
Tweens.Move(back.transform, Engine.Vector3(6, 0, 0), 0.25):From()
local nudged = Engine.GameObject("nudged")
Tweens.Move(nudged.transform, Engine.Vector3(3, 0, 0), 0.25):From(true)

at(31, function()
    expect_near("a custom ease from Lua shapes the value", v, 2.5)
    expect_eq("an int tween rounds", n, 7)
    expect_eq("the sequence's callbacks came in order",
              table.concat(order, ","), "start,seq begin,seq inserted,seq quarter")
    expect_eq("the waypoint callback gets each index", table.concat(reached, ","), "0,1")
    expect_eq("From() plays from the end value back to the start", back.transform.position.x, 2)
    expect_eq("From(true) plays from an offset back to the start", nudged.transform.position.x, 0)
    expect_eq("pause by id reaches the tween", Tweens.Pause("box move"), 1)
    pausedAt = box.transform.position.x
    expect_eq("an unknown id reaches none", Tweens.Pause("no such id"), 0)
end)
at(40, function()
    expect("a paused tween holds still", pausedAt > 0 and box.transform.position.x == pausedAt)
    move:Complete()
    expect_eq("complete jumps to the end", box.transform.position.x, 5)
    expect_eq("kill by target reaches the endless rotation", Tweens.Kill(spinner.transform), 1)
end)
at(63, function()
    expect("the rectangle offset crossed as a value", pad.left == 10 and pad.bottom == 40)
    expect_eq("the tween completed", table.concat(order, ","),
              "start,seq begin,seq inserted,seq quarter,complete")
end)
