-- The shop: an interface screen from the "shop" pack, opened over the battle. It has three lists
-- filled from data, its labels are localised from the pack's strings, its news paragraph has
-- two links and a coin drawn inline, and a tutorial overlay dims everything but the claim
-- button. `shop.play(done)` opens it, uses
-- it the way a player would (through the interface input), and calls `done` once it has been
-- shown for a while.
local log = require "game.log"
local screen = require "game.screen"
local shop_lists = require "game.shop_lists"
local sounds = require "game.sounds"

local shop = {}

-- How long the screen stays up (scaled seconds) once it has been used; a headless run's last
-- frame, its screenshot, shows it.
local SHOWN_SECONDS = 3

local function load(path, kind, done)
    XRes.Load(path, kind, function(asset)
        if not asset then log.info("shop: " .. path .. " not loaded") end
        done(asset)
    end)
end

-- What the screen's callbacks need before the template is made: the strings its labels take
-- when they start, and the sprites its rich text asks for by name.
local function prepare(done)
    load("shop/strings", "TextAsset", function(strings)
        load("shop/coin", "Sprite", function(coin)
            local texts = strings and json.decode(strings.text) or {}
            UILocalize.textLocalizeFunc_ = function(key) return texts[key] or key end
            local sprites = { coin = coin }
            TextPro.funLoadSprite = function(name) return sprites[name] end
            done()
        end)
    end)
end

-- A point on the first characters of a label whose text starts with a link (its first line,
-- two characters in), in screen pixels.
local function start_of(label)
    local corners = label.rectTransform:GetWorldCorners()
    local scale = (corners[3].x - corners[2].x) / label.rectTransform.rect.width
    return corners[2].x + label.fontSize * scale, corners[2].y - label.fontSize * 0.55 * scale
end

local function frames(n)
    for _ = 1, n do coroutine.yield(nil) end
end

-- The item the supplies list jumps to, as a search in the shop would.
local JUMP_TO = 500

-- Reports the lists' windows, jumps the supplies to an item, taps the first link, turns the
-- tutorial on, taps the same link under its dimmed layer (the layer takes it), then the claim
-- button through the hole.
local function use(refs, lists, done)
    local paragraph = refs:Get("paragraph")
    local claim = refs:Get("claim")
    local links = 0
    paragraph.onHrefClick = function(name)
        links = links + 1
        log.info("shop: link " .. name)
    end
    -- The button's own click sound comes from its GameSound; the claim adds the coin.
    claim:GetComponent(Engine.Button).onClick:AddListener(function()
        log.info("shop: claimed after " .. links .. " link click(s)")
        sounds.play("coin")
    end)
    -- The labels localise when they start, and the paragraph's links get their boxes when it
    -- is first drawn.
    -- The lists set themselves up at the end of the frame they were given their data in.
    frames(2)
    log.info("shop: title " .. refs:Get("title").text)
    log.info("shop: cards supplies " .. #lists.items:GetCurView() .. ", gems "
        .. #lists.gems:GetCurView() .. ", levels " .. #lists.levels:GetCurView())
    lists.items:SetListAtIndex(JUMP_TO)
    -- The list follows its scroll view, which reports the move at the end of the frame.
    frames(1)
    log.info("shop: supplies from item " .. lists.items:GetCurView()[1] .. " of " .. lists.supplies)
    local x, y = start_of(paragraph)
    screen.tap(x, y)
    refs:Get("tutorial"):SetActive(true)
    frames(1)
    log.info("shop: tutorial on")
    screen.tap(x, y)
    screen.tap(screen.centre(claim.transform))
    coroutine.yield(Engine.WaitForSeconds(SHOWN_SECONDS))
    log.info("shop: shown until frame " .. Engine.Time.frameCount)
    done()
end

function shop.play(done)
    local canvas = screen.canvas()
    if not canvas then
        log.info("shop: no UI/Canvas")
        done()
        return
    end
    prepare(function()
        load("shop/shop", "GameObject", function(template)
            if not template then
                done()
                return
            end
            local root = Engine.Object.Instantiate(template, canvas.transform)
            log.info("shop: open")
            local refs = root:GetComponent(ReferGameObjects)
            -- A screen that cannot be filled is an error, but the game goes on past it.
            local filled, lists = pcall(shop_lists.fill, refs)
            if not filled then
                Engine.Debug.LogError("shop: " .. tostring(lists))
                done()
                return
            end
            root:AddComponent(Engine.Behaviour):StartCoroutine(function() use(refs, lists, done) end)
        end)
    end)
end

return shop
