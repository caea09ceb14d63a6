#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>

#include "LuaFixture.h"

namespace {

// The gaps between the values matter: Check is the second enumerator but has the value 3, so a
// conversion by position instead of by value would show up in the table.
enum class Stage : std::int32_t { None = 0, Check = 3, Done = 7 };

// Has no state; it only gives the static functions a class name to be registered under.
struct Echo {};

// Every function hands its argument back, so one table covers both directions.
void RegisterEcho(lua::State& s) {
    lua::Enum<Stage>(s, "Stage")
        .Value("None", Stage::None)
        .Value("Check", Stage::Check)
        .Value("Done", Stage::Done);
    lua::Class<Echo>(s, "Echo")
        .Static("i32", [](std::int32_t v) { return v; })
        .Static("u32", [](std::uint32_t v) { return v; })
        .Static("i64", [](std::int64_t v) { return v; })
        .Static("u64", [](std::uint64_t v) { return v; })
        .Static("f32", [](float v) { return v; })
        .Static("f64", [](double v) { return v; })
        .Static("bool", [](bool v) { return v; })
        .Static("str", [](const std::string& v) { return v; })
        .Static("bytes", [](const std::vector<std::byte>& v) { return v; })
        .Static("stage", [](Stage v) { return v; })
        .Static("opt", [](std::optional<std::int32_t> v) { return v; })
        .Static("vec", [](const std::vector<std::int32_t>& v) { return v; })
        .Static("list", [](const std::list<std::string>& v) { return v; })
        .Static("map", [](const std::map<std::string, std::int32_t>& v) { return v; })
        .Static("umap", [](const std::unordered_map<std::int32_t, bool>& v) { return v; })
        .Static("pair",
                [](std::int32_t a) { return std::tuple<std::int32_t, std::string>(a, "second"); })
        .Static("byteLength", [](std::span<const std::byte> v) { return v.size(); });
}

class Conversions : public luatest::LuaFixture {
  protected:
    // The base constructor has already opened the libraries by now, so the registrations go into a
    // complete state.
    Conversions() { RegisterEcho(state); }
};

struct Case {
    const char* expression;  // Lua expression
    const char* expected;    // its tostring, or "error: <fragment>"
};

constexpr Case kCases[] = {
    {"Echo.i32(-5)", "-5"},
    {"Echo.i32(2147483647)", "2147483647"},
    {"Echo.i32(3.0)", "3"},
    {"Echo.i32(2147483648)",
     "error: Echo.i32: bad argument #1 (number out of range for int32: 2147483648)"},
    {"Echo.i32(1e20)", "error: bad argument #1 (number out of range for int32: 1e+20)"},
    {"Echo.i32('3000000000')",
     "error: bad argument #1 (number out of range for int32: 3000000000)"},
    {"Echo.i32(1.5)", "error: bad argument #1 (number has no integer representation: 1.5)"},
    {"Echo.i32('5')", "5"},
    {"Echo.i32('five')", "error: bad argument #1 (integer expected, got string)"},
    {"Echo.u32(4294967295)", "4294967295"},
    {"Echo.u32(2147483648) > 0", "true"},
    {"math.type(Echo.u32(3000000000))", "integer"},
    {"Echo.u32(-1)", "error: Echo.u32: bad argument #1 (number out of range for uint32: -1)"},
    {"Echo.u32(4294967296)", "error: (number out of range for uint32: 4294967296)"},
    {"Echo.i64(math.maxinteger) == math.maxinteger", "true"},
    {"Echo.i64(math.mininteger) == math.mininteger", "true"},
    {"Echo.u64(math.maxinteger) == math.maxinteger", "true"},
    {"Echo.u64(2^63) == 2^63", "true"},
    {"Echo.u64(-1)", "error: Echo.u64: bad argument #1 (number out of range for uint64: -1)"},
    {"Echo.u64(2^64)", "error: (number out of range for uint64: 1.844674407371e+19)"},
    {"Echo.f32(0.5)", "0.5"},
    {"Echo.f64(7)", "7.0"},
    {"Echo.f64('1')", "1.0"},
    {"Echo.f64({})", "error: bad argument #1 (number expected, got table)"},
    {"Echo.bool(false)", "false"},
    {"Echo.bool(nil)", "error: bad argument #1 (boolean expected, got nil)"},
    {"Echo.str('a\\0b') == 'a\\0b'", "true"},
    {"#Echo.str('a\\0b')", "3"},
    {"Echo.str(5)", "error: bad argument #1 (string expected, got integer)"},
    {"Echo.bytes('\\0\\1\\255') == '\\0\\1\\255'", "true"},
    {"Echo.byteLength('x\\0y\\0')", "4"},
    {"Echo.stage(Stage.Check)", "3"},
    {"Echo.stage(3000000000)", "error: (number out of range for int32: 3000000000)"},
    {"Echo.stage('x')", "error: (Stage expected, got string)"},
    {"Stage.Done", "7"},
    {"Echo.opt(nil)", "nil"},
    {"Echo.opt()", "nil"},
    {"Echo.opt(4)", "4"},
    {"Echo.opt('x')", "error: bad argument #1 (integer? expected, got string)"},
    {"Echo.opt(3000000000)", "error: bad argument #1 (number out of range for int32: 3000000000)"},
    {"table.concat(Echo.vec({1, 2, 3}), ',')", "1,2,3"},
    {"#Echo.vec({})", "0"},
    {"Echo.vec({1, 'x'})", "error: bad argument #1 (integer[] expected, got table)"},
    {"Echo.vec({1, 1 << 40})",
     "error: bad argument #1 (number out of range for int32: 1099511627776)"},
    {"Echo.map({a = 1 << 40})", "error: (number out of range for int32: 1099511627776)"},
    {"table.concat(Echo.list({'a', 'b'}), ',')", "a,b"},
    {"Echo.map({a = 1, b = 2}).b", "2"},
    {"Echo.map({[1] = 1})", "error: table<string, integer> expected"},
    {"Echo.umap({[5] = true})[5]", "true"},
    {"select('#', Echo.pair(1))", "2"},
    {"select(2, Echo.pair(1))", "second"},
    {"Echo.i32()", "error: Echo.i32: expected 1 argument(s) (integer), got 0"},
    {"Echo.i32(1, 2)", "error: Echo.i32: expected 1 argument(s) (integer), got 2"},
};

TEST_F(Conversions, TableOfCases) {
    for (const Case& c : kCases) {
        std::string expected = c.expected;
        // rfind with position 0 matches only at the start. The prefix "error: " is 7 characters
        // long, so substr(7) leaves just the fragment to look for.
        if (expected.rfind("error: ", 0) == 0) {
            std::string message = ErrorOf("return " + std::string(c.expression));
            EXPECT_NE(message.find(expected.substr(7)), std::string::npos)
                << c.expression << " raised: " << message;
        } else {
            // tostring runs in Lua, so integer and float results stay distinct: Echo.f64(7) must
            // give "7.0", not "7". An expression that raises makes Eval return nullopt, and
            // "<failed>" then shows up as the mismatch.
            EXPECT_EQ(Eval<std::string>("tostring(" + std::string(c.expression) + ")")
                          .value_or("<failed>"),
                      expected)
                << c.expression;
        }
    }
    // Checked once after all the cases, so a value left behind by a conversion or by an error path
    // fails the test.
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Conversions, ErrorsCarryTheScriptPosition) {
    // "test" is the chunk name Run passes to DoString, and ErrorOf wraps the code without adding a
    // line break, so the line stays 1. Comparing with 0 requires the position to come first in the
    // message.
    EXPECT_EQ(ErrorOf("Echo.i32('x')").rfind("test:1: Echo.i32:", 0), 0u)
        << ErrorOf("Echo.i32('x')");
}

TEST_F(Conversions, HostSeesByteStringsWithTheirNuls) {
    std::vector<std::byte> seen;
    lua::RegisterFunction(state, "Take",
                          [&seen](std::vector<std::byte> bytes) { seen = std::move(bytes); });
    // The doubled backslashes leave the escapes for Lua to read, which makes the string 'a', 0, 0,
    // 'b'. Handling it as a C string would stop after one byte instead of four.
    ASSERT_TRUE(Run("Take('a\\0\\0b')"));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], std::byte{0});
    EXPECT_EQ(seen[3], std::byte{'b'});
}

TEST_F(Conversions, GlobalsRoundTrip) {
    EXPECT_TRUE(lua::SetGlobal(state, "_ANDROID", true));
    EXPECT_EQ(Eval<std::string>("type(_ANDROID)"), "boolean");
    EXPECT_EQ(lua::GetGlobal<bool>(state, "_ANDROID"), true);
    // 4000000000 fits in uint32 but is above the int32 maximum of 2147483647, so the int32 read
    // must give nullopt and not a wrapped negative number.
    lua::SetGlobal(state, "big", std::uint32_t{4000000000u});
    EXPECT_EQ(lua::GetGlobal<std::uint32_t>(state, "big"), 4000000000u);
    EXPECT_EQ(lua::GetGlobal<std::int32_t>(state, "big"), std::nullopt);
}

}  // namespace
