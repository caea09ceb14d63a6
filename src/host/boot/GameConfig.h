#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace host {

// The gateway endpoints and the version of the running game and resources.
class GameConfig {
  public:
    // A two-part version (code = main * 10000 + sub); also the record the gateway's version
    // answer is read into, so the property names are the answer's JSON keys.
    class VersionInfo {
      public:
        int32_t MainVersion;
        // Hundreds and above: the minor number; last two digits: the patch number.
        int32_t SubVersion;
        uint32_t FatChecksumGroup;
        std::string ResRoot;
        std::string ResRootPublish;
        std::string ResRootPublishOVS;
        std::string ApkUrl;
        std::string IpaUrl;
        std::string versionJson;
        // "inner" marks the inner area.
        std::string area;

        VersionInfo();
        VersionInfo(int32_t main, int32_t sub);
        explicit VersionInfo(int32_t code);

        void SetVersionCode(int32_t code);
        // Not normalised: a sub version of 10000 or more is not folded into the main one.
        int32_t GetVersionCode() const;
        // "main.minor.patch", e.g. 2.18.4 for the code 21804.
        std::string GetVersion() const;

      private:
        void Init();
    };

    // Where MakeVersionRequestUrl gets the device id, the platform folder and the server
    // time. The subsystems that own them set these at start-up.
    struct RequestSources {
        std::function<std::string()> DeviceUDID;
        std::function<std::string()> GetPlatformFolder;
        std::function<int64_t()> ServerTime;
    };

    // The version endpoint "/api/ver/get" on the gateway of the setting "gateway.url".
    static std::string GateVersionUrl();
    // The parameter endpoint "/api/ver/fetch" on the same gateway.
    static std::string VerFetchUrl();
    // The query of the version request. The force value sent is always the same, whatever
    // versionRequestForce says.
    static std::string MakeVersionRequestUrl(
        std::optional<std::string_view> versionRequestForce = std::nullopt);

    // Starts as the build's version; the update rewrites it in place.
    static VersionInfo version;
    static RequestSources requestSources;
};

// Keys present in the object replace the record's values; other keys are skipped. A value of
// the wrong type (or an integer out of its property's range) throws nlohmann::json::exception.
void from_json(const nlohmann::json& j, GameConfig::VersionInfo& info);
void to_json(nlohmann::json& j, const GameConfig::VersionInfo& info);

}  // namespace host
