-- The main script of the update tests: runs one update pass and prints every stage it sees, the
-- questions it is asked and the version module before and after, as lines starting with "PROBE".
-- PROBE_ANSWER (OK by default, or CANCEL) answers every question.
local names = {}
for name, value in pairs(Updater.UpdateStage) do
    names[value] = name
end
local answer = os.getenv("PROBE_ANSWER") or "OK"
local ENDS = { Finish = true, DownloadApk = true, LagNet = true, Unknow = true }

local function say(text)
    print("PROBE " .. text)
end

-- Quits a few frames later, so that the pass can finish what it does after the report.
local function quit_after(frames)
    local holder = Engine.GameObject("probe")
    holder:AddComponent(Engine.Behaviour):StartCoroutine(function()
        for _ = 1, frames do
            coroutine.yield(nil)
        end
        say("quit")
        Engine.Application.Quit()
    end)
end

local function report_version()
    package.loaded["game.version"] = nil
    say("version " .. require("game.version"))
end

function main()
    report_version()
    local hander = UpdaterHander()
    local last
    hander.onUpdateStageChanged = function(stage)
        local name = names[stage] or tostring(stage)
        local line = string.format("stage %s %.2f [%s]", name, hander.Progress, hander.LastInfo)
        if line ~= last then say(line) end
        last = line
        if name == "DownloadApk" then say("apk " .. hander.ForceUpdateURL) end
        if name == "Finish" then report_version() end
        if ENDS[name] then
            say("end " .. name)
            quit_after(2)
        end
    end
    hander.onHandleComfirm = function(question)
        say("question " .. question .. " [" .. hander.LastInfo .. "] " .. answer)
        hander.currentConfirmResult = UpdaterHander.ConfirmResult[answer]
        if answer == "CANCEL" then quit_after(30) end
    end
    Updater.SetUpdaterHander(hander)
    Updater.BeginUpdate(true)
end
