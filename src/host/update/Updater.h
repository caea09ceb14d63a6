#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "host/boot/GameConfig.h"
#include "host/res/XFat.h"

namespace host {

class FileMover;
class UpdaterHander;
class WebDownloader;

// One hot-update pass at a time, run as a stepwise task on the task host: settle the local
// resource version, ask the gateway for its parameters and the current versions, then do
// nothing, ask for a new game build, or download the changed resources and commit them. Every
// step reports to the registered UpdaterHander. Main thread only.
//
// Settings: "update.stall_timeout_s" (30) ends the index request and each file transfer when no
// byte arrived for that long; "update.inner_res_url" is the inner area's resource base.
class Updater {
  public:
    enum class UpdateFlag : int32_t { None = 0, Game = 1, Resource = 2 };

    enum class UpdateStage : int32_t {
        None = 0,
        LocalVersion = 1,
        FetchVersion = 2,
        FetchManifest = 3,
        CheckChange = 4,
        DownloadRes = 5,
        DownloadApk = 6,
        ExternalRes = 7,
        FetchNews = 8,
        CheckDataIntegrity = 9,
        Finish = 10,
        DiskFull = 11,
        LagNet = 12,
        Unknow = 13,
    };

    // Set it, with its stage listener, before BeginUpdate.
    static void SetUpdaterHander(std::shared_ptr<UpdaterHander> hander);
    // Stops the running pass and starts a new one. Without a handler nothing starts.
    static void BeginUpdate(bool verifyLocalManifest);
    // Detaches the handler (clearing its listeners) and stops the running pass.
    static void Clear();
    // The string value of `key` in gatewayParams; "" (and an error line) when there is none.
    static std::string GetGateWayParam(std::string_view key);
    // The same on gatewayProfileParams, without a log line.
    static std::string GetGateWayProfileParam(std::string_view key);
    // Whether the version answer's area is "inner".
    static bool HasInner();
    // Reads the gateway's parameters answer into gatewayParams and gatewayProfileParams. False,
    // with an error line and gatewayParams reset, when the text is not JSON of that shape or
    // its profile text is not a JSON object.
    static bool ReadGatewayParams(std::string_view text);
    // The version answer: none when the text is not a JSON object of VersionInfo's fields.
    static std::optional<GameConfig::VersionInfo> ReadVersionAnswer(std::string_view text);

    // Seconds allowed for each gateway request.
    static inline int httpTimeout = 10;
    static inline std::optional<nlohmann::json> gatewayParams;
    static inline std::optional<nlohmann::json> gatewayProfileParams;

    static const std::shared_ptr<UpdaterHander>& Hander() { return updaterHander_; }
    static bool Running();

  private:
    friend struct UpdaterProbe;  // measures speed samples in tests

    // Failure counts of the files that failed in this run, by their remote entry.
    using FailureTable = std::map<std::shared_ptr<const XFat::Entry>, int>;
    // What a pass has to stop on when a script listener stopped or restarted it mid-step.
    struct PassStopped {};

    // Runs _DoUpdate; a local failure (file system, memory) ends it with Unknow.
    static engine::Task _RunPass(bool verifyLocalManifest);
    static void _StopPass();
    static engine::Task _DoUpdate(bool verifyLocalManifest);
    static void _FetchLocalVersion();
    static void _DropLocalResources();
    static void _SaveLocalVersion(int32_t versionCode);
    static engine::Task _CheckVerFetch();
    static engine::Task _CheckUpdate(std::string url);
    static UpdateFlag _CompareUpdateGame(const GameConfig::VersionInfo& newVersion);
    static UpdateFlag _CompareUpdateResources(const GameConfig::VersionInfo& newVersion);

    static engine::Task _UpdateResource();
    static engine::Task _DownloadResourceList(std::string resourceRoot, XFat::XFatInfo fatInfo);
    static engine::Task _DownloadResourceFile(std::deque<XFat::EntryDiff>& diff,
                                              WebDownloader& downloader, std::string resourceRoot,
                                              FailureTable& unDownloadedEntryDic, FileMover& mover);
    static std::filesystem::path _GetResPersistentPath(const XFat::Entry& entry);
    static float _CalDownloadAverage(int currentCount, int maxCount,
                                     std::array<float, 10>& averageList, float currentSpeed);

    // Steps of the resource update.
    static std::string _ResourceRoot();
    static std::string _ManifestUrl(const std::string& resourceRoot);
    static std::string _FileUrl(const std::string& resourceRoot, const XFat::Entry& entry);
    static void _PruneDownloaded(std::deque<XFat::EntryDiff>& diff);
    static void _CountTotal(const std::deque<XFat::EntryDiff>& queue);
    // `crc` is the downloader's checksum of the bytes it saved in `temp`.
    static bool _PlaceDownloaded(const XFat::Entry& entry, uint32_t crc,
                                 const std::filesystem::path& temp,
                                 const std::filesystem::path& full, FileMover& mover);
    static engine::Task _WaitForMoves(FileMover& mover);
    static engine::Task _RetryOrAsk(const XFat::EntryDiff& record,
                                    std::deque<XFat::EntryDiff>& diff,
                                    FailureTable& unDownloadedEntryDic);
    static void _SampleSpeed();
    static bool _Commit(const XFat::XFatInfo& fatInfo);
    // Deletes what the loaded index does not name and unfinished downloads.
    static void _CleanUp();

    // Reports a stage through the handler; throws PassStopped when its listener stopped or
    // restarted this pass.
    static void _Report(UpdateStage stage, float progress, const std::string& info = {});
    static void _ThrowIfStopped(uint64_t pass);
    static std::string _DownloadText();

    static inline std::optional<GameConfig::VersionInfo> newVersion_;
    static inline UpdateFlag flag_ = UpdateFlag::None;
    static inline engine::TaskHandle currentCorutine;
    static inline bool has_error_ = false;
    static inline bool complete_ = false;
    static inline std::shared_ptr<UpdaterHander> updaterHander_;
    static constexpr int MAX_RETRY_ENTRY_COUNT = 2;
    // Counts starts and stops, so a pass can tell that a listener replaced it.
    static inline uint64_t passSerial_ = 0;
};

}  // namespace host
