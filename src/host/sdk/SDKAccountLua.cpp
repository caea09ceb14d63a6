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
    LuaAccountTable(lua_State* L, lua::Table table) : table_(std::move(table)), call_(Compile(L)) {}

    void OnRealNameVerified(bool verified, const std::string& msg) override {
        lua::Call<void>(call_, table_, verified, msg);
    }

  private:
    static lua::Function Compile(lua_State* L) {
        if (luaL_loadbufferx(L, kCallMember.data(), kCallMember.size(), "=SDKAccount", "t") !=
            LUA_OK) {
            lua_pop(L, 1);
            return {};
        }
        lua::Function f(L, -1);
        lua_pop(L, 1);
        return f;
    }

    lua::Table table_;
    lua::Function call_;
};

}  // namespace

void RegisterSDKAccount(lua::State& s) {
    lua::State* state = &s;
    lua::Class<SDKAccount>(s, "SDKAccount")
        .Constructor<>()
        .Static("GetDeviceRealNameVerifiedInfo", &SDKAccount::GetDeviceRealNameVerifiedInfo)
        .Static("Init",
                [state](lua::Table tbl) {
                    SDKAccount::Init(tbl.Empty() ? nullptr
                                                 : std::make_shared<LuaAccountTable>(
                                                       state->L(), std::move(tbl)));
                })
        .Static("IsVisitor", &SDKAccount::IsVisitor)
        .Static("NormalLogin", &SDKAccount::NormalLogin)
        .Static("RealNameVerified", &SDKAccount::RealNameVerified)
        .Static("SwitchAccount", &SDKAccount::SwitchAccount)
        .Static("VisitAccountBind", &SDKAccount::VisitAccountBind);
}

}  // namespace host
