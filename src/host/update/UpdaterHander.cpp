/*
 * Keeps the latest progress report of an update pass and turns a question to the scripts into a
 * wait that is polled frame by frame. handleProgressUI stores the report, then calls the stage
 * listener. handleComfirm calls the question listener, then watches currentConfirmResult until an
 * answer is written there.
 */
#include "host/update/UpdaterHander.h"

#include "engine/core/Time.h"

namespace host {

namespace {

constexpr float SPEED_SAMPLE_INTERVAL = 0.1f;

}  // namespace

UpdaterHander::UpdaterHander() : lastInfo(""), averageList{} {}

void UpdaterHander::handleProgressUI(Updater::UpdateStage stage, float progress,
                                     std::string_view info) {
    // Stored before the call, so a listener that reads Progress or LastInfo gets the values of
    // this stage.
    Progress = progress;
    lastInfo = info;
    // A copy: the listener may clear the handler (Updater.Clear) while it runs.
    auto listener = onUpdateStageChanged;
    if (listener) listener(stage);
}

std::string_view UpdaterHander::StateName(ComfirmState state) {
    switch (state) {
        case ComfirmState::NONE:
            return "NONE";
        case ComfirmState::RETRY_DOWNLOAD_FILE:
            return "RETRY_DOWNLOAD_FILE";
        case ComfirmState::DOWNLOAD_WITHOUT_WIFI:
            return "DOWNLOAD_WITHOUT_WIFI";
        case ComfirmState::UNKOWN:
            return "UNKOWN";
    }
    return "";
}

engine::Task UpdaterHander::handleComfirm(ComfirmState state, std::function<void()> okCal,
                                          std::function<void()> cancelCal) {
    // An answer left from an earlier question would end the wait below at once.
    currentConfirmResult = ConfirmResult::NONE;
    if (state != ComfirmState::RETRY_DOWNLOAD_FILE &&
        state != ComfirmState::DOWNLOAD_WITHOUT_WIFI) {
        co_return;
    }
    co_await engine::NextFrame{};
    if (!onHandleComfirm) {
        if (okCal) okCal();
        co_return;
    }
    auto ask = onHandleComfirm;  // the function may clear the handler while it runs
    ask(std::string(StateName(state)));
    while (currentConfirmResult == ConfirmResult::NONE) {
        co_await engine::WaitForEndOfFrame{};
    }
    if (currentConfirmResult == ConfirmResult::OK) {
        if (okCal) okCal();
    } else if (currentConfirmResult == ConfirmResult::CANCEL) {
        if (cancelCal) cancelCal();
    }
}

void UpdaterHander::initFileDownloadInfo() {
    // The measurement starts at what is already done: 40 megabytes in all at Progress 0.25 give a
    // base of 10.
    LastNodeProcess = totalMegabyte * Progress;
    LastNodeTime = Now();
    TimeThreshold = SPEED_SAMPLE_INTERVAL;
    // The write position restarts, but averageList keeps its old samples.
    AverageCount = 0;
    DownloadSpeedFormat.clear();
}

float UpdaterHander::Now() {
    return static_cast<float>(engine::Time::wallTimeSinceStartup());
}

void UpdaterHander::Clear() {
    onUpdateStageChanged = nullptr;
    onHandleComfirm = nullptr;
}

}  // namespace host
