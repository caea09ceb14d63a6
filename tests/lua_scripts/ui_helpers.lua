-- Named references with their cache, and localisation through the two static callbacks.
require "harness"
plan(12)

local panel = Engine.GameObject("panel")
local refer = panel:AddComponent(ReferGameObjects)
expect_eq("no monos: length 0", refer.Length, 0)
local icon = Engine.GameObject("icon")
local image = icon:AddComponent(Engine.Image)
refer.names = {"panel", "icon", "image"}
refer.monos = {panel, icon, image}
expect("entries by name, components as their class",
       refer:Get("icon") == icon and getmetatable(refer:Get("image")).__name == "Engine.Image")
expect("an unlisted name gives nil", refer:Get("close") == nil and not refer:HasKey("close"))
expect("names and length read back", refer:HasKey("panel") and refer.Length == 3 and refer.names[3] == "image")

local record = {score = 7}
local function counter() return 42 end
refer:SaveCache("record", record)
refer:SaveCache("fn", counter)
refer:SaveCache("n", 1)
refer:SaveCache("n", "replaced")
expect("any value is kept as it is",
       refer:GetCache("record") == record and refer:GetCache("fn")() == 42 and refer:GetCache("n") == "replaced")
expect("an unknown key gives nil", refer:GetCache("none") == nil)
refer.isDestroyed = true
expect("isDestroyed is kept for scripts", refer.isDestroyed)

local asked = {}
UILocalize.textLocalizeFunc_ = function(key)
    table.insert(asked, key)
    return "<" .. key .. ">"
end
local reported = nil
UILocalize.spriteLocalizeFunc_ = function(key, img)
    reported = {key = key, image = img}
end
expect_error("the callbacks are write-only", "textLocalizeFunc_", function() return UILocalize.textLocalizeFunc_ end)

local label = Engine.GameObject("label"):AddComponent(Engine.Text)
label.text = "before"
label.gameObject:AddComponent(UILocalize).key = "menu.play"
local keep = Engine.GameObject("keep"):AddComponent(Engine.Text)
keep.text = "kept"
keep.gameObject:AddComponent(UILocalize)
local flag = icon:AddComponent(UILocalize)
flag.is_sprite = true
flag.key = "stale"

at(frame() + 2, function()
    expect_eq("a label gets its localised text", label.text, "<menu.play>")
    expect("an empty key keeps the text and asks nothing", keep.text == "kept" and #asked == 1)
    expect("an image reports its sprite's name and itself", reported and reported.key == "" and reported.image == image)
    expect_eq("the key follows the sprite", flag.key, "")
    UILocalize.textLocalizeFunc_ = nil
    UILocalize.spriteLocalizeFunc_ = nil
end)
