-- The main script. The update flow comes later; for now it loads from the packs and enters
-- the battle scene, logging what it got.
local log = require "game.log"
local loader = require "game.loader"

function main()
    log.info("auto_update: start")
    loader.title(function(title)
        log.info("auto_update: title " .. tostring(title))
        loader.logo(function(size)
            log.info("auto_update: logo " .. size)
            loader.battle(function(scene)
                log.info("auto_update: scene " .. scene)
            end)
        end)
    end)
end
