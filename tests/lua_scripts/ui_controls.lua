-- Controls driven from Lua through injected input: a click on a button, typing into a field
-- with a validation callback, a toggle group and a slider.
require "harness"
plan(13)

local canvas = Engine.GameObject("Canvas")
canvas:AddComponent(Engine.Canvas)
canvas:AddComponent(Engine.GraphicRaycaster)
local events = Engine.GameObject("EventSystem"):AddComponent(Engine.EventSystem)

-- A control on an image at the canvas's centre (the screen's), shifted by dx pixels.
local function control(name, cls, dx)
    local go = Engine.GameObject(name)
    go.transform:SetParent(canvas.transform, false)
    go:AddComponent(Engine.Image)
    go.transform.sizeDelta = Engine.Vector2(100, 40)
    go.transform.anchoredPosition = Engine.Vector2(dx, 0)
    return go:AddComponent(cls)
end

local centre = Engine.Vector2(Engine.Screen.width / 2, Engine.Screen.height / 2)
local function tap(dx)
    local at = centre + Engine.Vector2(dx, 0)
    Engine.UIInput.Press(at.x, at.y, 0)
    Engine.UIInput.Release(at.x, at.y, 0)
end

local button = control("Button", Engine.Button, -200)
local clicks = 0
local function onClick() clicks = clicks + 1 end
button.onClick:AddListener(onClick)
expect("a button's control is a selectable with a colour tint",
       button.transition == Engine.Selectable.Transition.ColorTint and button.interactable)

local texture = Engine.Texture2D(2, 2)
local pressedSprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 2, 2), Engine.Vector2(0.5, 0.5))
local sprites = button.spriteState
sprites.pressedSprite = pressedSprite
button.spriteState = sprites
expect("sprite-swap sprites are set through a copy", button.spriteState.pressedSprite == pressedSprite
       and button.spriteState.highlightedSprite == nil)

local field = control("Field", Engine.InputField, 0)
local seen = {}
field.onValidateInput = function(text, index, char)
    seen[#seen + 1] = text .. "@" .. index .. ":" .. char
    if char:match("%d") then return char end
    if char == "x" then return "*" end
end
local submitted
field.onSubmit:AddListener(function(text) submitted = text end)

at(2, function() tap(-200) end)
at(3, function()
    expect_eq("a tap on the button clicks it once", clicks, 1)
    button.onClick:RemoveListener(onClick)
    tap(-200)
end)
at(4, function()
    expect_eq("a removed listener hears no more clicks", clicks, 1)
    tap(0)
end)
at(5, function()
    expect("a tap on the field starts editing it", field.isFocused and events.currentSelectedGameObject == field.gameObject)
    Engine.UIInput.Text("1a2x")
    Engine.UIInput.Key(Engine.KeyCode.Backspace)
    Engine.UIInput.Text("3")
end)
at(6, function()
    expect_eq("typed text passes the callback, which may replace or reject", field.text, "123")
    expect_eq("the callback sees the text, the index and the character",
              table.concat(seen, " "), "@0:1 1@1:a 1@1:2 12@2:x 12@2:3")
    Engine.UIInput.Key(Engine.KeyCode.Return)
end)
at(7, function()
    expect("Enter submits the text and ends editing", submitted == "123" and not field.isFocused)
end)

local group = Engine.GameObject("Group"):AddComponent(Engine.ToggleGroup)
local a = Engine.GameObject("A"):AddComponent(Engine.Toggle)
local b = Engine.GameObject("B"):AddComponent(Engine.Toggle)
a.group, b.group = group, group
a.isOn = true
local changes = {}
b.onValueChanged:AddListener(function(on) changes[#changes + 1] = tostring(on) end)
b.isOn = true
expect("one toggle of a group on at a time",
       not a.isOn and b.isOn and group:AnyTogglesOn() and table.concat(changes) == "true")

local slider = Engine.GameObject("Slider"):AddComponent(Engine.Slider)
slider.maxValue, slider.wholeNumbers = 10, true
local values = {}
slider.onValueChanged:AddListener(function(v) values[#values + 1] = v end)
slider.value = 3.6
slider:SetValueWithoutNotify(9)
expect("a slider rounds and reports only its own changes",
       slider.value == 9 and #values == 1 and values[1] == 4 and math.abs(slider.normalizedValue - 0.9) < 1e-6)

local dropdown = Engine.GameObject("Dropdown"):AddComponent(Engine.Dropdown)
dropdown:AddOptions({"red", "green"})
dropdown:AddOptions({Engine.Dropdown.OptionData("blue")})
local picked
dropdown.onValueChanged:AddListener(function(i) picked = i end)
dropdown.value = 5
expect("a dropdown's value stays among its options and is reported",
       #dropdown.options == 3 and dropdown.options[3].text == "blue" and dropdown.value == 2 and picked == 2)
expect_error("an option that is neither text nor option data raises", "entry 2 is neither",
             function() dropdown:AddOptions({"a", 7}) end)

-- A control's event belongs to it: kept past the control's end, it raises.
local doomed = Engine.GameObject("Doomed"):AddComponent(Engine.Button)
local kept = doomed.onClick
Engine.Object.Destroy(doomed.gameObject)
at(2, function()
    expect_error("the event of a destroyed button raises", "destroyed", function() kept:Invoke() end)
end)
