#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "lua/Lua.h"

namespace scripttest {

// A headless host for Lua-driven tests: an engine on the fixed 1/60 s clock, a main Lua state
// with every export list registered, scripts loaded by name from tests/lua_scripts ("a.b" is
// a/b.lua), the log captured, and the test-only table `Test` (see ScriptHost.cpp).
class ScriptHost : public ::testing::Test {
  protected:
    ScriptHost();
    ~ScriptHost() override;

    bool RunScript(const std::string& name) { return state.DoScript(name); }
    bool Run(const std::string& code) { return state.DoString(code, "=test"); }
    bool StackIsEmpty() const { return lua_gettop(state.L()) == 0; }

    engine::LogCapture log;
    lua::State state;
    // Declared after the state so that it is destroyed first: bridges still reach Lua when
    // their objects are destroyed with the engine.
    engine::Engine engine;
};

}  // namespace scripttest
