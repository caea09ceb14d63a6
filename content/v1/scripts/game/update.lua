-- The hot-update flow: runs one update pass and logs every stage with a progress bar and the
-- download speed; answers every question with OK. `done(ok)` runs once the pass has ended.
local log = require "game.log"

local update = {}

local BAR_WIDTH = 10
local FAILURES = { DownloadApk = true, LagNet = true, Unknow = true, DiskFull = true }

local stage_names = {}
for name, value in pairs(Updater.UpdateStage) do
    stage_names[value] = name
end

local function bar(progress)
    local clamped = math.max(0, math.min(1, progress))
    local filled = math.floor(clamped * BAR_WIDTH + 0.5)
    return "[" .. string.rep("#", filled) .. string.rep(".", BAR_WIDTH - filled) .. "] "
        .. math.floor(clamped * 100 + 0.5) .. "%"
end

local last_line

-- Progress comes every frame while a file is in transfer: log a line when its text changes.
local function report(hander, name)
    local line = "update: " .. name .. " " .. bar(hander.Progress)
    if name == "DownloadRes" then
        line = line .. string.format(" %.2fM %s", hander.TotalMegabyte, hander.DownloadSpeedFormat)
    end
    if line ~= last_line then log.info(line) end
    last_line = line
end

function update.run(done)
    local hander = UpdaterHander()
    local ended = false
    local function finish(ok)
        if ended then return end
        ended = true
        Updater.Clear()
        done(ok)
    end
    hander.onUpdateStageChanged = function(stage)
        local name = stage_names[stage] or tostring(stage)
        report(hander, name)
        if name == "Finish" then
            finish(true)
        elseif FAILURES[name] then
            if name == "DownloadApk" then log.info("update: new build at " .. hander.ForceUpdateURL) end
            log.info("update: failed at " .. name)
            finish(false)
        end
    end
    hander.onHandleComfirm = function(question)
        log.info("update: question " .. question .. " " .. hander.LastInfo .. " -> OK")
        hander.currentConfirmResult = UpdaterHander.ConfirmResult.OK
    end
    Updater.SetUpdaterHander(hander)
    Updater.BeginUpdate(true)
end

return update
