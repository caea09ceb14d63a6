-- An interface screen built and driven as a game script does it: an overlay canvas with a
-- scaler, a sliced panel holding a column of three rich-text rows, a masked viewport, a faded
-- part, and a button that takes pointer input injected through Engine.UIInput.
require "harness"

plan(33)

local V2 = Engine.Vector2
local W, H = Engine.Screen.width, Engine.Screen.height

-- The host's first scene carries "UI" with "Canvas" and "EventSystem"; a bare engine has none,
-- so the screen makes them where they are missing, under the names GUtility.RayCastUI asks for.
local function child(parent, name)
    local go = Engine.GameObject.Find(parent.name .. "/" .. name)
    if go then return go end
    go = Engine.GameObject(name)
    go.transform:SetParent(parent.transform, false)
    return go
end
local ui = Engine.GameObject.Find("UI") or Engine.GameObject("UI")
local canvasObject = child(ui, "Canvas")
local canvas = canvasObject:GetComponent(Engine.Canvas) or canvasObject:AddComponent(Engine.Canvas)
canvas.renderMode = Engine.RenderMode.ScreenSpaceOverlay
local scaler = canvasObject:GetComponent(Engine.CanvasScaler) or canvasObject:AddComponent(Engine.CanvasScaler)
scaler.uiScaleMode = Engine.CanvasScaler.ScaleMode.ScaleWithScreenSize
scaler.referenceResolution = V2(1280, 720)
scaler.matchWidthOrHeight = 0
if not canvasObject:GetComponent(Engine.GraphicRaycaster) then
    canvasObject:AddComponent(Engine.GraphicRaycaster)
end
local eventSystemObject = child(ui, "EventSystem")
local es = eventSystemObject:GetComponent(Engine.EventSystem) or eventSystemObject:AddComponent(Engine.EventSystem)

-- An object under `parent` with one component, sized and placed in the parent's units.
local function node(name, parent, kind, size, position)
    local go = Engine.GameObject(name)
    local component = go:AddComponent(kind)
    go.transform:SetParent(parent.transform, false)
    if size then go.transform.sizeDelta = size end
    if position then go.transform.anchoredPosition = position end
    return go, component
end

-- The names of what the pointer hits at a screen point, topmost first.
local function hits(x, y)
    local data = Engine.PointerEventData(es)
    data.position = V2(x, y)
    local names = {}
    for _, hit in ipairs(es:RaycastAll(data)) do names[#names + 1] = hit.gameObject.name end
    return table.concat(names, ",")
end

-- The canvas covers the screen, canvas units being screen pixels at the reference resolution.
local corners = canvasObject.transform:GetWorldCorners()
expect("an overlay canvas is a root covering the screen in screen pixels",
       canvas.isRootCanvas and canvas.pixelRect == Engine.Rect(0, 0, W, H) and
       corners[1] == Engine.Vector3(0, 0, 0) and corners[3] == Engine.Vector3(W, H, 0))

-- The panel: a 32 x 32 sprite made here, nine-sliced by an 8-pixel border.
local texture = Engine.Texture2D(32, 32)
for y = 0, 31 do
    for x = 0, 31 do
        local frame = x < 8 or y < 8 or x >= 24 or y >= 24
        texture:SetPixel(x, y, frame and Engine.Color(0.2, 0.3, 0.8, 1) or Engine.Color(0.9, 0.9, 1, 1))
    end
end
texture:Apply()
local panelSprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 32, 32), V2(0.5, 0.5), 100,
                                         Engine.Vector4(8, 8, 8, 8))
local panel, panelImage = node("Panel", canvasObject, Engine.Image, V2(440, 340), V2(-300, 0))
panelImage.sprite = panelSprite
panelImage.type = Engine.Image.Type.Sliced
-- What a sliced image tells layouts: the docs say "its border when sliced"; the host gives it as
-- the preferred size (16 = 8 + 8 at 1 sprite pixel a canvas unit) and a min size of 0.
expect("a sliced image wants its border, in canvas units",
       panelImage.sprite.border == Engine.Vector4(8, 8, 8, 8) and panelImage.pixelsPerUnit == 1 and
       Engine.LayoutUtility.GetPreferredWidth(panel.transform) == 16)

