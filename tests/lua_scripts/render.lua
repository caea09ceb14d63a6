-- Textures, sprites and renderers as scripts make and change them.
require "harness"
plan(14)

local texture = Engine.Texture2D(4, 2)
texture:SetPixel(0, 0, Engine.Color.red)
texture:SetPixel(3, 1, Engine.Color(0, 0, 1, 0.5))
local pixels = texture:GetPixels()
expect("pixels count from the bottom-left, rows first", #pixels == 8 and pixels[1] == Engine.Color.red and pixels[8] == Engine.Color(0, 0, 1, 128 / 255))
texture.wrapMode = 1
expect("a read outside the texture follows the wrap mode", texture:GetPixel(-5, -5) == Engine.Color.red)
expect_error("a mode outside its enum raises", "wrapMode 7 is not one of 0 to 3", function() texture.wrapMode = 7 end)
expect("EncodeToPNG gives PNG bytes", texture:EncodeToPNG():sub(2, 4) == "PNG")

local sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 4, 2), Engine.Vector2(0.25, 0.5), 2, Engine.Vector4(1, 0, 1, 0))
expect("a made sprite keeps what it was made of", sprite.texture == texture and sprite.rect == Engine.Rect(0, 0, 4, 2) and sprite.pixelsPerUnit == 2 and sprite.border.x == 1)
expect("the pivot reads in pixels", sprite.pivot == Engine.Vector2(1, 1))
expect_eq("a made sprite has an empty name", sprite.name, "")
expect_error("a rectangle outside the texture raises", "lies outside the texture", Engine.Sprite.Create, texture, Engine.Rect(2, 0, 4, 2), Engine.Vector2(0.5, 0.5))

local go = Engine.GameObject("tower")
local renderer = go:AddComponent(Engine.SpriteRenderer)
renderer.sprite = sprite
expect("a simple renderer's size follows its sprite", renderer.size == Engine.Vector2(2, 1))
renderer.drawMode = 1
renderer.size = Engine.Vector2(5, 3)
renderer.flipX = true
renderer.color = Engine.Color(1, 1, 1, 0.5)
renderer.sortingOrder = 3
expect("sprite renderer fields", renderer.drawMode == 1 and renderer.size == Engine.Vector2(5, 3) and renderer.flipX and not renderer.flipY and renderer.sortingOrder == 3 and renderer.enabled)
renderer.sortingLayerName = "Nowhere"
expect("an undefined sorting layer is Default", renderer.sortingLayerName == "Default" and renderer.sortingLayerID == 0)
expect("a sprite renderer is a renderer", go:GetComponent(Engine.Renderer) == renderer and getmetatable(go:GetComponent("Engine.Renderer")).__name == "Engine.SpriteRenderer")

local beam = Engine.GameObject("beam"):AddComponent(Engine.LineRenderer)
beam.positionCount = 2
beam:SetPosition(0, Engine.Vector3(0, 1, 0))
beam:SetPositions({Engine.Vector3(0, 0, 0), Engine.Vector3(4, 0, 0), Engine.Vector3(9, 9, 9)})
beam.startWidth, beam.endWidth, beam.widthMultiplier = 0.2, 0.1, 2
beam.startColor, beam.endColor = Engine.Color.yellow, Engine.Color.clear
local points = beam:GetPositions()
expect("the two-point line", beam.positionCount == 2 and #points == 2 and points[2] == Engine.Vector3(4, 0, 0) and beam:GetPosition(1) == points[2])
-- Widths are single-precision floats.
expect("line fields", beam.useWorldSpace and math.abs(beam.startWidth - 0.2) < 1e-6 and math.abs(beam.endWidth - 0.1) < 1e-6 and beam.widthMultiplier == 2 and beam.endColor == Engine.Color.clear)
