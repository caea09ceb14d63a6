-- The shop's three lists, filled from data: the supplies (a column of 1,000), the gems (a grid)
-- and the levels (a row). The shop's template puts each list on a scroll view, with its card
-- template inside the content; the lists keep a window of cards and refill them as they scroll.
local lists = {}

local SUPPLIES = 1000
local GEMS = 60
local LEVELS = 30
local LEVELS_WON = 12

local TINTS = {
    Engine.Color(0.45, 0.7, 1, 1),
    Engine.Color(0.45, 1, 0.55, 1),
    Engine.Color(1, 0.5, 0.5, 1),
    Engine.Color(0.8, 0.55, 1, 1),
}
local UNWON = Engine.Color(0.35, 0.37, 0.45, 1)

local function tint(index)
    return TINTS[(index - 1) % #TINTS + 1]
end

local supplies, gems = {}, {}
for i = 1, SUPPLIES do
    supplies[i] = { name = "Crate " .. i, price = 20 + (i * 37) % 480 }
end
for i = 1, GEMS do
    gems[i] = 5 * i
end

local function set_text(card, path, text)
    card.transform:Find(path):GetComponent(Engine.Text).text = text
end

local function set_color(card, path, color)
    card.transform:Find(path):GetComponent(Engine.Image).color = color
end

-- Fills the lists on the shop's scroll views (named in its references); returns them.
function lists.fill(refs)
    local items = refs:Get("items"):GetComponent(VerticalScrollPool)
    items:InitPool(SUPPLIES, function(index, card)
        set_text(card, "Name", supplies[index].name)
        set_text(card, "Price", tostring(supplies[index].price))
        set_color(card, "Icon", tint(index))
    end)

    local grid = refs:Get("gems"):GetComponent(GridScrollPool)
    grid:InitPool(GEMS, function(index, card)
        set_text(card, "Count", "x" .. gems[index])
        set_color(card, "Icon", tint(index))
    end)

    local levels = refs:Get("levels"):GetComponent(HorizontalScrollPool)
    levels:InitPool(LEVELS, function(index, card)
        set_text(card, "Number", tostring(index))
        set_color(card, "Star", index <= LEVELS_WON and Engine.Color.white or UNWON)
    end)
    return { items = items, gems = grid, levels = levels, supplies = SUPPLIES }
end

return lists
