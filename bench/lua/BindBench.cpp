// Binding calls against hand-written Lua C API code doing the same work, in the same run.
// Each pair prints its time per operation; the summary prints bound / hand-written.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "lua/Lua.h"

namespace {

constexpr int kLoop = 1000;  // operations per Lua call

struct Counter {
    int value = 0;
    int Get() const { return value; }
    int Bump(int by) { return value += by; }
};

int Add(int a, int b) {
    return a + b;
}

// ---- hand-written equivalents -------------------------------------------------------------

int HandAdd(lua_State* L) {
    auto a = static_cast<int>(luaL_checkinteger(L, 1));
    auto b = static_cast<int>(luaL_checkinteger(L, 2));
    lua_pushinteger(L, Add(a, b));
    return 1;
}

// The userdata block holds a pointer to the Counter, not the Counter itself, hence the double
// indirection. luaL_checkudata raises a Lua error when argument 1 does not carry the HandCounter
// metatable.
Counter* CheckCounter(lua_State* L) {
    return *static_cast<Counter**>(luaL_checkudata(L, 1, "HandCounter"));
}

int HandBump(lua_State* L) {
    Counter* c = CheckCounter(L);
    lua_pushinteger(L, c->Bump(static_cast<int>(luaL_checkinteger(L, 2))));
    return 1;
}

// __index: the "value" property by name, methods from the methods table (upvalue 1).
int HandIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    // lua_tostring gives null for a key that is neither a string nor a number, so the null test
    // has to come before strcmp.
    if (key && std::strcmp(key, "value") == 0) {
        lua_pushinteger(L, CheckCounter(L)->value);
        return 1;
    }
    // rawget replaces the copied key with the value found in the methods table, or with nil for an
    // unknown name, so there is exactly one result either way.
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

int HandNewIndex(lua_State* L) {
    const char* key = lua_tostring(L, 2);
    if (key && std::strcmp(key, "value") == 0) {
        CheckCounter(L)->value = static_cast<int>(luaL_checkinteger(L, 3));
        return 0;
    }
    // luaL_error does not return; the return statement only satisfies the compiler.
    return luaL_error(L, "no member %s", key);
}

// Leaves the stack as it found it. The userdata keeps only the pointer and its metatable has no
// __gc, so Lua never frees the counter, and the caller must keep it alive while scripts can reach
// handCounter.
void RegisterHand(lua_State* L, Counter* counter) {
    lua_newtable(L);
    lua_pushcfunction(L, HandAdd);
    lua_setfield(L, -2, "Add");
    lua_setglobal(L, "Hand");

    luaL_newmetatable(L, "HandCounter");
    // This methods table sits above the metatable on the stack. lua_pushcclosure below pops it and
    // keeps it as upvalue 1 of HandIndex, which puts the metatable back at -2 for the __index
    // assignment.
    lua_newtable(L);
    lua_pushcfunction(L, HandBump);
    lua_setfield(L, -2, "Bump");
    lua_pushcclosure(L, HandIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, HandNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pop(L, 1);
    *static_cast<Counter**>(lua_newuserdatauv(L, sizeof(Counter*), 0)) = counter;
    luaL_setmetatable(L, "HandCounter");
    lua_setglobal(L, "handCounter");
}

// ---- the fixture: one state with both versions --------------------------------------------

struct Bench {
    lua::State state;
    Counter bound;
    Counter hand;

    Bench() {
        engine::Log::SetConsole(false);
        state.OpenBaseLibraries();
        lua::Class<Counter>(state, "Counter")
            .Static("Add", &Add)
            .Method("Bump", &Counter::Bump)
            .Property("value", &Counter::Get, [](Counter& c, int v) { c.value = v; });
        // The explicit Counter& return type matters: a deduced one would return a copy of bound.
        // The lambda captures this, so the Bench must not move, which the static in Shared
        // guarantees.
        lua::RegisterFunction(state, "GetCounter", [this]() -> Counter& { return bound; });
        RegisterHand(state.L(), &hand);
        // The two functions of a pair differ only in the object they use, so the cost of the Lua
        // loop is in both figures and pulls their ratio towards 1. In the method and property
        // pairs the object is a local, which keeps its global lookup out of the loop, while the
        // static pair looks up its table on each pass. One property operation is a read and a
        // write together.
        state.DoString(R"lua(
            counter = GetCounter()
            function static_bound(n) local s = 0 for i = 1, n do s = s + Counter.Add(i, 1) end return s end
            function static_hand(n) local s = 0 for i = 1, n do s = s + Hand.Add(i, 1) end return s end
            function method_bound(n) local c = counter for i = 1, n do c:Bump(1) end end
            function method_hand(n) local c = handCounter for i = 1, n do c:Bump(1) end end
            function prop_bound(n) local c = counter for i = 1, n do c.value = c.value + 1 end end
            function prop_hand(n) local c = handCounter for i = 1, n do c.value = c.value + 1 end end
            function is_even(n) return n % 2 == 0 end
        )lua");
    }

    void RunLua(const char* function) {
        lua_State* L = state.L();
        lua_getglobal(L, function);
        lua_pushinteger(L, kLoop);
        // One protected call covers kLoop operations, so its own cost is spread over 1000 of them.
        // Asking for 0 results drops the sum that the static functions return, and the stack is
        // level again after each call. A script error ends the process, since a figure from a
        // failed loop would mean nothing.
        if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
            std::abort();
        }
    }
};

// Built on first use and shared by all benchmarks here, so both halves of a pair run in the same
// Lua state.
Bench& Shared() {
    static Bench bench;
    return bench;
}

void LuaLoop(benchmark::State& st, const char* function) {
    Bench& b = Shared();
    for (auto _ : st)
        b.RunLua(function);
    st.SetItemsProcessed(st.iterations() * kLoop);
}

void CallbackBound(benchmark::State& st) {
    Bench& b = Shared();
    lua_getglobal(b.state.L(), "is_even");
    // Stored as a std::function, so the measured cost includes that indirection as well as the
    // binding's call into Lua.
    std::function<bool(std::int32_t)> cb =
        lua::Callback<bool(std::int32_t)>(lua::Function(b.state.L(), -1));
    lua_pop(b.state.L(), 1);
    // Half of the arguments 0 to 999 are even, so each iteration adds 500. Using the results keeps
    // the calls from being optimised away.
    int hits = 0;
    for (auto _ : st) {
        for (int i = 0; i < kLoop; ++i)
            hits += cb(i);
    }
    benchmark::DoNotOptimize(hits);
    st.SetItemsProcessed(st.iterations() * kLoop);
}

int HandTraceback(lua_State* L) {
    // Level 1 starts the traceback at the function that raised the error and leaves out this
    // handler, which is level 0.
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// The same steps by hand: handler, function, argument, pcall, first result, restore the top.
void CallbackHand(benchmark::State& st) {
    Bench& b = Shared();
    lua_State* L = b.state.L();
    lua_getglobal(L, "is_even");
    // luaL_ref pops the function and returns its key in the registry, so the stack is level before
    // the loop; the matching luaL_unref follows the loop.
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    int hits = 0;
    for (auto _ : st) {
        for (int i = 0; i < kLoop; ++i) {
            lua_pushcfunction(L, HandTraceback);
            // The handler's index is the anchor for one call. With an empty stack h is 1, the
            // function goes to 2 and the argument to 3, and after the call the result is at 2. A
            // failed call leaves its message there instead, and result stays false.
            int h = lua_gettop(L);
            lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
            lua_pushinteger(L, i);
            bool result = false;
            if (lua_pcall(L, 1, 1, h) == LUA_OK) result = lua_toboolean(L, h + 1);
            // Drops the handler along with the result or message; without it the stack would grow
            // by two slots per call.
            lua_settop(L, h - 1);
            hits += result;
        }
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    benchmark::DoNotOptimize(hits);
    st.SetItemsProcessed(st.iterations() * kLoop);
}

double Fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// The statistic's name "min" is what RatioReporter filters on, and the capture name forms the key
// it looks up. That key can differ from the Lua function's name, as with property_bound and
// prop_bound.
BENCHMARK_CAPTURE(LuaLoop, static_bound, "static_bound")->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(LuaLoop, static_hand, "static_hand")->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(LuaLoop, method_bound, "method_bound")->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(LuaLoop, method_hand, "method_hand")->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(LuaLoop, property_bound, "prop_bound")->ComputeStatistics("min", Fastest);
BENCHMARK_CAPTURE(LuaLoop, property_hand, "prop_hand")->ComputeStatistics("min", Fastest);
BENCHMARK(CallbackBound)->ComputeStatistics("min", Fastest);
BENCHMARK(CallbackHand)->ComputeStatistics("min", Fastest);

// Prints bound / hand-written for each pair after the usual table, from the fastest of the
// repetitions (the machine is shared; the minimum is the least disturbed figure).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // run_name leaves out the aggregate's suffix, so the key is "LuaLoop/static_bound" and
            // matches the table in Finalize.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {
            {"LuaLoop/static_bound", "LuaLoop/static_hand"},
            {"LuaLoop/method_bound", "LuaLoop/method_hand"},
            {"LuaLoop/property_bound", "LuaLoop/property_hand"},
            {"CallbackBound", "CallbackHand"}};
        std::printf("\nbound / hand-written (per operation, same run, fastest repetition)\n");
        for (auto [bound, hand] : pairs) {
            // A command-line filter can leave out one or both halves of a pair; such a pair is
            // skipped. The stored times are per iteration of kLoop operations, so 50,000 ns prints
            // as 50.0 ns.
            if (times_.count(bound) && times_.count(hand))
                std::printf("  %-24s %6.1f ns vs %6.1f ns  ratio %.2f\n", bound,
                            times_[bound] / kLoop, times_[hand] / kLoop,
                            times_[bound] / times_[hand]);
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    // The "min" aggregate exists only when a benchmark is repeated, so the ratios depend on this
    // flag. It is added after the user's arguments and so overrides an earlier value. Both strings
    // must stay alive while args points into them.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string quiet = "--benchmark_display_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(quiet.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
