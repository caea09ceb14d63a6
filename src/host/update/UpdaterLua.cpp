/*
 * Gives Lua the static interface of Updater: starting and stopping a pass, the gateway lookups,
 * the request timeout and the stage values. The two gateway parameter sets are held as JSON in C++
 * and converted at the border, to a table when a script reads them and back to JSON when it
 * assigns them. A script that edits the table it read must therefore assign it again for the
 * change to reach Updater.
 */
#include "host/update/UpdaterLua.h"

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"
#include "lua/JsonModule.h"
#include "lua/Overload.h"

namespace host {

namespace {

using JsonParams = std::optional<nlohmann::json>;

// Gateway parameters cross as the tables json.decode makes (nil for none).
lua::Ref ToLua(const JsonParams& params) {
    if (!params) return {};
    lua_State* L = lua::State::Main()->L();
    // Push leaves the table on the Lua stack. The reference is taken from the top slot, and the
    // pop then brings the stack back to its old height.
    lua::JsonModule::Push(L, *params);
    lua::Ref table(L, -1);
    lua_pop(L, 1);
    return table;
}

JsonParams FromLua(const lua::Ref& value) {
    // An empty reference clears the stored parameters instead of storing a JSON null.
    if (value.Empty()) return std::nullopt;
    lua_State* L = lua::State::Main()->L();
    value.Push(L);
    nlohmann::json params;
    try {
        params = lua::JsonModule::ToJson(L, -1);
    } catch (...) {
        // The value must leave the stack on the failing path too, or each failed assignment would
        // leave one slot behind.
        lua_pop(L, 1);
        throw;
    }
    lua_pop(L, 1);
    return params;
}

// The field's address is a template argument, so the two lambdas need no capture. The setter
// assigns after FromLua has returned, so a failed conversion leaves the old parameters in place.
template <JsonParams* Params>
void ExportParams(lua::ClassBuilder<Updater>& builder, std::string_view name, const lua::Doc& doc) {
    builder.StaticProperty(
        name, [] { return ToLua(*Params); },
        [](const lua::Ref& value) { *Params = FromLua(value); }, doc);
}

}  // namespace

void RegisterUpdater(lua::State& s) {
    // The builder is kept in a variable because ExportParams adds two more properties after the
    // chain.
    auto updater = lua::Class<Updater>(s, "Updater", "The hot-update pass against the gateway.");
    updater.Constructor<>("An instance; every member is static.")
        .Static("BeginUpdate", &Updater::BeginUpdate,
                {"Stops a running pass and starts a new one; nothing starts without a handler.",
                 {{"verifyLocalManifest", "check the local files against the index first"}}})
        .Static("Clear", &Updater::Clear, "Detaches the handler and stops the running pass.")
        .Static("GetGateWayParam", &Updater::GetGateWayParam,
                {"A text value of the gateway's parameters; \"\" when there is none.", {"key"}})
        .Static(
            "GetGateWayProfileParam", &Updater::GetGateWayProfileParam,
            {"A text value of the gateway's profile parameters; \"\" when there is none.", {"key"}})
        .Static("HasInner", &Updater::HasInner, "Whether the version answer's area is \"inner\".")
        .Static("SetUpdaterHander", &Updater::SetUpdaterHander,
                {"Sets the handler that hears the pass; set it before BeginUpdate.", {"hander"}})
        .StaticField("httpTimeout", &Updater::httpTimeout,
                     "Seconds allowed for each gateway request.");
    ExportParams<&Updater::gatewayParams>(updater, "gatewayParams",
                                          "The gateway's parameter answer as a table, or nil.");
    ExportParams<&Updater::gatewayProfileParams>(
        updater, "gatewayProfileParams", "The gateway's profile parameters as a table, or nil.");
}

void RegisterUpdaterUpdateStage(lua::State& s) {
    using S = Updater::UpdateStage;
    lua::Enum<S>(s, "Updater.UpdateStage", "The stages an update pass reports.")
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
