-- The main script of the sample game: reports what the host gave it, runs the hot update, takes
-- the updated scripts into use, runs a short script task, loads from the packs and enters the
-- battle scene with its head-up display, shows it for a few seconds and keeps a picture of it,
-- opens the shop over it, uses the shop's screen, then quits. An alarm loops while the battle is
-- shown; the shop has its interface sounds and an ambience.
local log = require "game.log"
local loader = require "game.loader"
local update = require "game.update"
local hud = require "game.hud"
local shop = require "game.shop"
local sounds = require "game.sounds"

local GLOBALS = { "_OPEN_AUTOUPDATE", "_ANDROID", "_PUBLISH", "_OVERSEAS" }

local function report_globals()
    for _, name in ipairs(GLOBALS) do
        log.info("auto_update: global " .. name .. " = " .. tostring(_G[name]))
    end
    log.info("auto_update: channel " .. ChannelDefines.GetChannelID() .. ", version "
        .. GUtility.GameVersion() .. ", platform " .. GUtility.GetPlatformName())
end

local function run_task(done)
    local holder = Engine.GameObject("auto_update")
    local bridge = holder:AddComponent(Engine.Behaviour)
    bridge:StartCoroutine(function()
        for step = 1, 3 do
            log.info("auto_update: task step " .. step .. " at frame " .. Engine.Time.frameCount)
            coroutine.yield(nil)
        end
        coroutine.yield(Engine.WaitForSeconds(0.1))
        log.info("auto_update: task done at frame " .. Engine.Time.frameCount)
        done()
    end)
end

-- The battle stays on screen this long (scaled seconds) before the shop opens over it.
local BATTLE_SECONDS = 2

local function stay_in_battle(done)
    local holder = Engine.GameObject("battle_clock")
    holder:AddComponent(Engine.Behaviour):StartCoroutine(function()
        coroutine.yield(Engine.WaitForSeconds(BATTLE_SECONDS))
        log.info("auto_update: battle shown until frame " .. Engine.Time.frameCount)
        done()
    end)
end

-- A picture of the battle, kept in the data folder for the player to share.
local function keep_battle_picture(done)
    PhoneUtility.ScreenShot(nil, "shots/battle.png", function(_, ok)
        log.info("auto_update: battle picture " .. (ok and "kept" or "not kept"))
        done()
    end)
end

local function report_version()
    -- The update may have replaced the module: load it again from the current index.
    package.loaded["game.version"] = nil
    log.info("auto_update: version " .. require("game.version").text)
end

local function play()
    sounds.register()
    run_task(function()
        loader.title(function(title)
            log.info("auto_update: title " .. tostring(title))
            loader.logo(function(size)
                log.info("auto_update: logo " .. size)
                loader.battle(function(scene)
                    log.info("auto_update: scene " .. scene)
                    log.info("auto_update: hud " .. tostring(hud.show(1)))
                    sounds.play("alarm")
                    stay_in_battle(function()
                        sounds.stop(sounds.ALARM)
                        keep_battle_picture(function() shop.play(Engine.Application.Quit) end)
                    end)
                end)
            end)
        end)
    end)
end

function main()
    log.info("auto_update: start, " .. require("game.banner").text)
    report_globals()
    report_version()
    update.run(function(ok)
        if not ok then
            Engine.Application.Quit()
            return
        end
        report_version()
        play()
    end)
end
