-- The battle's head-up display, on the canvas the host gives the "UI" object: a bar along the
-- top with the game's name and the wave, and a button that runs the battle at double speed.
local log = require "game.log"
local screen = require "game.screen"

local hud = {}

local BAR_HEIGHT = 64

-- A child of `parent` stretched between two anchors, with `component` on it.
local function element(name, parent, component, anchorMin, anchorMax)
    local go = Engine.GameObject(name)
    local graphic = go:AddComponent(component)
    local rect = go.transform
    rect:SetParent(parent, false)
    rect.anchorMin = anchorMin
    rect.anchorMax = anchorMax
    return graphic, rect
end

local function label(name, parent, text, size, alignment)
    local t, rect = element(name, parent, Engine.Text, Engine.Vector2(0, 0), Engine.Vector2(1, 1))
    rect.sizeDelta = Engine.Vector2(-24, 0)
    t.fontSize = size
    t.alignment = alignment
    t.color = Engine.Color(1, 1, 1, 1)
    t.text = text
    return t
end

local function speed_button(bar)
    local image, rect = element("Speed", bar, Engine.Image, Engine.Vector2(1, 0.5), Engine.Vector2(1, 0.5))
    rect.pivot = Engine.Vector2(1, 0.5)
    rect.anchoredPosition = Engine.Vector2(-16, 0)
    rect.sizeDelta = Engine.Vector2(150, 44)
    image.color = Engine.Color(0.2, 0.45, 0.8, 1)
    local button = image.gameObject:AddComponent(Engine.Button)
    local text = label("Label", rect, "Speed x1", 22, Engine.TextAnchor.MiddleCenter)
    button.onClick:AddListener(function()
        local fast = Engine.Time.timeScale < 2
        Engine.Time.timeScale = fast and 2 or 1
        text.text = fast and "Speed x2" or "Speed x1"
        log.info("hud: speed x" .. Engine.Time.timeScale)
    end)
end

-- Builds the bar; false (with a line) when the host gave no canvas.
function hud.show(wave)
    local canvas = screen.canvas()
    if not canvas then
        log.info("hud: no UI/Canvas")
        return false
    end
    local bar, rect = element("HUD", canvas.transform, Engine.Image, Engine.Vector2(0, 1), Engine.Vector2(1, 1))
    rect.pivot = Engine.Vector2(0.5, 1)
    rect.sizeDelta = Engine.Vector2(0, BAR_HEIGHT)
    bar.color = Engine.Color(0.08, 0.1, 0.16, 0.8)
    label("Title", rect, "<b>Larkspin Defence</b>   <color=#ffd24a>Wave " .. wave .. "</color>", 28,
        Engine.TextAnchor.MiddleLeft)
    speed_button(rect)
    return true
end

return hud
