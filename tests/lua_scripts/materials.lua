-- Shaders, materials and global shader values from scripts. The scene it leaves (a 64 x 64
-- pixel camera and three quads drawn with "Unlit/Color") is what the image test reads back:
-- red from the material's own colour, green from the global colour, blue from an instance.
require "harness"
plan(14)

local unlit = Engine.Shader.Find("Unlit/Color")
expect("Find gives a built-in shader by name", unlit ~= nil and unlit.name == "Unlit/Color" and unlit.renderQueue == 2000)
expect_eq("Find gives nil for an unknown name", Engine.Shader.Find("No/Such"), nil)

local red = Engine.Material(unlit)
red.name = "red"
red.color = Engine.Color.red
red:SetFloat("_Strength", 2)
red:SetVector("_Offset", Engine.Vector4(1, 2, 3, 4))
red:SetMatrix("_Frame", Engine.Matrix4x4.identity)
expect("typed properties read back", red:GetColor("_Color") == Engine.Color.red and red:GetFloat("_Strength") == 2 and red:GetVector("_Offset") == Engine.Vector4(1, 2, 3, 4) and red:GetMatrix("_Frame") == Engine.Matrix4x4.identity)
expect_error("a typed set of a declared property of another type is refused",
             "property \"_Color\" is a Color in the shader, not a Float", red.SetFloat, red, "_Color", 3)
expect("HasProperty: declared by the shader or set here", red:HasProperty("_Color") and red:HasProperty("_Strength") and not red:HasProperty("_Missing"))
local texture = Engine.Texture2D(2, 2)
red:SetTexture("_Mask", texture)
expect("a texture property reads back; an unset one is nil", red:GetTexture("_Mask") == texture and red:GetTexture("_Other") == nil)

local copy = Engine.Material(red)
copy.color = Engine.Color.blue
copy.renderQueue = 3100
expect("a copy keeps the values and changes alone", copy.shader == unlit and copy.name == "red" and copy:GetFloat("_Strength") == 2 and red.color == Engine.Color.red and copy.renderQueue == 3100 and red.renderQueue == 2000)
copy.renderQueue = -1
expect_eq("-1 gives the shader's queue back", copy.renderQueue, 2000)
expect_error("a material is made from a shader or a material", "Engine.Material", Engine.Material, 5)

Engine.Shader.SetGlobalFloat("_CornerMinX", -1.5)
Engine.Shader.SetGlobalVector("_Corners", Engine.Vector4(1, 2, 3, 4))
Engine.Shader.SetGlobalColor("_Color", Engine.Color.green)
Engine.Shader.SetGlobalTexture("_Noise", texture)
expect("global values read back", Engine.Shader.GetGlobalFloat("_CornerMinX") == -1.5 and Engine.Shader.GetGlobalVector("_Corners") == Engine.Vector4(1, 2, 3, 4) and Engine.Shader.GetGlobalColor("_Color") == Engine.Color.green and Engine.Shader.GetGlobalTexture("_Noise") == texture)

local camera = Engine.GameObject("Main Camera")
camera.transform.position = Engine.Vector3(0, 0, -10)
local eye = camera:AddComponent(Engine.Camera)
eye.orthographic = true
eye.orthographicSize = 32
eye.backgroundColor = Engine.Color.black

local white = Engine.Texture2D(1, 1)
local square = Engine.Sprite.Create(white, Engine.Rect(0, 0, 1, 1), Engine.Vector2(0.5, 0.5), 1 / 16)
local function quad(name, x)
    local go = Engine.GameObject(name)
    go.transform.position = Engine.Vector3(x, 0, 0)
    local renderer = go:AddComponent(Engine.SpriteRenderer)
    renderer.sprite = square
    return renderer
end

local left = quad("left", -20)
expect("a renderer without a material has no shared one", left.sharedMaterial == nil)
left.sharedMaterial = red
local middle = quad("middle", 0)
middle.sharedMaterial = Engine.Material(unlit) -- sets no colour: reads the global one
local right = quad("right", 20)
right.sharedMaterials = {red}
local own = right.material
own.color = Engine.Color.blue
expect("an instance is the renderer's own copy", own ~= red and own.name == "red (Instance)" and right.material == own and right.sharedMaterial == own and left.sharedMaterial == red and red.color == Engine.Color.red)
local list = right.materials
expect("materials are the renderer's copies, sharedMaterials what it draws with", #list == 1 and list[1] == own and #right.sharedMaterials == 1 and right.sharedMaterials[1] == own)
right.sharedMaterial = red
expect("setting a shared material again ends the copy", right.material ~= own and right.sharedMaterial.name == "red (Instance)")
right.material.color = Engine.Color.blue
