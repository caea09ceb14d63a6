-- Loads what the first screen needs through XRes.
local log = require "game.log"

local loader = {}

function loader.title(done)
    XRes.Load("UI/Title", "TextAsset", function(asset)
        if asset then
            done(asset.text:gsub("%s+$", ""))
        else
            log.info("title: not loaded")
            done(nil)
        end
    end)
end

function loader.logo(done)
    XRes.Load("ui/logo", "Engine.Texture2D", function(texture)
        done(texture and (texture.width .. "x" .. texture.height) or "none")
    end)
end

function loader.battle(done)
    XRes.LoadScene("Battle", function()
        done(Engine.SceneManager.GetActiveScene().name)
    end)
end

return loader
