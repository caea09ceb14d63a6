-- json from the scripts' side: values survive a round trip, sequences stay arrays.
local value = {
    name = "tower",
    levels = {1, 2, 3},
    costs = {gold = 10, gems = 0},
    flags = {true, false},
    nothing = json.null,
}
local back = json.decode(json.encode(value))
assert(back.name == "tower" and #back.levels == 3 and back.levels[3] == 3)
assert(back.costs.gold == 10 and back.flags[2] == false and back.nothing == json.null)
assert(json.encode(json.decode('{"b":1,"a":[{}]}')) == '{"a":[{}],"b":1}')

function main()
    Log.Info("json_values passed")
end
