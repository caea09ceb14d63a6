/*
 * Lets a script register its account table and hear real-name verification results. Init wraps the
 * table in a LuaAccountTable for SDKAccount, which calls it on the main thread; a small Lua chunk
 * then finds the table's callback and calls it.
 */
#include "host/sdk/SDKAccountLua.h"

#include <memory>
#include <string_view>

#include "host/sdk/SDKAccount.h"
#include "lua/Lua.h"

namespace host {

namespace {

// Reads the member as a script does (a metatable's __index counts), so an account object
// whose class defines the callback is served too.
constexpr std::string_view kCallMember = R"(
local tbl, verified, msg = ...
local callback = tbl.on_real_name_verified_callback
if type(callback) == "function" then callback(tbl, verified, msg) end
)";

class LuaAccountTable : public SDKAccount::Table {
  public:
    // The chunk is compiled once per table, but it looks the callback up on each call, so a script
    // may set or replace the callback after Init.
    LuaAccountTable(lua_State* L, lua::Table table) : table_(std::move(table)), call_(Compile(L)) {}

    void OnRealNameVerified(bool verified, const std::string& msg) override {
        lua::Call<void>(call_, table_, verified, msg);
    }

  private:
    static lua::Function Compile(lua_State* L) {
        // The mode "t" accepts source text only, not precompiled chunks. A failed load leaves its
        // error message on the stack, which is popped before the empty function is returned.
        if (luaL_loadbufferx(L, kCallMember.data(), kCallMember.size(), "=SDKAccount", "t") !=
            LUA_OK) {
            lua_pop(L, 1);
            return {};
        }
        // Made while the loaded function is still on top; the pop then restores the stack height.
        lua::Function f(L, -1);
        lua_pop(L, 1);
        return f;
    }

    lua::Table table_;
    lua::Function call_;
};

}  // namespace

void RegisterSDKAccount(lua::State& s) {
    // The Init lambda keeps this pointer, so the state has to outlive the registered function.
    lua::State* state = &s;
    lua::Class<SDKAccount>(s, "SDKAccount", "The account service; this build has visitors only.")
        .Constructor<>("An instance; every member is static.")
        .Static("GetDeviceRealNameVerifiedInfo", &SDKAccount::GetDeviceRealNameVerifiedInfo,
                "Asks for the device's real-name state; does nothing in this build.")
        .Static("Init",
                [state](lua::Table tbl) {
                    // When Empty() holds, Init gets null, which is also what _luaTbl holds before
                    // the first Init.
                    SDKAccount::Init(tbl.Empty() ? nullptr
                                                 : std::make_shared<LuaAccountTable>(
                                                       state->L(), std::move(tbl)));
                },
                {"Keeps the table whose on_real_name_verified_callback hears verification results.",
                 {"tbl"}})
        .Static("IsVisitor", &SDKAccount::IsVisitor, "Whether the player is a visitor.")
        .Static("NormalLogin", &SDKAccount::NormalLogin, "Logs in; does nothing in this build.")
        .Static("RealNameVerified", &SDKAccount::RealNameVerified,
                "Starts real-name verification; does nothing in this build.")
        .Static("SwitchAccount", &SDKAccount::SwitchAccount,
                "Switches account; does nothing in this build.")
        .Static("VisitAccountBind", &SDKAccount::VisitAccountBind,
                "Binds the visitor to an account; does nothing in this build.");
}

}  // namespace host
