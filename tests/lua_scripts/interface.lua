-- Canvases, rectangles and graphics as scripts make and change them.
require "harness"
plan(9)

local root = Engine.GameObject("Canvas")
local canvas = root:AddComponent(Engine.Canvas)
expect("a canvas brings a rect transform", getmetatable(root.transform).__name == "Engine.RectTransform")
canvas.renderMode = Engine.RenderMode.WorldSpace
-- A world canvas is placed and sized like any rectangle.
root.transform.position = Engine.Vector3(0, 0, 0)
root.transform.sizeDelta = Engine.Vector2(100, 100)
expect_error("a render mode outside its enum raises", "renderMode 5 is not one of 0 to 2", function() canvas.renderMode = 5 end)

local go = Engine.GameObject("icon")
local image = go:AddComponent(Engine.Image)
local rect = go.transform
rect:SetParent(root.transform, false)
rect.anchorMin = Engine.Vector2(0, 0)
rect.anchorMax = Engine.Vector2(1, 1)
rect.sizeDelta = Engine.Vector2(-20, -20)
expect("a stretched rectangle follows its parent", rect.rect == Engine.Rect(-40, -40, 80, 80))
rect:SetInsetAndSizeFromParentEdge(Engine.RectTransform.Edge.Left, 5, 30)
expect("an edge inset places the rectangle", rect.anchoredPosition.x == 20 and rect.rect.width == 30)
local corners = rect:GetWorldCorners()
expect("four world corners", #corners == 4 and corners[1].x == -45)

local inside, localPoint = Engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(rect, Engine.Vector2(-30, 0), nil)
expect("a screen point in the rectangle's space", inside and localPoint == Engine.Vector2(0, 0) and Engine.RectTransformUtility.RectangleContainsScreenPoint(rect, Engine.Vector2(-30, 10), nil))

image.type = Engine.Image.Type.Filled
image.fillMethod = Engine.Image.FillMethod.Radial90
image.fillAmount = 4
expect("image fields", image.type == 3 and image.fillMethod == 2 and image.fillAmount == 1 and image.sprite == nil and image.raycastTarget)

local group = go:AddComponent(Engine.CanvasGroup)
group.alpha = 0.25
expect("a group's alpha reaches the renderer", image.canvasRenderer:GetInheritedAlpha() == 0.25 and image.canvas == canvas)

go:AddComponent(Engine.Mask).showMaskGraphic = false
local outline = go:AddComponent(Engine.Outline)
outline.effectDistance = Engine.Vector2(2000, -3)
expect("mesh effects are components with fields", outline.effectDistance == Engine.Vector2(600, -3) and outline.graphic == image and go:GetComponent(Engine.Shadow) == outline)
