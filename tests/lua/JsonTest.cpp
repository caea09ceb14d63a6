#include "LuaFixture.h"

#include <nlohmann/json.hpp>

#include "lua/JsonModule.h"

namespace {

class Json : public luatest::LuaFixture {};

TEST_F(Json, RoundTrips) {
    // A null can't become nil, because a nil entry would vanish from the Lua table, so json.null
    // holds its place and the length stays 3. 18446744073709551615 is above math.maxinteger and
    // must come back as a float, not as a wrapped integer.
    ASSERT_TRUE(Run(R"lua(
        local text = json.encode({name = "x", list = {1, 2.5, "three", true}, nested = {a = {b = {}}}, big = math.maxinteger})
        local back = json.decode(text)
        assert(back.name == "x" and back.list[2] == 2.5 and back.list[3] == "three" and back.list[4] == true)
        assert(math.type(back.list[1]) == "integer" and back.big == math.maxinteger)
        assert(next(back.nested.a.b) == nil)
        assert(json.encode({1, 2, 3}) == "[1,2,3]")
        assert(json.encode({[1] = "a", [3] = "c"}) == '{"1":"a","3":"c"}', "a sparse table is an object")
        assert(json.encode({}) == "{}")
        assert(json.encode("a\0b") == '"a\\u0000b"')
        local withNull = json.decode('[1, null, 3]')
        assert(#withNull == 3 and withNull[2] == json.null)
        assert(json.encode(withNull) == "[1,null,3]")
        assert(json.decode('{"k": null}').k == json.null)
        assert(json.decode('"\\u00e9"') == "\u{e9}")
        assert(json.decode("18446744073709551615") == 18446744073709551615.0)
        assert(require("json") == json)
    )lua"));
}

TEST_F(Json, BadInputRaisesClearErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {"json.encode(print)", "json.encode: cannot encode a function"},
        {"local t = {} t.self = t json.encode(t)",
         "json.encode: tables nested too deep (or a cycle)"},
        {"local t = {} for _ = 1, 40 do t = {t, t} end json.encode(t)",
         "json.encode: the value is too large"},
        {"local s = string.rep('x', 1 << 20) json.encode({s, s, s, s, s, s, s, s, s, s, s, s, s, "
         "s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, "
         "s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s, s})",
         "json.encode: the value is too large"},
        {"json.encode(0/0)", "json.encode: cannot encode NaN or infinity"},
        {"json.encode({[true] = 1})", "json.encode: cannot use a boolean as an object key"},
        {"json.encode('\\255')", "json.encode: [json.exception.type_error.316] invalid UTF-8 byte"},
        {"json.encode()", "bad argument #1 to 'encode' (value expected)"},
        {"json.decode('{\"a\": }')", "json.decode: [json.exception.parse_error.101]"},
        {"json.decode('')", "json.decode: "},
        {"json.decode(string.rep('[', 100000))", "json.decode: nesting too deep"},
    };
    for (auto [code, expected] : cases)
        EXPECT_NE(ErrorOf(code).find(expected), std::string::npos)
            << code << " raised: " << ErrorOf(code);
    EXPECT_TRUE(StackIsEmpty());
}

// Compares two Lua values deeply, number subtypes and json.null included.
constexpr const char* kSame = R"lua(
    function same(a, b)
        if type(a) ~= type(b) or math.type(a) ~= math.type(b) then return false end
        if type(a) ~= "table" then return a == b end
        for k, v in pairs(a) do if not same(v, b[k]) then return false end end
        for k in pairs(b) do if a[k] == nil then return false end end
        return true
    end
)lua";

TEST_F(Json, HostValuesBecomeWhatDecodeMakesOfTheirText) {
    const char* documents[] = {
        "null",
        "true",
        "0",
        "-9223372036854775808",
        "9223372036854775807",
        "18446744073709551615",
        "2.5",
        "-0.0",
        "1e300",
        R"("a\u0000b\u00e9\ud83d\ude00")",
        "[]",
        "{}",
        "[1, null, [], {}, [2, [3]]]",
        R"({"1": "one", "k": null, "nested": {"list": [1.0, 2], "e": {}}})",
    };
    ASSERT_TRUE(Run(kSame));
    lua_State* L = state.L();
    for (const char* text : documents) {
        lua::JsonModule::Push(L, nlohmann::json::parse(text));
        lua_setglobal(L, "pushed");
        lua_pushstring(L, text);
        lua_setglobal(L, "text");
        EXPECT_EQ(Eval<bool>("same(pushed, json.decode(text))"), true) << text;
    }
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Json, LuaValuesReadAsEncodeWritesThem) {
    const char* values[] = {
        "json.null",
        "false",
        "math.mininteger",
        "0.1",
        "'a\\0b'",
        "{}",
        "{1, 2, {3}}",
        "{[1] = 'a', [3] = 'c'}",
        "{name = 'x', list = {1, json.null, 3}, [2] = true}",
    };
    lua_State* L = state.L();
    for (const char* value : values) {
        ASSERT_TRUE(Run(std::string("value = ") + value));
        lua_getglobal(L, "value");
        nlohmann::json read = lua::JsonModule::ToJson(L, -1);
        lua_pop(L, 1);
        std::optional<std::string> text = Eval<std::string>("json.encode(value)");
        ASSERT_TRUE(text) << value;
        EXPECT_EQ(read, nlohmann::json::parse(*text)) << value;
    }
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Json, HostConversionsRaiseTheModulesErrorsAndKeepTheStack) {
    lua_State* L = state.L();
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    try {
        lua::JsonModule::Push(L, deep);
        ADD_FAILURE() << "a value nested 1000 deep was pushed";
    } catch (const lua::Error& e) {
        EXPECT_STREQ(e.what(), "json.decode: nesting too deep");
    }
    EXPECT_TRUE(StackIsEmpty());

    ASSERT_TRUE(Run("value = {ok = 1, bad = {print}}"));
    lua_getglobal(L, "value");
    try {
        lua::JsonModule::ToJson(L, -1);
        ADD_FAILURE() << "a function was read as JSON";
    } catch (const lua::Error& e) {
        EXPECT_STREQ(e.what(), "json.encode: cannot encode a function");
    }
    EXPECT_EQ(lua_gettop(L), 1);
    lua_pop(L, 1);
}

}  // namespace
