#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/task/Task.h"
#include "host/update/Updater.h"

namespace host {

// What the update pass tells the scripts and asks them: stage reports with the progress and
// download counters, and yes/no questions answered through currentConfirmResult. Main thread.
class UpdaterHander : public std::enable_shared_from_this<UpdaterHander> {
  public:
    enum class ComfirmState : int32_t {
        NONE = 0,
        RETRY_DOWNLOAD_FILE = 1,    // a file keeps failing; try again?
        DOWNLOAD_WITHOUT_WIFI = 2,  // more than 20 megabytes without Wi-Fi; go on?
        UNKOWN = 3,
    };
    enum class ConfirmResult : int32_t {
        NONE = 0,  // no answer yet
        OK = 1,
        CANCEL = 2,
        BREAK = 3,  // answered without consequence: neither callback runs
    };

    static constexpr int MAX_AVERAGE_COUNT = 10;

    UpdaterHander();

    // Sets Progress and LastInfo, then calls the stage listener.
    void handleProgressUI(Updater::UpdateStage stage, float progress, std::string_view info);
    // Asks `state` through onHandleComfirm and ends after calling okCal or cancelCal, or
    // neither for BREAK. Without a confirmation function every question is answered OK.
    engine::Task handleComfirm(ComfirmState state, std::function<void()> okCal,
                               std::function<void()> cancelCal);
    // Restarts the speed measurement for the next file attempt.
    void initFileDownloadInfo();
    void Clear();

    static std::string_view StateName(ComfirmState state);
    // The clock of LastNodeTime and the speed samples: wall-clock seconds since start-up, so
    // speeds and the sample interval are real time also when the frames run on a fixed clock.
    static float Now();

    const std::string& LastInfo() const { return lastInfo; }
    void SetLastInfo(std::string value) { lastInfo = std::move(value); }
    const std::array<float, MAX_AVERAGE_COUNT>& AverageList() const { return averageList; }
    std::array<float, MAX_AVERAGE_COUNT>& AverageList() { return averageList; }
    uint32_t TotalByte() const { return totalByte; }
    void SetTotalByte(uint32_t value) { totalByte = value; }
    float TotalMegabyte() const { return totalMegabyte; }
    void SetTotalMegabyte(float value) { totalMegabyte = value; }
    uint32_t DownloadedByte() const { return downloadedByte; }
    void SetDownloadedByte(uint32_t value) { downloadedByte = value; }

    std::function<void(Updater::UpdateStage)> onUpdateStageChanged;
    // Called with the name of the question, "RETRY_DOWNLOAD_FILE" or "DOWNLOAD_WITHOUT_WIFI".
    std::function<void(const std::string&)> onHandleComfirm;
    ConfirmResult currentConfirmResult = ConfirmResult::NONE;

    uint32_t CurrentDownloadResByte = 0;
    std::string ForceUpdateURL;
    float LastNodeProcess = 0;
    float LastNodeTime = 0;
    float TimeThreshold = 0;
    int AverageCount = 0;
    std::string DownloadSpeedFormat;
    float Progress = 0;

  private:
    std::string lastInfo;
    std::array<float, MAX_AVERAGE_COUNT> averageList{};
    uint32_t totalByte = 0;
    float totalMegabyte = 0;
    uint32_t downloadedByte = 0;
};

}  // namespace host
