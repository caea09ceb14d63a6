-- Helpers of the Lua-driven host tests. Each check logs "PASS <name>" or, at error level,
-- "FAIL <name>: <why>"; plan(n) tells the runner how many passes to expect, so a check that
-- never runs (a callback that never came) fails the test too.

function plan(n)
    Engine.Debug.Log("PLAN " .. n)
end

function expect(name, ok, why)
    if ok then
        Engine.Debug.Log("PASS " .. name)
    else
        Engine.Debug.LogError("FAIL " .. name .. ": " .. tostring(why))
    end
end

function expect_eq(name, actual, expected)
    expect(name, actual == expected,
           "got " .. tostring(actual) .. ", expected " .. tostring(expected))
end

function expect_near(name, actual, expected)
    expect(name, math.abs(actual - expected) < 1e-4,
           "got " .. tostring(actual) .. ", expected " .. tostring(expected))
end

-- The call must raise an error whose message holds `fragment` (plain text).
function expect_error(name, fragment, fn, ...)
    local ok, message = pcall(fn, ...)
    expect(name, not ok and tostring(message):find(fragment, 1, true) ~= nil,
           ok and "no error" or message)
end

function frame()
    return Engine.Time.frameCount
end

-- Runs fn(frame) during the update of the given frame, from an application bridge.
local scheduled = {}
local driver = nil
function at(frameNumber, fn)
    scheduled[frameNumber] = scheduled[frameNumber] or {}
    table.insert(scheduled[frameNumber], fn)
    if driver then return end
    driver = {}
    LuaBridgeBase.Bind(LuaBridgeType.Application, Engine.GameObject("harness"), driver, {
        {BehaviourFunc.Update, function()
            for _, f in ipairs(scheduled[frame()] or {}) do f(frame()) end
        end},
    })
end
