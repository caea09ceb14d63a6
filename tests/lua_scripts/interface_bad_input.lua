-- Bad input to the interface from a script: malformed rich text, a huge label, a sprite that is
-- not there, wrong argument types, input at absurd points and objects going away mid-click.
-- Nothing may crash; every refusal is a Lua error that names the member and what it wanted.
require "harness"

plan(11)

local V2 = Engine.Vector2
local W, H = Engine.Screen.width, Engine.Screen.height

local ui = Engine.GameObject.Find("UI") or Engine.GameObject("UI")
local canvasObject = Engine.GameObject.Find("UI/Canvas")
if not canvasObject then
    canvasObject = Engine.GameObject("Canvas")
    canvasObject.transform:SetParent(ui.transform, false)
    canvasObject:AddComponent(Engine.Canvas)
    canvasObject:AddComponent(Engine.GraphicRaycaster)
    local eventSystem = Engine.GameObject("EventSystem")
    eventSystem.transform:SetParent(ui.transform, false)
    eventSystem:AddComponent(Engine.EventSystem)
end

local function node(name, kind, size)
    local go = Engine.GameObject(name)
    local component = go:AddComponent(kind)
    go.transform:SetParent(canvasObject.transform, false)
    go.transform.sizeDelta = size or V2(100, 100)
    return go, component
end

-- Tags that are unknown, unpaired or carry a bad value are drawn as typed: the label is exactly
-- as wide as with rich text off. Well-formed ones take no room of their own.
local labelObject, label = node("Label", Engine.Text)
label.fontSize = 20
local function widths(text)
    label.text = text
    label.supportRichText = true
    local rich = label.preferredWidth
    label.supportRichText = false
    local typed = label.preferredWidth
    label.supportRichText = true
    return rich, typed
