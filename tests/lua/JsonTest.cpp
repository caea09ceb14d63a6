/*
 * Exercises the json table from Lua, first with values that must survive encoding and decoding,
 * then with input that must raise an error. The checks of the first test are asserts inside one
 * script, while the second walks a list of code and message pairs through the fixture's ErrorOf.
 */
#include "LuaFixture.h"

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
    // The self-referencing table and the 100000 open brackets must both end in an ordinary Lua
    // error from a depth limit, not in a stack overflow. Each second string is only a fragment of
    // the message.
    const std::pair<const char*, const char*> cases[] = {
        {"json.encode(print)", "json.encode: cannot encode a function"},
        {"local t = {} t.self = t json.encode(t)",
         "json.encode: tables nested too deep (or a cycle)"},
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

}  // namespace