-- The column: 400 x 300 inside the panel, 10 of padding and spacing, three 60-high rows, each a
-- rich-text label and a 40 x 40 icon laid out left to right.
local list, column = node("List", panel, Engine.VerticalLayoutGroup)
list.transform.anchorMin = V2(0, 0)
list.transform.anchorMax = V2(1, 1)
list.transform.sizeDelta = V2(-40, -40)
column.padding = Engine.RectOffset(10, 10, 10, 10)
column.spacing = 10
column.childForceExpandHeight = false
local texts = {
    "<b>Gold</b> <color=#ffcc00>x3</color>",
    "<size=28>Gems</size> <color=red>5</color>",
    "<b><color=#00ff0080>Keys</color></b> <size=10>1</size>",
}
local rows, labels, icons = {}, {}, {}
for i, text in ipairs(texts) do
    local row, line = node("Row" .. i, list, Engine.HorizontalLayoutGroup)
    local size = row:AddComponent(Engine.LayoutElement)
    size.preferredHeight = 60
    size.flexibleHeight = 0 -- the row's own group would otherwise ask for the column's extra room
    line.padding = Engine.RectOffset(5, 5, 5, 5)
    line.spacing = 10
    line.childForceExpandWidth = false
    local _, label = node("Label", row, Engine.Text)
    label.text = text
    label.fontSize = 20
    local iconObject, icon = node("Icon", row, Engine.Image)
    local iconSize = iconObject:AddComponent(Engine.LayoutElement)
    iconSize.preferredWidth = 40
    iconSize.preferredHeight = 40
    icon.color = Engine.Color(1, 0.8, 0, 1)
    rows[i], labels[i], icons[i] = row, label, icon
end

-- The layout components are interface behaviours; a canvas is a behaviour that can be switched.
expect("layout components are interface behaviours, canvases behaviours",
       column:IsActive() and rows[1]:GetComponent(Engine.LayoutElement):IsActive() and
       canvas.enabled)

local function rowY(i) return rows[i].transform.localPosition.y end
expect("the column is not laid out before the frame or a forced rebuild",
       rowY(1) == 0 and rowY(3) == 0)
GUtility.ForceRebuildLayoutImmediate(list.transform)
expect("a forced rebuild places the rows at once, top down, the column's width less its padding",
       math.abs(rowY(1) - 110) < 1e-3 and math.abs(rowY(2) - 40) < 1e-3 and
       math.abs(rowY(3) + 30) < 1e-3 and rows[2].transform.rect.width == 380)
local labelsFit, iconsFollow = true, true
for i = 1, 3 do
    local labelRect = labels[i].rectTransform
    local iconX = icons[i].transform.localPosition.x
    labelsFit = labelsFit and math.abs(labelRect.rect.width - labels[i].preferredWidth) < 1e-3
    -- The row starts at -190: 5 of padding, the label, 10 of spacing, the icon's half width.
    iconsFollow = iconsFollow and math.abs(iconX - (-190 + 5 + labels[i].preferredWidth + 10 + 20)) < 1e-3
end
expect("each label is as wide as its text wants, the icon after it", labelsFit and iconsFollow)
expect("rich text: bold widens, a size tag heightens, the tags themselves take no room",
       labels[1].preferredWidth > 0 and labels[2].preferredHeight > labels[1].preferredHeight and
       (function()
           local plainWidth = labels[1].preferredWidth
           labels[1].supportRichText = false
           local typedWidth = labels[1].preferredWidth
           labels[1].supportRichText = true
           return typedWidth > plainWidth
       end)())
rows[2]:SetActive(false)
GUtility.ForceRebuildLayoutImmediate(list.transform)
expect("a row switched off leaves the column; the next one moves up at once", math.abs(rowY(3) - 40) < 1e-3)
rows[2]:SetActive(true)
GUtility.ForceRebuildLayoutImmediate(list.transform)

-- A 200 x 100 viewport centred on screen (W/2 + 360, H/2 + 140) masks a 600 x 400 content.
local viewport, viewportImage = node("Viewport", canvasObject, Engine.Image, V2(200, 100), V2(360, 140))
local mask = viewport:AddComponent(Engine.Mask)
mask.showMaskGraphic = false
local content, contentImage = node("Content", viewport, Engine.Image, V2(600, 400))
local vx, vy = W / 2 + 360, H / 2 + 140
expect("the mask lets hits through inside its rectangle only",
       mask:MaskEnabled() and mask.graphic == viewportImage and hits(vx, vy) == "Content,Viewport" and
       hits(vx + 150, vy) == "" and not contentImage:Raycast(V2(vx + 150, vy), nil) and
       contentImage:Raycast(V2(vx + 90, vy + 40), nil))

-- A faded part: a group at half alpha over a backdrop, a nested group at half again.
local faded, fadedImage = node("Faded", canvasObject, Engine.Image, V2(200, 200), V2(-400, 200))
local fade = faded:AddComponent(Engine.CanvasGroup)
local inner, innerImage = node("Inner", faded, Engine.Image, V2(100, 100))
local innerFade = inner:AddComponent(Engine.CanvasGroup)
fade.alpha = 0.5
innerFade.alpha = 0.5
local fx, fy = W / 2 - 400, H / 2 + 200
expect("group alphas multiply down the tree", fadedImage.canvasRenderer:GetInheritedAlpha() == 0.5 and
       innerImage.canvasRenderer:GetInheritedAlpha() == 0.25)
