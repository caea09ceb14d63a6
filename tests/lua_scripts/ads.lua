-- The ad components as scripts own them: added with AddComponent, their callbacks set, loads and
-- shows asked of the advertising service, each callback noted in `seen` as it comes. The host
-- starts the service once the components have started and runs frames until `done`.
seen = {}
done = false

local function note(...)
    seen[#seen + 1] = table.concat({...}, " ")
end

local go = Engine.GameObject("ads")
local reward = go:AddComponent(RewardAd)
local inter = go:AddComponent("InterstitialAd")
assert(getmetatable(reward).__name == "RewardAd" and getmetatable(inter).__name == "InterstitialAd")
assert(rawequal(go:GetComponent(RewardAd), reward) and rawequal(go:GetComponent(InterstitialAd), inter))

local rewardLoads = 0
reward.onAdLoaded = function()
    rewardLoads = rewardLoads + 1
    note("reward loaded", tostring(reward:IsLoaded()))
    if rewardLoads == 1 then
        reward:Watch()
        reward:Watch()  -- while the first one plays: fails to show
    else
        inter:LoadInterstitial()
    end
end
reward.onAdFailedToLoad = function(code, message) note("reward failedToLoad", math.type(code), code, message) end
reward.onAdShow = function() note("reward show") end
reward.onAdFailedToShow = function(...) note("reward failedToShow", select("#", ...)) end
reward.onAdClose = function(earned) note("reward close", tostring(earned)) end
reward.onAdComplete = function() note("reward complete") end
reward.onEarnedReward = function() note("reward earned") end

inter.onAdLoaded = function()
    note("inter loaded", tostring(inter:IsLoadedInterstitial()))
    inter:WatchInterstitialAd()
end
inter.onAdFailedToLoad = function(text, code)
    note("inter failedToLoad", text, math.type(code), code)
    inter:WatchInterstitialAd()  -- nothing is ready: the service answers with a failure
end
inter.onAdOpen = function() note("inter open") end
inter.onAdShowSucceeded = function() note("inter shown") end
inter.onAdClicked = function() note("inter clicked") end
inter.onAdClose = function()
    note("inter close")
    inter:WatchInterstitialAd()  -- the one loaded has been shown
end
inter.onAdFailedToShow = function(text)
    note("inter failedToShow", text)
    done = true
end

-- A native ad plug-in's load failures, "<code>_<message>", through the message entry point.
go:SendMessage("ADRewardLoadFaild", "3_no fill")
reward:SendMessage("ADRewardLoadFaild", "3_a_b")
