-- Copying a live object tree: names, flags, placement and references into the copy.
require "harness"
plan(7)

local V3 = Engine.Vector3
local card = Engine.GameObject("card")
local icon = Engine.GameObject("icon")
icon.transform:SetParent(card.transform, false)
icon.transform.localPosition = V3(4, 5, 0)
local image = icon:AddComponent(Engine.Image)
local hidden = Engine.GameObject("hidden")
hidden.transform:SetParent(card.transform, false)
hidden:SetActive(false)
local outside = Engine.GameObject("outside")
local refer = card:AddComponent(ReferGameObjects)
refer.names = {"icon", "image", "outside"}
refer.monos = {icon, image, outside}
local list = Engine.GameObject("list")

local copy = Engine.Object.Instantiate(card, list.transform)
local t = copy.transform
expect("the copy is a new object under the parent",
       not rawequal(copy, card) and copy.name == "card" and rawequal(t.parent, list.transform))
expect("children copy in order with their placement",
       t.childCount == 2 and t:GetChild(0).gameObject.name == "icon"
       and t:GetChild(0).localPosition == V3(4, 5, 0))
expect("an inactive child stays inactive", not t:GetChild(1).gameObject.activeSelf)
local copiedRefer = copy:GetComponent(ReferGameObjects)
local copiedIcon = t:GetChild(0).gameObject
expect("named references point into the copy",
       rawequal(copiedRefer:Get("icon"), copiedIcon)
       and rawequal(copiedRefer:Get("image"), copiedIcon:GetComponent(Engine.Image)))
expect("references outside the tree are kept", rawequal(copiedRefer:Get("outside"), outside))
expect("without a parent the copy is a root",
       Engine.Object.Instantiate(icon).transform.parent == nil)
expect_error("nil is refused", "Instantiate", function() Engine.Object.Instantiate(nil) end)