innerFade.ignoreParentGroups = true
expect("a group that ignores its parents has its own alpha alone", innerImage.canvasRenderer:GetInheritedAlpha() == 0.5)
innerFade.ignoreParentGroups = false
fade.blocksRaycasts = false
expect("a group that does not block raycasts lets the pointer through its subtree",
       hits(fx, fy) == "" and not GUtility.RayCastUI(fx, fy))
fade.blocksRaycasts = true
expect("a faded part still takes the pointer", hits(fx, fy) == "Inner,Faded")

-- An empty container that only fades brings a rectangle for its children to stretch over.
do
    local bare = Engine.GameObject("BareGroup")
    bare:AddComponent(Engine.CanvasGroup)
    bare.transform:SetParent(canvasObject.transform, false)
    local fill = node("Fill", bare, Engine.Image, V2(0, 0))
    fill.transform.anchorMin = V2(0, 0)
    fill.transform.anchorMax = V2(1, 1)
    expect("a canvas group brings a rect transform that its children stretch over",
           getmetatable(bare.transform).__name == "Engine.RectTransform" and fill.transform.rect.width > 0)
    bare:SetActive(false)
    -- A script gives a plain object a rectangle itself; a second one is the first.
    local plain = Engine.GameObject("Plain")
    local rect = plain:AddComponent(Engine.RectTransform)
    expect("a script adds a rect transform in place of the plain one, once",
           plain.transform == rect and plain:AddComponent(Engine.RectTransform) == rect and
           rect.sizeDelta == V2(100, 100))
end

-- The button: a trigger for down, up and click, a caption on it, and a pane of glass over it
-- that is no raycast target.
local button, buttonImage = node("Button", canvasObject, Engine.Image, V2(160, 60), V2(400, -250))
local _, caption = node("Caption", button, Engine.Text, V2(100, 30))
caption.text = "<b>Play</b>"
local glass, glassImage = node("Glass", canvasObject, Engine.Image, V2(160, 60), V2(400, -250))
glassImage.raycastTarget = false
glassImage.color = Engine.Color(1, 1, 1, 0.2)
local bx, by = W / 2 + 400, H / 2 - 250