end
local asTyped = {
    "<foo>Gold</foo>", "<b>Gold", "Gold</b>", "<b>Gold</i>", "<B>Gold</B>", "<b >Gold</b>",
    "<size=abc>Gold</size>", "<size=-5>Gold</size>", "<size=0>Gold</size>", "<size=>Gold</size>",
    "<color=#zz>Gold</color>", "<color=>Gold</color>", "<color=#12345>Gold</color>",
    "<color=nocolour>Gold</color>", "<quad size=abc />", "a < b", "<<b>>",
}
local wrong = {}
for _, text in ipairs(asTyped) do
    local rich, typed = widths(text)
    if rich ~= typed then wrong[#wrong + 1] = text .. " (" .. rich .. " against " .. typed .. ")" end
end
expect("malformed tags are drawn as typed", #wrong == 0, table.concat(wrong, "; "))
local styled = {"<b>Gold</b>", "<color=#FFCC00>Gold</color>", "<size=20.5>Gold</size>",
                "<i><b>Gold</i></b>", "<quad size=20 width=1.5 />"}
wrong = {}
for _, text in ipairs(styled) do
    local rich, typed = widths(text)
    if not (rich < typed) then wrong[#wrong + 1] = text end
end
expect("well-formed tags take no room of their own", #wrong == 0, table.concat(wrong, "; "))

-- A 1 MB label: kept whole, measured, and sized by a fitter without trouble.
local huge = string.rep("ABCDEFGH", 131072)
label.text = huge
label.horizontalOverflow = 1
local fitter = labelObject:AddComponent(Engine.ContentSizeFitter)
fitter.horizontalFit = Engine.ContentSizeFitter.FitMode.PreferredSize
GUtility.ForceRebuildLayoutImmediate(labelObject.transform)
local hugeWidth = labelObject.transform.rect.width
expect("a 1 MB label keeps its text and is sized to it",
       label.text == huge and hugeWidth > 1e6 and hugeWidth < math.huge)
-- A flood of tags in a label.
label.text = string.rep("<b>x</b><color=red>y</color><size=30>z</size><foo>", 5000) .. string.rep("<b>", 10000)
expect("a label of 45 000 tags, 10 000 of them unclosed, measures", label.preferredWidth > 0)

-- A sprite that is not there: the load calls back with nil (and logs the path); an image without
-- a sprite draws its colour.
local _, image = node("Icon", Engine.Image)
image.color = Engine.Color(1, 0, 0, 1)
XRes.Load("ui/icons/no_such_sprite", "Sprite", function(asset)
    image.sprite = asset
    expect("a missing sprite loads as nil and leaves the image plain", asset == nil and image.sprite == nil)
end)

-- Wrong argument types: a Lua error naming the member and what it expected.
local group = Engine.GameObject("Group"):AddComponent(Engine.VerticalLayoutGroup)
local trigger = labelObject:AddComponent(Engine.EventTrigger)
local ev = Engine.UIEvent_int()
local calls = {
    {function() image.color = "red" end, "Engine.Graphic.color: bad value (Engine.Color expected, got string)"},
    {function() image.sprite = Engine.Texture2D(4, 4) end, "Engine.Image.sprite: bad value (Engine.Sprite expected, got Engine.Texture2D)"},
    {function() image.type = 7 end, "Engine.Image.type: type 7 is not one of 0 to 3"},
    {function() label.text = 42 end, "Engine.Text.text: bad value (string expected, got integer)"},
    {function() label.fontSize = 12.5 end, "Engine.Text.fontSize: bad value (number has no integer representation: 12.5)"},
    {function() label.fontSize = "big" end, "Engine.Text.fontSize: bad value (integer expected, got string)"},
    {function() group.padding = {1, 2, 3, 4} end, "Engine.LayoutGroup.padding: bad value (Engine.RectOffset expected, got table)"},
    {function() image.rectTransform.anchorMin = 3 end, "Engine.RectTransform.anchorMin: bad value (Engine.Vector2 expected, got integer)"},
    {function() image.rectTransform:SetSizeWithCurrentAnchors("Horizontal", 10) end, "SetSizeWithCurrentAnchors: bad argument #1 (integer expected, got string)"},
    {function() Engine.UIInput.Press("10", "x") end, "Engine.UIInput.Press: bad argument #2 (number expected, got string)"},
    {function() Engine.UIInput.Press(1, 1, 2 ^ 40) end, "Engine.UIInput.Press: bad argument #3 (number out of range for int32"},
    {function() GUtility.RayCastUI("x", 1) end, "GUtility.RayCastUI: bad argument #1 (number expected, got string)"},
    {function() GUtility.ForceRebuildLayoutImmediate(image) end, "GUtility.ForceRebuildLayoutImmediate: bad argument #1 (Engine.RectTransform expected, got Engine.Image)"},
    {function() GUtility.ForceRebuildLayoutImmediate(Engine.GameObject("plain").transform) end, "(Engine.RectTransform expected, got Engine.Transform)"},
    {function() Engine.EventSystem.current:RaycastAll(Engine.BaseEventData()) end, "RaycastAll: bad argument #1 (Engine.PointerEventData expected, got Engine.BaseEventData)"},
    {function() trigger.triggers = {1, 2} end, "Engine.EventTrigger.triggers: bad value (Engine.EventTrigger.Entry[] expected, got table)"},
    {function() Engine.EventTrigger.Entry().eventID = 99 end, "(99 is not a value of Engine.EventTriggerType)"},
    {function() ev:AddListener({}) end, "Engine.UIEvent_int.AddListener: bad argument #1 (function expected, got table)"},
    {function() ev:Invoke("x") end, "Engine.UIEvent_int.Invoke: bad argument #1 (integer expected, got string)"},
    {function() Engine.UIEvent_Vector2():Invoke(3) end, "(Engine.Vector2 expected, got integer)"},
    {function() Engine.Sprite.Create(Engine.Texture2D(4, 4), Engine.Rect(0, 0, 8, 8), V2(0.5, 0.5)) end, "Engine.Sprite.Create: the rectangle (0, 0, 8, 8) lies outside the texture"},
    {function() Engine.Sprite.Create(Engine.Texture2D(4, 4), Engine.Rect(0, 0, 4, 4), V2(0.5, 0.5), 100, Engine.Vector4(3, 0, 3, 0)) end, "does not fit in the rectangle (4 x 4)"},
}
wrong = {}
for i, call in ipairs(calls) do
    local ok, message = pcall(call[1])
    if ok or not tostring(message):find(call[2], 1, true) then
        wrong[#wrong + 1] = "#" .. i .. ": " .. (ok and "no error" or tostring(message))
    end
end
expect("wrong arguments raise errors naming the member and the expected type", #wrong == 0, table.concat(wrong, "; "))

-- The object of a method call is not counted, as argument numbers ("bad argument #1") leave it out.
expect_error("a missing argument is counted as the script wrote the call",
             "expected 1 argument(s) (integer), got 0", function() ev:Invoke() end)

-- The pointer at points that are no points, then a click whose target goes away between the
-- press and the release, and one whose listener destroys its own object.
local button = node("Button", Engine.Image, V2(100, 100))
local clicks = 0
local entry = Engine.EventTrigger.Entry()
entry.callback:AddListener(function(data)
    clicks = clicks + 1
    Engine.Object.Destroy(data.pointerPress)
end)
button:AddComponent(Engine.EventTrigger).triggers = {entry}
local cx, cy = W / 2, H / 2
at(1, function()
    Engine.UIInput.Press(0 / 0, 1 / 0)
    Engine.UIInput.Move(1e300, -1e300)
    Engine.UIInput.Scroll(0 / 0, 0 / 0, 1e308, -1e308)
    Engine.UIInput.Release(-1 / 0, 0 / 0)
    Engine.UIInput.Text(string.rep("x", 100000))
    Engine.UIInput.Key(Engine.KeyCode.Return)
end)
at(2, function()
    expect("input at absurd points is taken without harm", not GUtility.RayCastUI(0 / 0, 1 / 0) and clicks == 0)
    Engine.UIInput.Press(cx, cy, 0)
    Engine.UIInput.Release(cx, cy, 0)
end)
at(3, function()
    expect_eq("a listener that destroys its own object gets its click", clicks, 1)
end)
local doomed
at(4, function()
    expect("the destroyed button is gone by the next frame", not pcall(function() return button.name end))
    doomed = node("Doomed", Engine.Image, V2(100, 100))
    local down = Engine.EventTrigger.Entry()
    down.eventID = Engine.EventTriggerType.PointerDown
    down.callback:AddListener(function() clicks = clicks + 10 end)
    doomed:AddComponent(Engine.EventTrigger).triggers = {down}
    Engine.UIInput.Press(cx, cy, 0)
end)
at(5, function()
    Engine.Object.Destroy(doomed)
end)
at(6, function()
    Engine.UIInput.Release(cx, cy, 0)
end)
at(7, function()
    expect("a press whose object is destroyed before the release ends quietly",
           clicks == 11)
end)
