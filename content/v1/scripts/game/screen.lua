-- The canvas the host gives the "UI" object. The game's screens are laid out for 1280 x 720 and
-- scaled to the screen's height.
local screen = {}

-- The canvas's object, its scaler set; nil when the host gave none.
function screen.canvas()
    local canvas = Engine.GameObject.Find("UI/Canvas")
    if not canvas then return nil end
    local scaler = canvas:GetComponent(Engine.CanvasScaler)
    scaler.uiScaleMode = Engine.CanvasScaler.ScaleMode.ScaleWithScreenSize
    scaler.referenceResolution = Engine.Vector2(1280, 720)
    scaler.matchWidthOrHeight = 1
    return canvas
end

-- The centre of a rectangle in screen pixels (an overlay canvas's world units).
function screen.centre(rect)
    local corners = rect:GetWorldCorners()
    return (corners[1].x + corners[3].x) / 2, (corners[1].y + corners[3].y) / 2
end

-- A tap at (x, y) through the interface input, as a finger gives it: press, then release in
-- the next frame. For script tasks: it returns once the event system has handled both.
function screen.tap(x, y)
    Engine.UIInput.Press(x, y, 0)
    coroutine.yield(nil)
    Engine.UIInput.Release(x, y, 0)
    coroutine.yield(nil)
    coroutine.yield(nil)
end

return screen
