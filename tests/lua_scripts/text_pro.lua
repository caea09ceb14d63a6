-- Rich text as scripts drive it: links, the click callback and the shared sprite loader.
require "harness"
plan(7)

local canvas = Engine.GameObject("Canvas"):AddComponent(Engine.Canvas)
local go = Engine.GameObject("rich")
local label = go:AddComponent(TextPro)
go.transform:SetParent(canvas.transform, false)
go.transform.sizeDelta = Engine.Vector2(200, 50)

local requested = {}
local coin = Engine.Sprite.Create(Engine.Texture2D(8, 8), Engine.Rect(0, 0, 8, 8), Engine.Vector2(0.5, 0.5))
TextPro.funLoadSprite = function(name)
    requested[#requested + 1] = name
    return coin
end

expect("a TextPro is a label", label.fontSize == 14 and label.supportRichText)
label.fontSize = 20
label.linkColor = Engine.Color(1, 0, 0, 1)
expect_eq("the link colour reads back", label.linkColor, Engine.Color(1, 0, 0, 1))
label.text = "<a href=go>WWWW</a> <quad name=coin size=20 width=1 />"
expect_eq("the sprite loader gets the sprite's name", requested[1], "coin")
local image = go.transform.childCount == 1 and go.transform:GetChild(0).gameObject:GetComponent(Engine.Image)
expect("the inline image shows the loaded sprite", image ~= nil and image.sprite == coin)
expect_error("onHrefClick is write-only", "onHrefClick is write-only", function() return label.onHrefClick end)

local clicked = {}
label.onHrefClick = function(name) clicked[#clicked + 1] = name end
-- Frame 1 builds the mesh, and with it the link boxes.
at(frame() + 2, function()
    -- The label's top-left corner is at the screen's centre less half its size.
    local data = Engine.PointerEventData()
    data.position = Engine.Vector2(Engine.Screen.width / 2 - 90, Engine.Screen.height / 2 + 15)
    label:OnPointerDown(data)
    label:OnPointerClick(data)
    label:OnPointerUp(data)
    data.position = Engine.Vector2(Engine.Screen.width / 2 + 90, Engine.Screen.height / 2 - 20)
    label:OnPointerClick(data)
    expect("a click on the link calls back with its name, one elsewhere does not", #clicked == 1 and clicked[1] == "go", #clicked)
    label.linkColor = Engine.Color(0, 0, 1, 1)
    label:SetVerticesDirty()
    expect("SetVerticesDirty rewrites and keeps the image", image.enabled and requested[#requested] == "coin")
    TextPro.funLoadSprite = nil
end)
