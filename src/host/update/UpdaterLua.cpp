/*
 * Exposes Updater and its stages to Lua and converts the gateway parameters between nlohmann::json
 * and Lua tables. Both directions go through JSON text: reading dumps the value and decodes it
 * with the Lua json module, writing encodes the table and parses the text. The module runs under
 * lua_pcall, so its failure comes out as a C++ exception after the error value is popped. The
 * conversions use the main Lua state.
 */
#include "host/update/UpdaterLua.h"

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"
#include "lua/JsonModule.h"

namespace host {

namespace {

using JsonParams = std::optional<nlohmann::json>;

// Runs a json module function under lua_pcall: its C++ errors become a Lua error there, so none
// crosses the Lua frames.
template <lua_CFunction F>
int Protected(lua_State* L) {
    {
        // lua_error leaves by a jump that may skip destructors, so the string lives in the inner
        // block and is gone before that call.
        std::string error;
        try {
            return F(L);
        } catch (const std::exception& e) {
            error = e.what();
        }
        lua_pushlstring(L, error.data(), error.size());
    }
    return lua_error(L);
}

// Calls F on the value on top of the stack, replacing it with the result.
template <lua_CFunction F>
void Transform(lua_State* L) {
    lua_pushcfunction(L, &Protected<F>);
    // lua_pcall wants the function below its argument, so it is slid under the value.
    lua_insert(L, -2);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        // Copied before the pop, after which Lua may collect the string.
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        throw std::runtime_error(error);
    }
}

// Gateway parameters cross as the tables json.decode makes (nil for none).
lua::Ref ToLua(const JsonParams& params) {
    if (!params) return {};
    lua_State* L = lua::State::Main()->L();
    std::string text = params->dump();
    lua_pushlstring(L, text.data(), text.size());
    Transform<&lua::JsonModule::Decode>(L);
    // The reference is taken while the table is still on the stack; the pop then leaves the stack
    // as it was found.
    lua::Ref table(L, -1);
    lua_pop(L, 1);
    return table;
}

JsonParams FromLua(const lua::Ref& value) {
    if (value.Empty()) return std::nullopt;
    lua_State* L = lua::State::Main()->L();
    value.Push(L);
    Transform<&lua::JsonModule::Encode>(L);
    std::string text = lua_tostring(L, -1);
    lua_pop(L, 1);
    return nlohmann::json::parse(text);
}

template <JsonParams* Params>
void ExportParams(lua::ClassBuilder<Updater>& builder, std::string_view name) {
    // Each read builds a new table, so a script changes a parameter by assigning a whole table;
    // editing the one it read has no effect here.
    builder.StaticProperty(
        name, [] { return ToLua(*Params); },
        [](const lua::Ref& value) { *Params = FromLua(value); });
}

}  // namespace

void RegisterUpdater(lua::State& s) {
    auto updater = lua::Class<Updater>(s, "Updater");
    updater.Constructor<>()
        .Static("BeginUpdate", &Updater::BeginUpdate)
        .Static("Clear", &Updater::Clear)
        .Static("GetGateWayParam", &Updater::GetGateWayParam)
        .Static("GetGateWayProfileParam", &Updater::GetGateWayProfileParam)
        .Static("HasInner", &Updater::HasInner)
        .Static("SetUpdaterHander", &Updater::SetUpdaterHander)
        .StaticField("httpTimeout", &Updater::httpTimeout);
    ExportParams<&Updater::gatewayParams>(updater, "gatewayParams");
    ExportParams<&Updater::gatewayProfileParams>(updater, "gatewayProfileParams");
}

void RegisterUpdaterUpdateStage(lua::State& s) {
    using S = Updater::UpdateStage;
    lua::Enum<S>(s, "Updater.UpdateStage")
        .Value("None", S::None)
        .Value("LocalVersion", S::LocalVersion)
        .Value("FetchVersion", S::FetchVersion)
        .Value("FetchManifest", S::FetchManifest)
        .Value("CheckChange", S::CheckChange)
        .Value("DownloadRes", S::DownloadRes)
        .Value("DownloadApk", S::DownloadApk)
        .Value("ExternalRes", S::ExternalRes)
        .Value("FetchNews", S::FetchNews)
        .Value("CheckDataIntegrity", S::CheckDataIntegrity)
        .Value("Finish", S::Finish)
        .Value("DiskFull", S::DiskFull)
        .Value("LagNet", S::LagNet)
        .Value("Unknow", S::Unknow);
}

}  // namespace host
