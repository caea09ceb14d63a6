-- A vertical list of 1,000 items filled from a script, scrolled by moving its content.
require "harness"
plan(8)

local function rect(name, parent, w, h)
    local go = Engine.GameObject(name)
    local r = go:AddComponent(Engine.RectTransform)
    if parent then r:SetParent(parent, false) end
    r.anchorMin = Engine.Vector2(0, 1)
    r.anchorMax = Engine.Vector2(0, 1)
    r.pivot = Engine.Vector2(0, 1)
    r.sizeDelta = Engine.Vector2(w, h)
    r.anchoredPosition = Engine.Vector2(0, 0)
    return r
end

local view = rect("View", nil, 300, 500)
local content = rect("Content", view, 300, 500)
local card = rect("Card", content, 300, 100)
local scroll = view.gameObject:AddComponent(Engine.ScrollRect)
scroll.content = content
scroll.inertia = false
scroll.movementType = Engine.ScrollRect.MovementType.Unrestricted

local list = view.gameObject:AddComponent(VerticalScrollPool)
list.scrollRect = view.gameObject
list.scrollList = content.gameObject
list.prefab = card.gameObject
list.spacing = 10
local padding = list.padding
padding.top = 20
list.padding = padding
expect_eq("padding reads back as written", list.padding.top, 20)

local items = {}
for i = 1, 1000 do items[i] = "item " .. i end
local filled = {}
local finished = 0
list:OnInitFinish(function() finished = finished + 1 end)
list:InitPool(#items, function(index, obj)
    filled[#filled + 1] = index
    obj:GetComponent(Engine.CanvasGroup).alpha = 1
    obj.name = items[index]
end)

at(frame() + 2, function()
    expect_eq("the initialisation ran once", finished, 1)
    expect_eq("the window holds six cards", #list:GetCurView(), 6)
    expect_eq("the content holds every item", content.sizeDelta.y, 100 + 20 + 110 * 999)
    expect_eq("cards take the template's size", list.cardSize, Engine.Vector2(300, 100))
    content.anchoredPosition = Engine.Vector2(0, 20 + 110 * 500)
end)

at(frame() + 4, function()
    local view = list:GetCurView()
    expect_eq("the window starts at the item scrolled to", view[1], 501)
    expect_eq("the card of that item was filled", content:Find("item 501") ~= nil, true)
    list:SetListAtIndex(1000)
    list:InitPool(#items, nil, 1)
    expect_eq("a jump back to item 1 puts the content at its start", content.anchoredPosition.y, 0)
end)
