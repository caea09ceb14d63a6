-- The game's sounds, registered once with the audio manager under an id and a define. The
-- shop's buttons play theirs through the GameSound components of its template; the script
-- plays the battle's alarm and the coin of a claim.
local log = require "game.log"

local sounds = { CLICK = 1, TOGGLE = 2, COIN = 3, ALARM = 4 }

local CONFIGS = {
    { sounds.CLICK, "click", "audio/click", false },
    { sounds.TOGGLE, "toggle", "audio/toggle", false },
    -- Claimed again and again: its object is kept and reused.
    { sounds.COIN, "coin", "audio/coin", true },
    { sounds.ALARM, "alarm", "audio/alarm", false },
}

function sounds.register()
    for _, c in ipairs(CONFIGS) do
        AudioManager.RegisterConfig(c[1], c[2], c[3], c[4], false)
    end
    -- The alarm is MINOR: it sits under the interface sounds.
    AudioManager.SetVolumeLevel(AudioConfig.VolumeType.MINOR, 0.5)
    log.info("sounds: registered " .. #CONFIGS)
end

function sounds.play(define)
    AudioManager.Play(define)
end

function sounds.stop(id)
    AudioManager.Stop(id)
end

return sounds
