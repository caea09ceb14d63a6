-- Layout groups, elements and fitters as scripts set them up, laid out at once or by the frame.
require "harness"
plan(10)

-- Layouts marked for the frame are laid out while a canvas is enabled.
Engine.GameObject("Canvas"):AddComponent(Engine.Canvas)

-- A 200 x 100 row: 5 of padding on the left, two cells 40 and 80 wide with 10 between them.
local row = Engine.GameObject("row")
local group = row:AddComponent(Engine.HorizontalLayoutGroup)
row.transform.sizeDelta = Engine.Vector2(200, 100)
group.spacing = 10
group.padding = Engine.RectOffset(5, 0, 0, 0)
group.childForceExpandWidth = false
local cells = {}
for i = 1, 2 do
    local cell = Engine.GameObject("cell" .. i)
    cell:AddComponent(Engine.LayoutElement).preferredWidth = 40 * i
    cell.transform:SetParent(row.transform, false)
    cells[i] = cell
end
expect("a layout group is a layout group", row:GetComponent(Engine.LayoutGroup) == group and group.spacing == 10 and group.padding.left == 5 and group.padding.horizontal == 5)

GUtility.ForceRebuildLayoutImmediate(row.transform)
expect_near("the first cell is centred 75 left of the row's centre", cells[1].transform.localPosition.x, -75)
expect_near("the second cell follows after the spacing", cells[2].transform.localPosition.x, -5)
expect_eq("the row reports what its cells want", group.preferredWidth, 135)
expect("layout utility reads the same", Engine.LayoutUtility.GetPreferredWidth(row.transform) == 135 and Engine.LayoutUtility.GetPreferredSize(cells[2].transform, 0) == 80 and Engine.LayoutUtility.GetFlexibleHeight(cells[1].transform) == 0)

expect_error("an alignment outside the enum raises", "childAlignment 9 is not one of 0 to 8", function() group.childAlignment = 9 end)
expect("grid enums", Engine.GridLayoutGroup.Constraint.FixedRowCount == 2 and Engine.GridLayoutGroup.Corner.LowerRight == 3 and Engine.GridLayoutGroup.Axis.Vertical == 1)

-- Marked changes wait for the frame.
cells[1]:GetComponent(Engine.LayoutElement).preferredWidth = 20
Engine.LayoutRebuilder.MarkLayoutForRebuild(row.transform)
expect_near("a marked layout has not moved yet", cells[2].transform.localPosition.x, -5)
-- Checked in the update after the frame that drew it.
at(frame() + 2, function()
    expect_near("the frame laid it out", cells[2].transform.localPosition.x, -25)
end)

local fitted = Engine.GameObject("fitted")
local fitter = fitted:AddComponent(Engine.AspectRatioFitter)
fitter.aspectMode = Engine.AspectRatioFitter.AspectMode.WidthControlsHeight
fitter.aspectRatio = 4
local sizer = fitted:AddComponent(Engine.ContentSizeFitter)
sizer.verticalFit = Engine.ContentSizeFitter.FitMode.PreferredSize
expect("fitter fields", fitter.aspectMode == 1 and fitter.aspectRatio == 4 and sizer.verticalFit == 2 and sizer.horizontalFit == Engine.ContentSizeFitter.FitMode.Unconstrained)
