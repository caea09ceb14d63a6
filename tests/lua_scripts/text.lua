-- Fonts and labels as scripts reach them.
require "harness"
plan(8)

local font = Engine.Font.default
expect("the default font is DejaVu Sans", font ~= nil and font.familyName == "DejaVu Sans" and font.dynamic)
expect("HasCharacter reads the first character", font:HasCharacter("Ab") and not font:HasCharacter("\u{F0000}") and not font:HasCharacter(""))
expect_eq("text anchors are integers", Engine.TextAnchor.MiddleCenter, 4)

local go = Engine.GameObject("label")
local label = go:AddComponent(Engine.Text)
label.text = "<b>Hi</b> there"
label.fontSize = 20
label.fontStyle = 3
label.alignment = Engine.TextAnchor.LowerRight
label.horizontalOverflow = 1
label.verticalOverflow = 1
label.supportRichText = false
expect("label fields", label.text == "<b>Hi</b> there" and label.fontSize == 20 and label.fontStyle == 3 and label.alignment == Engine.TextAnchor.LowerRight and label.horizontalOverflow == 1 and label.verticalOverflow == 1 and not label.supportRichText)
expect("no font set: nil, drawn with the default", label.font == nil)
local short = label.preferredWidth
label.text = label.text .. " and more"
expect("the preferred width follows the text", label.preferredWidth > short)
expect_error("a style outside its enum raises", "fontStyle 4 is not one of 0 to 3", function() label.fontStyle = 4 end)
expect_error("an alignment outside its enum raises", "TextAnchor", function() label.alignment = 9 end)
