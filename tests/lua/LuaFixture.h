#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "lua/Lua.h"

namespace luatest {

// A fresh main state with the standard and extended libraries, and the log captured.
class LuaFixture : public ::testing::Test {
  protected:
    LuaFixture() {
        state.OpenBaseLibraries();
        state.OpenExtendedLibraries();
    }

    bool Run(const std::string& code) { return state.DoString(code, "=test"); }

    // The value of a Lua expression.
    template <class T>
    std::optional<T> Eval(const std::string& expression) {
        if (!Run("__result = " + expression)) return std::nullopt;
        auto value = lua::GetGlobal<T>(state, "__result");
        Run("__result = nil");
        return value;
    }

    // The message of the error that running `code` raises ("" when it raises none).
    std::string ErrorOf(const std::string& code) {
        return Eval<std::string>("select(2, pcall(function() " + code + " end)) or ''")
            .value_or("<not a string>");
    }

    bool StackIsEmpty() const { return lua_gettop(state.L()) == 0; }

    engine::LogCapture log;
    lua::State state;
};

}  // namespace luatest
