/*
 * Converts between Lua values and JSON in both directions. Encoding walks the Lua value
 * recursively into a json document, charging a Budget on the way, and Encode then writes that
 * document as text. Decoding drives a LuaBuilder, either from the parser's events or from Feed
 * walking a finished document, so text and host values become Lua values through the same code.
 * The builder reports a failure by returning false; Build then restores the stack and throws. Open
 * registers both functions first and afterwards adds the null sentinel to the table they share.
 */
#include "lua/JsonModule.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lua/Error.h"
#include "lua/Functions.h"
#include "lua/State.h"

namespace lua {

namespace {

using nlohmann::json;

// Deeper nesting than this is taken for a cycle.
constexpr int kMaxDepth = 200;

// What one value may hold once written out. A table that holds another one twice is written out
// twice, so a few shared tables can stand for more values than memory holds; past these bounds
// the conversion fails instead.
struct Budget {
    static constexpr size_t kMaxValues = size_t{1} << 20;
    static constexpr size_t kMaxTextBytes = size_t{64} << 20;
    size_t values = 0;
    size_t textBytes = 0;

    void Take(size_t bytes);
};

[[noreturn]] void Fail(const char* function, const std::string& what) {
    throw Error(std::string(function) + ": " + what);
}

// lua_checkstack reports failure instead of raising it, so the failure can leave as a C++
// exception that unwinds the json objects being built.
void Reserve(lua_State* L, int slots, const char* function) {
    if (!lua_checkstack(L, slots)) Fail(function, "nesting too deep");
}

// Counts one value per call, and object keys are charged too: {a = "xy"} costs three values
// (table, key, string) and 3 bytes of text.
void Budget::Take(size_t bytes) {
    textBytes += bytes;
    if (++values > kMaxValues || textBytes > kMaxTextBytes) {
        Fail("json.encode", "the value is too large (more than " + std::to_string(kMaxValues) +
                                " values or " + std::to_string(kMaxTextBytes >> 20) +
                                " MB of text; a table shared many times?)");
    }
}

json ToJson(lua_State* L, int index, int depth, Budget& budget);

// True when the keys are exactly 1..n. Keys are unique, so n integers within 1..n leave no gap:
// {1, 2, x = 3} fails on "x", and a table with a hole fails on the count or on a key above n.
// `index` must be absolute, since the walk pushes onto the stack.
bool IsSequence(lua_State* L, int index) {
    auto n = static_cast<lua_Integer>(lua_rawlen(L, index));
    if (n == 0) return false;
    lua_Integer count = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        lua_Integer key = 0;
        if (!lua_isinteger(L, -1) || (key = lua_tointeger(L, -1)) < 1 || key > n) {
            lua_pop(L, 1);
            return false;
        }
        ++count;
    }
    return count == n;
}

// Branches on the type because lua_tolstring would turn an integer key into a string in place and
// upset the lua_next walk. Integer 5 becomes "5"; floats such as 1.5 and booleans fail.
std::string ObjectKey(lua_State* L, int index) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t size = 0;
        const char* text = lua_tolstring(L, index, &size);
        return {text, size};
    }
    if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
    Fail("json.encode",
         std::string("cannot use a ") + luaL_typename(L, index) + " as an object key");
}

json TableToJson(lua_State* L, int index, int depth, Budget& budget) {
    // The outermost table has depth 0, so 201 nested tables pass and the 202nd fails.
    if (depth > kMaxDepth) Fail("json.encode", "tables nested too deep (or a cycle)");
    Reserve(L, 3, "json.encode");
    if (IsSequence(L, index)) {
        json out = json::array();
        auto n = static_cast<lua_Integer>(lua_rawlen(L, index));
        for (lua_Integer i = 1; i <= n; ++i) {
            // Raw reads run no metamethod, so no script code runs while json objects are alive
            // here.
            lua_rawgeti(L, index, i);
            out.push_back(ToJson(L, lua_gettop(L), depth + 1, budget));
            lua_pop(L, 1);
        }
        return out;
    }
    json out = json::object();
    lua_pushnil(L);
    while (lua_next(L, index)) {
        std::string key = ObjectKey(L, -2);
        budget.Take(key.size());
        out[std::move(key)] = ToJson(L, lua_gettop(L), depth + 1, budget);
        // Only the value goes; lua_next needs the key to find the next member.
        lua_pop(L, 1);
    }
    return out;
}

