-- The host's own classes as scripts see them: only the listed members are there.
require "harness"
plan(11)

local function keys(t)
    local names = {}
    for k in pairs(t) do names[#names + 1] = tostring(k) end
    table.sort(names)
    return table.concat(names, ",")
end

expect_eq("GamePrefs has exactly its listed members", keys(GamePrefs), "GetInt,GetString,Load,Save,SetInt,SetString")
expect("an unlisted member is nil", GamePrefs._Parse == nil and GamePrefs.data_ == nil and GamePrefs._Path == nil)
expect_error("calling an unlisted member raises Lua's own error", "attempt to call a nil value", function() GamePrefs._Path() end)
GamePrefs.SetInt("Level", 7)
GamePrefs.SetString("Level", "seven")
expect("GamePrefs integer and string maps are separate", GamePrefs.GetInt("Level", 0) == 7 and GamePrefs.GetString("Level", "") == "seven")
expect_error("an integer beyond int32 is named with its value", "GamePrefs.SetInt: bad argument #2 (number out of range for int32: 3000000000)", GamePrefs.SetInt, "Level", 3000000000)
expect("GamePrefs is constructible", GamePrefs() ~= nil)

expect_eq("ChannelDefines has exactly its listed members", keys(ChannelDefines), "GetChannelID,GetChannelName,GetRewardAdID")
expect("ChannelDefines values", ChannelDefines.GetChannelID() == "quendral" and ChannelDefines.GetChannelName() == "")

expect_eq("LuaBridgeType", keys(LuaBridgeType) .. "=" .. LuaBridgeType.Base .. LuaBridgeType.Application .. LuaBridgeType.Dragable, "Application,Base,Dragable=012")
local count, all = 0, true
for name, value in pairs(BehaviourFunc) do
    count = count + 1
    all = all and math.type(value) == "integer" and value >= 0 and value <= 11
end
expect("BehaviourFunc has its 12 members", count == 12 and BehaviourFunc.Update == 2 and BehaviourFunc.OnAnimatorStateExit == 10 and BehaviourFunc.Max == 11 and all)
expect("the bridges' own statics", rawget(LuaBridgeBase, "Bind") ~= nil and rawget(LuaBridgeApplication, "Bind") == nil)
