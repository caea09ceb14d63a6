#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LuaFixture.h"

namespace {

// Copies the text by its length, so embedded nuls survive, as the precompiled chunk below needs.
std::vector<std::byte> Bytes(std::string_view text) {
    auto* p = reinterpret_cast<const std::byte*>(text.data());
    return {p, p + text.size()};
}

class Scripts : public luatest::LuaFixture {
  protected:
    Scripts() {
        state.SetSourceLoader(
            [this](const std::string& name) -> std::optional<std::vector<std::byte>> {
                // Recorded before the lookup, so names without a source are listed too.
                asked.push_back(name);
                auto it = sources.find(name);
                if (it == sources.end()) return std::nullopt;
                return Bytes(it->second);
            });
    }
    std::map<std::string, std::string> sources;
    std::vector<std::string> asked;
};

TEST_F(Scripts, DoScriptRunsTheScriptThenItsMain) {
    // The body sets order first and main then appends to it. select('#', ...) counts main's
    // arguments, so the expected "main0" also shows that DoScript passes none.
    sources["auto_update"] =
        "order = 'body' function main(...) order = order .. ',main' .. select('#', ...) end";
    EXPECT_TRUE(state.DoScript("auto_update"));
    EXPECT_EQ(lua::GetGlobal<std::string>(state, "order"), "body,main0");

    // This script defines no main. Calling the one left by auto_update would turn order into
    // "other,main0".
    sources["other"] = "order = 'other'";
    EXPECT_TRUE(state.DoScript("other"));
    EXPECT_EQ(lua::GetGlobal<std::string>(state, "order"), "other")
        << "an earlier script's main does not run again";
}

TEST_F(Scripts, RequireGoesThroughTheLoaderWithTheNameAsWritten) {
    sources["game.ui.panel"] = "return {size = 3}";
    sources["main"] =
        "local p = require('game.ui.panel') size = p.size assert(require('game.ui.panel') == p)";
    EXPECT_TRUE(state.DoScript("main"));
    EXPECT_EQ(lua::GetGlobal<int>(state, "size"), 3);
    // The second require of the same name must come from Lua's cache of loaded modules, so the
    // loader sees the name once, with its dots unchanged.
    EXPECT_EQ(asked, (std::vector<std::string>{"main", "game.ui.panel"}));
}

TEST_F(Scripts, MissingSourceLogsAndRunsNothing) {
    EXPECT_FALSE(state.DoScript("auto_update"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DoScript: no source for script 'auto_update', nothing runs"));
    std::string message = ErrorOf("require('nowhere.mod')");
    EXPECT_NE(message.find("no source 'nowhere.mod' from the host loader"), std::string::npos)
        << message;
    EXPECT_EQ(message.find(".so"), std::string::npos) << "no file-system searcher is asked";
}

// A coroutine's require loads the chunk onto the coroutine, not onto the main stack.
TEST_F(Scripts, RequireInsideACoroutineWorksAsOutsideOne) {
    sources["game.version"] = "return {code = 21804}";
    sources["broken"] = "return {";
    ASSERT_TRUE(Run(R"lua(
        coroutine.wrap(function()
            found = require("game.version").code
            coroutine.yield()
        end)()
        missing = coroutine.wrap(function() return select(2, pcall(require, "nowhere")) end)()
        failed = coroutine.wrap(function() return select(2, pcall(require, "broken")) end)()
    )lua"));
    EXPECT_EQ(lua::GetGlobal<int>(state, "found"), 21804);
    EXPECT_NE(
        lua::GetGlobal<std::string>(state, "missing").value_or("").find("no source 'nowhere'"),
        std::string::npos);
    EXPECT_NE(lua::GetGlobal<std::string>(state, "failed")
                  .value_or("")
                  .find("error loading module 'broken'"),
              std::string::npos);
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Scripts, ErrorsInScriptsAreLoggedWithTraceback) {
    sources["syntax"] = "local = 1";
    // Here the body loads and runs without trouble and only main fails, which shows that an error
    // in main also makes DoScript return false.
    sources["runtime"] = "function main() error('main failed') end";
    EXPECT_FALSE(state.DoScript("syntax"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Lua error in loading script syntax: syntax:1:"));
    EXPECT_FALSE(state.DoScript("runtime"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "runtime:1: main failed\nstack traceback:"));
    EXPECT_TRUE(StackIsEmpty());
}

TEST_F(Scripts, PrecompiledChunksOnlyWhenAllowed) {
    ASSERT_TRUE(Run("compiled = string.dump(function() ran = true end)"));
    // The dumped function is binary data held in a Lua string. Both DoScript calls below get the
    // same bytes, so only the setting between them can change the outcome.
    sources["compiled"] = lua::GetGlobal<std::string>(state, "compiled").value();
    EXPECT_FALSE(state.DoScript("compiled"));
    EXPECT_TRUE(log.Contains("attempt to load a binary chunk"));
    state.SetBinaryChunksAllowed(true);
    EXPECT_TRUE(state.DoScript("compiled"));
    EXPECT_EQ(lua::GetGlobal<bool>(state, "ran"), true);
}

TEST_F(Scripts, CallFromAnotherThreadIsRefused) {
    sources["x"] = "ran = true";
    // Starts as true so that the false checked below can only come from DoScript. The join makes
    // it safe to read here and keeps the two threads from using the state at once.
    bool ok = true;
    std::thread([&] { ok = state.DoScript("x"); }).join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(lua::GetGlobal<bool>(state, "ran"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "DoScript called from a thread other than the main thread"));
}

// A state without libraries, as the host has it before its registration phase.
struct Counter {
    // Static because the registration functions are plain functions with nothing to capture. It
    // outlives a single test, so the test clears it before use.
    static inline std::vector<std::string> order;
};
void RegA(lua::State&) {
    Counter::order.push_back("A");
}
void RegB(lua::State&) {
    Counter::order.push_back("B");
}
void RegC(lua::State& s) {
    // lua_getglobal pushes a value even when the global is nil, so the pop below is needed in both
    // cases.
    Counter::order.push_back(lua_getglobal(s.L(), "string") == LUA_TNIL ? "C before libs"
                                                                        : "C after libs");
    lua_pop(s.L(), 1);
}
void RegBad(lua::State&) {
    // Stands before RegC in its slice, to show that an exception is logged and the next
    // registration still runs.
    throw std::logic_error("bad registration");
}

TEST(Registration, RunsSlicesThenOpensLibrariesThenReadyOnce) {
    engine::LogCapture log;
    lua::State state;
    Counter::order.clear();
    int ready = 0;
    // The empty slice adds nothing, so four registrations remain. Step(2) runs A and B, Step(1)
    // takes the one that throws, and Step(5) asks for more than is left: it runs RegC, opens the
    // libraries, calls ready and returns true. A further Step returns true again without a second
    // ready call. The failure is logged as number 2 because counting starts at 0 across the
    // slices.
    lua::Registration phase(
        state, {{RegA, RegB}, {}, {RegBad, RegC}},
        [&] {
            ++ready;
            Counter::order.push_back(
                lua_getglobal(state.L(), "json") == LUA_TTABLE ? "ready with json" : "ready");
            lua_pop(state.L(), 1);
        },
        {});
    EXPECT_EQ(phase.Remaining(), 4u);
    EXPECT_FALSE(phase.Step(2));
    EXPECT_EQ(Counter::order, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(phase.Step(1));
    EXPECT_TRUE(phase.Step(5));
    EXPECT_TRUE(phase.Step(1));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(Counter::order,
              (std::vector<std::string>{"A", "B", "C before libs", "ready with json"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Lua registration 2 failed: bad registration"));
    EXPECT_TRUE(state.DoString("assert(string.format and ByteBuffer and json.encode)"));
}

// Behaviour driven from Lua: each file of tests/lua_scripts runs with Log.Info/Log.Error.
class ScriptFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(ScriptFiles, RunsWithoutErrors) {
    std::filesystem::path folder = LUA_SCRIPTS_DIR;
    engine::LogCapture log;
    lua::State state;
    state.OpenBaseLibraries();
    state.OpenExtendedLibraries();
    lua::RegisterFunction(state, "Log.Info",
                          [](const std::string& text) { engine::Log::Info(text); });
    state.SetSourceLoader(
        [folder](const std::string& name) -> std::optional<std::vector<std::byte>> {
            // Binary mode keeps the file's bytes as they are, and a file that can't be opened
            // counts as a missing source.
            std::ifstream in(folder / (name + ".lua"), std::ios::binary);
            if (!in) return std::nullopt;
            std::stringstream text;
            text << in.rdbuf();
            return Bytes(text.str());
        });
    EXPECT_TRUE(state.DoScript(GetParam()));
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // The absence of errors alone isn't enough: a script that returned early would log none. Each
    // script therefore has to log its own name followed by " passed" at its end.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, std::string(GetParam()) + " passed"));
}

// Names are given without ".lua", which the loader adds. A new script file runs only once its name
// is listed here.
INSTANTIATE_TEST_SUITE_P(LuaScripts, ScriptFiles, ::testing::Values("byte_buffer", "json_values"));

}  // namespace