json ToJson(lua_State* L, int index, int depth, Budget& budget) {
    // A string is charged before it is copied, so an oversized one is refused without the copy.
    budget.Take(lua_type(L, index) == LUA_TSTRING ? lua_rawlen(L, index) : 0);
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return nullptr;
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER: {
            if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
            double v = lua_tonumber(L, index);
            // The library would write a non-finite number as null without complaint, so it is
            // refused here.
            if (!std::isfinite(v)) Fail("json.encode", "cannot encode NaN or infinity");
            return v;
        }
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            return std::string(text, size);
        }
        case LUA_TTABLE:
            return TableToJson(L, index, depth, budget);
        case LUA_TLIGHTUSERDATA:
            // Only the null pointer, which is json.null, encodes as null; another light userdata
            // fails below.
            if (!lua_touserdata(L, index)) return nullptr;
            break;
        default:
            break;
    }
    Fail("json.encode", std::string("cannot encode a ") + luaL_typename(L, index));
}

// Builds the Lua value straight from the parser's events: no document in between, and no
// recursion, so deep input cannot exhaust the C stack.
class LuaBuilder : public nlohmann::json_sax<json> {
  public:
    explicit LuaBuilder(lua_State* L) : L_(L) {}

    const std::string& Error() const { return error_; }

    bool null() override {
        // nil would vanish from a table; the sentinel keeps [1,null,3] three elements long.
        return Value([this] { lua_pushlightuserdata(L_, nullptr); });
    }
    bool boolean(bool v) override {
        return Value([&] { lua_pushboolean(L_, v); });
    }
    bool number_integer(number_integer_t v) override {
        return Value([&] { lua_pushinteger(L_, static_cast<lua_Integer>(v)); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        // A cast would wrap to a negative number: 18446744073709551615 would become -1. Such
        // values become floats and may lose low digits.
        if (v > static_cast<number_unsigned_t>(LUA_MAXINTEGER))
            return Value([&] { lua_pushnumber(L_, static_cast<lua_Number>(v)); });
        return Value([&] { lua_pushinteger(L_, static_cast<lua_Integer>(v)); });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return Value([&] { lua_pushnumber(L_, v); });
    }
    bool string(string_t& v) override { return Text(v); }
    bool binary(binary_t&) override { return Fail("binary values are not supported"); }
    // Returning false stops the parser or Feed; the throw waits for Build, which resets the stack
    // first.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& v) override { return Key(v); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        return Fail(e.what());
    }

    bool Text(std::string_view v) {
        return Value([&] { lua_pushlstring(L_, v.data(), v.size()); });
    }
    // The key waits on the stack for its value. Its slot comes from the room Open reserved.
    bool Key(std::string_view v) {
        lua_pushlstring(L_, v.data(), v.size());
        return true;
    }

  private:
    struct Container {
        int index;
        bool array;
        lua_Integer count;
    };

    template <class PushFn>
    bool Value(PushFn push) {
        if (!lua_checkstack(L_, 2)) return Fail("nesting too deep");
        push();
        Attach();
        return true;
    }
    bool Open(bool array) {
        if (open_.size() >= kMaxDepth || !lua_checkstack(L_, 3)) return Fail("nesting too deep");
        lua_newtable(L_);
        open_.push_back({lua_gettop(L_), array, 0});
        return true;
    }
    // The finished table is on top here, its members all stored. Once its entry is popped, Attach
    // treats it as a plain value of the parent: for [[5],6], 5 goes to inner[1], the inner table
    // to outer[1] and 6 to outer[2].
    bool Close() {
        open_.pop_back();
        Attach();
        return true;
    }
    // Puts the value on top into the innermost open container (objects: under the key below it).
    void Attach() {
        // The outermost value has no container and stays on the stack as the result.
        if (open_.empty()) return;
        Container& c = open_.back();
        if (c.array)
            lua_rawseti(L_, c.index, ++c.count);
        else
            lua_rawset(L_, c.index);
    }

    lua_State* L_;
    std::vector<Container> open_;
    std::string error_;
};

// Hands a value to the builder as the parser would hand its text: one way to make Lua values.
// The builder refuses to open containers past its depth, which bounds the recursion.
bool Feed(const json& value, LuaBuilder& builder) {
    switch (value.type()) {
        case json::value_t::null:
            return builder.null();
        case json::value_t::boolean:
            return builder.boolean(value.get<bool>());
        case json::value_t::number_integer:
            return builder.number_integer(value.get<json::number_integer_t>());
        case json::value_t::number_unsigned:
            return builder.number_unsigned(value.get<json::number_unsigned_t>());
        case json::value_t::number_float:
            return builder.number_float(value.get<json::number_float_t>(), {});
        case json::value_t::string:
            return builder.Text(value.get_ref<const json::string_t&>());
        case json::value_t::array:
            if (!builder.start_array(value.size())) return false;
            for (const json& item : value) {
                if (!Feed(item, builder)) return false;
            }
            return builder.end_array();
        case json::value_t::object:
            if (!builder.start_object(value.size())) return false;
            for (const auto& member : value.items()) {
                if (!builder.Key(member.key()) || !Feed(member.value(), builder)) return false;
            }
            return builder.end_object();
        case json::value_t::binary:
            return builder.Fail("binary values are not supported");
        case json::value_t::discarded:
            break;
    }
    return builder.Fail("a discarded value has no Lua form");
}

// Builds one Lua value with `feed`; on a failure the stack is as it was and the error is raised.
template <class FeedFn>
void Build(lua_State* L, FeedFn feed) {
    int top = lua_gettop(L);
    LuaBuilder builder(L);
    if (!feed(builder)) {
        lua_settop(L, top);
        Fail("json.decode", builder.Error());
    }
}

}  // namespace

