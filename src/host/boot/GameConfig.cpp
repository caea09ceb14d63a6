/*
 * Builds the gateway URLs and converts the version record between its numeric code, its display
 * text and JSON. Reading and writing JSON both go through ForEachProperty, so a property added
 * there takes part in both directions. MakeVersionRequestUrl combines the shared static version
 * with the values from requestSources, both of which can be changed while the game runs.
 */
#include "host/boot/GameConfig.h"

#include <chrono>
#include <type_traits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "host/boot/GameVersion.h"
#include "host/boot/JsonValue.h"

namespace host {

namespace {

constexpr std::string_view GATEWAY_SETTING = "gateway.url";
constexpr std::string_view GATEWAY_DEFAULT = "http://127.0.0.1:8080";
constexpr std::string_view VERSION_PATH = "/api/ver/get";
constexpr std::string_view FETCH_PATH = "/api/ver/fetch";
constexpr std::string_view VERSION_REQUEST_FORCE = "rv2";

// The one list of the record's JSON properties, for reading and for writing.
template <class Info, class Visit>
void ForEachProperty(Info& info, Visit&& visit) {
    visit("MainVersion", info.MainVersion);
    visit("SubVersion", info.SubVersion);
    visit("FatChecksumGroup", info.FatChecksumGroup);
    visit("ResRoot", info.ResRoot);
    visit("ResRootPublish", info.ResRootPublish);
    visit("ResRootPublishOVS", info.ResRootPublishOVS);
    visit("ApkUrl", info.ApkUrl);
    visit("IpaUrl", info.IpaUrl);
    visit("versionJson", info.versionJson);
    visit("area", info.area);
}

int64_t ClockSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The paths bring their own leading slash and nothing is trimmed, so the setting should hold the
// base without a trailing one.
std::string GatewayUrl(std::string_view path) {
    return engine::Settings::Get(GATEWAY_SETTING, GATEWAY_DEFAULT).append(path);
}

}  // namespace

GameConfig::VersionInfo GameConfig::version{GameVersion::code};

// Working defaults let a request be built before the subsystems set their own sources, since
// calling an empty std::function would throw.
GameConfig::RequestSources GameConfig::requestSources{
    .DeviceUDID = [] { return std::string(); },
    .GetPlatformFolder = [] { return std::string(); },
    .ServerTime = ClockSeconds,
};

GameConfig::VersionInfo::VersionInfo() {
    Init();
}

GameConfig::VersionInfo::VersionInfo(int32_t main, int32_t sub) {
    Init();
    MainVersion = main;
    SubVersion = sub;
}

GameConfig::VersionInfo::VersionInfo(int32_t code) {
    Init();
    SetVersionCode(code);
}

// The integer members have no initialisers of their own, so each constructor must call this before
// setting its values.
void GameConfig::VersionInfo::Init() {
    MainVersion = 0;
    SubVersion = 0;
    FatChecksumGroup = 0;
    ResRoot.clear();
    ResRootPublish.clear();
    ResRootPublishOVS.clear();
    ApkUrl.clear();
    IpaUrl.clear();
    versionJson.clear();
    area.clear();
}

// The code 21804 splits into main 21804 / 10000 = 2 and sub 21804 % 10000 = 1804.
void GameConfig::VersionInfo::SetVersionCode(int32_t code) {
    MainVersion = code / 10000;
    SubVersion = code % 10000;
}

int32_t GameConfig::VersionInfo::GetVersionCode() const {
    // Computed wide and wrapped to 32 bits, so a huge main version from the gateway cannot
    // overflow.
    return static_cast<int32_t>(int64_t{MainVersion} * 10000 + SubVersion);
}

// The parts are not zero-padded: main 3 with sub 105 gives 105 / 100 = 1 and 105 % 100 = 5, so
// "3.1.5".
std::string GameConfig::VersionInfo::GetVersion() const {
    return fmt::format("{0}.{1}.{2}", MainVersion, SubVersion / 100, SubVersion % 100);
}

std::string GameConfig::GateVersionUrl() {
    return GatewayUrl(VERSION_PATH);
}

std::string GameConfig::VerFetchUrl() {
    return GatewayUrl(FETCH_PATH);
}

std::string GameConfig::MakeVersionRequestUrl(std::optional<std::string_view>) {
    // Values are inserted as they are, without escaping, so the sources must return text that
    // already fits a query.
    auto query = fmt::format("{0}?ver={1}&udid={2}&os={3}&time={4}&fw=1", GateVersionUrl(),
                             version.GetVersion(), requestSources.DeviceUDID(),
                             requestSources.GetPlatformFolder(), requestSources.ServerTime());
    return fmt::format("{0}&force={1}", query, VERSION_REQUEST_FORCE);
}

// Fields are filled one by one in list order, so when a value throws, the properties before it
// have already been replaced; a caller that needs all or nothing should read into a temporary
// record.
void from_json(const nlohmann::json& j, GameConfig::VersionInfo& info) {
    json_value::Object(j, "VersionInfo");
    ForEachProperty(info, [&j](const char* key, auto& field) {
        auto it = j.find(key);
        if (it == j.end()) return;
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            field = json_value::String(*it, key);
        } else {
            // The range follows the field's own type: FatChecksumGroup is unsigned and takes
            // values up to 4294967295, while MainVersion stops at 2147483647 and throws beyond it.
            field = json_value::Integer<Field>(*it, key);
        }
    });
}

void to_json(nlohmann::json& j, const GameConfig::VersionInfo& info) {
    j = nlohmann::json::object();
    ForEachProperty(info, [&j](const char* key, const auto& field) { j[key] = field; });
}

}  // namespace host