local heard = {}
local function hear(kind)
    return function(data) heard[#heard + 1] = {kind = kind, data = data} end
end
local onClick = hear("click")
local trigger = button:AddComponent(Engine.EventTrigger)
local entries = trigger.triggers
for _, kind in ipairs({"PointerDown", "PointerUp", "PointerClick"}) do
    local entry = Engine.EventTrigger.Entry()
    entry.eventID = Engine.EventTriggerType[kind]
    entry.callback:AddListener(kind == "PointerClick" and onClick or hear(kind))
    entries[#entries + 1] = entry
end
trigger.triggers = entries
local clickEvent = trigger.triggers[3].callback
-- The same object is a button too: its onClick hears the clicks the trigger hears.
local buttonClicks = 0
local control = button:AddComponent(Engine.Button)
control.onClick:AddListener(function() buttonClicks = buttonClicks + 1 end)

local function kinds()
    local names = {}
    for _, h in ipairs(heard) do names[#names + 1] = h.kind end
    heard = {}
    return table.concat(names, " ")
end

expect("glass that is no raycast target is not hit; the caption is, above the button",
       hits(bx, by) == "Caption,Button" and hits(bx + 70, by + 25) == "Button")
local template = node("ItemTemplate", canvasObject, Engine.Image, V2(50, 50), V2(-600, 300))
expect("RayCastUI: true over an object, false over nothing, false over a template",
       GUtility.RayCastUI(bx + 70, by + 25) and not GUtility.RayCastUI(W / 2, H - 20) and
       not GUtility.RayCastUI(W / 2 - 600, H / 2 + 300))
template:SetActive(false)

-- Listeners by identity on the trigger's click event: removing one never added changes nothing,
-- removing and adding again leaves exactly one registration.
local count = clickEvent.listenerCount
clickEvent:RemoveListener(function() end)
clickEvent:RemoveListener(onClick)
clickEvent:AddListener(onClick)
expect_eq("remove one never added, then remove and add again: one registration", clickEvent.listenerCount, count)
local sent = Engine.PointerEventData(es)
sent.position = V2(1, 2)
clickEvent:Invoke(sent)
expect("an invoke from Lua hands the listener its own copy, of its own class",
       #heard == 1 and not rawequal(heard[1].data, sent) and
       getmetatable(heard[1].data).__name == "Engine.PointerEventData" and heard[1].data.position == V2(1, 2))
heard = {}

-- Input: each call is handled in the next frame's input phase, read in the update after it.
at(1, function()
    Engine.UIInput.Press(bx, by, 0)
    Engine.UIInput.Release(bx, by, 0)
end)
at(2, function()
    local click = heard[3] and heard[3].data
    expect("press and release over the caption: down, up and click reach the button under it",
           kinds() == "PointerDown PointerUp click" and click and rawequal(click.pointerPress, button) and
           click.pointerId == 0 and click.position == V2(bx, by) and
           getmetatable(click).__name == "Engine.PointerEventData")
    Engine.UIInput.Press(bx + 70, by + 25, 0)
end)
at(3, function()
    expect("a press alone is a down, and the finger is over an interface object",
           kinds() == "PointerDown" and es:IsPointerOverGameObject(0))
    Engine.UIInput.Release(bx + 65, by + 22, 0) -- moved less than the drag threshold
end)
at(4, function()
    expect_eq("a release a few pixels away still clicks", kinds(), "PointerUp click")
    glassImage.raycastTarget = true
    Engine.UIInput.Press(bx, by)
    Engine.UIInput.Release(bx, by)
end)
at(5, function()
    expect_eq("glass that is a raycast target takes the pointer, and has no handler", kinds(), "")
    glassImage.raycastTarget = false
    clickEvent:RemoveListener(onClick)
    Engine.UIInput.Press(bx, by, 1)
    Engine.UIInput.Release(bx, by, 1)
end)
at(6, function()
    expect_eq("a removed listener hears no more clicks", kinds(), "PointerDown PointerUp")
    clickEvent:AddListener(onClick)
    Engine.UIInput.Press(bx, by, 0)
    Engine.UIInput.Move(bx + 150, by, 0)
    Engine.UIInput.Release(bx + 150, by, 0)
end)
at(7, function()
    expect("a press dragged off the button and released there does not click",
           not kinds():find("click", 1, true))
    expect_eq("the button's onClick heard every click, the one without a trigger listener too",
              buttonClicks, 3)
    -- On the content, outside the mask: nothing there takes the press.
    local onContent = hear("content")
    local contentTrigger = content:AddComponent(Engine.EventTrigger)
    local entry = Engine.EventTrigger.Entry()
    entry.callback:AddListener(onContent)
    contentTrigger.triggers = {entry}
    Engine.UIInput.Press(vx + 150, vy, 0)
    Engine.UIInput.Release(vx + 150, vy, 0)
    Engine.UIInput.Press(vx + 50, vy, 2)
    Engine.UIInput.Release(vx + 50, vy, 2)
end)
at(8, function()
    expect("content clicks count inside the mask only", #heard == 1 and heard[1].kind == "content" and
           heard[1].data.pointerId == 2)
    heard = {}
    -- The mouse over the faded part's backdrop: enter, the wheel, exit.
    local hover = faded:AddComponent(Engine.EventTrigger)
    local list = {}
    for _, kind in ipairs({"PointerEnter", "PointerExit", "Scroll"}) do
        local entry = Engine.EventTrigger.Entry()
        entry.eventID = Engine.EventTriggerType[kind]
        entry.callback:AddListener(hear(kind))
        list[#list + 1] = entry
    end
    hover.triggers = list
    Engine.UIInput.Move(fx + 80, fy + 80)
end)
at(9, function()
    expect_eq("the mouse moving over the part enters it", kinds(), "PointerEnter")
    Engine.UIInput.Scroll(fx + 80, fy + 80, 0, 3)
end)
at(10, function()
    local scroll = heard[1] and heard[1].data
    expect("the wheel over it reaches its scroll entry with the wheel's movement",
           kinds() == "Scroll" and scroll.scrollDelta == V2(0, 3))
    Engine.UIInput.Move(fx + 300, fy)
end)
at(11, function()
    expect_eq("moving off it exits", kinds(), "PointerExit")
    -- The scaler follows a new reference at the next frame: here the blend of both axes.
    scaler.referenceResolution = V2(640, 480)
    scaler.matchWidthOrHeight = 0.5
end)
at(12, function()
    local expected = 2 ^ ((math.log(W / 640, 2) + math.log(H / 480, 2)) / 2)
    expect_near("the scaler blends width and height logarithmically", canvas.scaleFactor, expected)
    expect("the canvas takes the screen's size over the scale factor",
           math.abs(canvasObject.transform.rect.width - W / expected) < 1e-2 and
           math.abs(canvasObject.transform.rect.height - H / expected) < 1e-2)
    scaler.referenceResolution = V2(1280, 720)
    scaler.matchWidthOrHeight = 0
end)
at(13, function()
    expect_near("back at the reference resolution", canvas.scaleFactor, W / 1280)
end)