// Raw functions: Lua's own argument checks run first, before any C++ object exists; later
// failures are C++ exceptions that the raw-function wrapper turns into Lua errors.
int JsonModule::Encode(lua_State* L) {
    // A nil argument counts as present and encodes as null; a missing one is an error.
    luaL_checkany(L, 1);
    std::string text;
    try {
        Budget budget;
        // dump throws for strings that are not valid UTF-8. The lua:: prefix is needed because the
        // member ToJson hides the free function.
        text = lua::ToJson(L, 1, 0, budget).dump();
    } catch (const json::exception& e) {
        Fail("json.encode", e.what());
    }
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int JsonModule::Decode(lua_State* L) {
    size_t size = 0;
    // `text` points into the string in slot 1, which stays on the stack for the whole parse
    // because the builder works above it.
    const char* text = luaL_checklstring(L, 1, &size);
    Build(L, [&](LuaBuilder& builder) {
        return json::sax_parse(std::string_view(text, size), &builder);
    });
    return 1;
}

void JsonModule::Push(lua_State* L, const nlohmann::json& value) {
    Build(L, [&](LuaBuilder& builder) { return Feed(value, builder); });
}

nlohmann::json JsonModule::ToJson(lua_State* L, int index) {
    index = lua_absindex(L, index);
    int top = lua_gettop(L);
    try {
        Budget budget;
        return lua::ToJson(L, index, 0, budget);
    } catch (...) {
        // A throw from inside the walk can leave keys and values of several levels on the stack; a
        // finished walk is already balanced.
        lua_settop(L, top);
        throw;
    }
}

void JsonModule::Open(State& state) {
    RegisterRawFunction<std::string(Ref)>(
        state, "json.encode", &JsonModule::Encode,
        {"Writes a value as JSON text; raises an error for what JSON cannot hold.", {"value"}});
    RegisterRawFunction<Ref(std::string)>(
        state, "json.decode", &JsonModule::Decode,
        {"Reads JSON text into tables and values; json.null stands for null.", {"text"}});
    lua_State* L = state.L();
    int top = lua_gettop(L);
    lua_getglobal(L, "json");
    lua_pushlightuserdata(L, nullptr);
    lua_setfield(L, -2, "null");
    // require returns what package.loaded holds, so this entry makes require "json" work without a
    // file search. It is skipped when those tables are absent.
    if (lua_getglobal(L, "package") == LUA_TTABLE && lua_getfield(L, -1, "loaded") == LUA_TTABLE) {
        lua_pushvalue(L, -3);
        lua_setfield(L, -2, "json");
    }
    lua_settop(L, top);
}

}  // namespace lua
