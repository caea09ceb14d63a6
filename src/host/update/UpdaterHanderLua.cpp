/*
 * Makes the update handler usable from Lua, so that scripts can follow an update pass and answer
 * its questions. A script creates a handler, sets the two listener fields and passes it to the
 * updater. When the question listener is called, the script writes one of the ConfirmResult values
 * to currentConfirmResult, which ends the wait in handleComfirm. The counters and speed values are
 * open to scripts for display.
 */
#include "host/update/UpdaterHanderLua.h"

#include <vector>

#include "host/update/UpdaterHander.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

namespace {

// The question as a host routine (Engine.Routine) that scripts yield; it keeps the handler alive.
engine::Task AskHeld(std::shared_ptr<UpdaterHander> hander, UpdaterHander::ComfirmState state,
                     std::function<void()> okCal, std::function<void()> cancelCal) {
    // Named first: g++ 12 destroys some temporaries of a co_await expression twice.
    engine::Task ask = hander->handleComfirm(state, std::move(okCal), std::move(cancelCal));
    // handleComfirm is a member coroutine and holds no more than a plain pointer to its handler.
    // The shared_ptr parameter stays in this outer frame until the question has ended.
    co_await ask;
}

}  // namespace

void RegisterUpdaterHander(lua::State& s) {
    using H = UpdaterHander;
    // Field binds a public data member directly, while Property goes through a getter and, where
    // one is given, a setter, because those members are private.
    lua::Class<H>(s, "UpdaterHander", "Hears an update pass: its stages, progress and questions.")
        .Constructor<>("A handler with no listeners.")
        .Method("handleProgressUI", &H::handleProgressUI,
                {"Reports a stage with its progress to the listener.",
                 {"stage", {"progress", "0 to 1"}, {"info", "text shown with it"}}})
        .Method("handleComfirm",
                [](H& self, H::ComfirmState state, std::function<void()> okCal,
                   std::function<void()> cancelCal) {
                    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns
                    // the handler, so a handler built on the stack cannot ask this way.
                    return std::make_shared<engine::Task>(AskHeld(
                        self.shared_from_this(), state, std::move(okCal), std::move(cancelCal)));
                },
                {"Asks the scripts a question; yield the routine to wait for the answer.",
                 {"state", {"okCal", "called on OK"}, {"cancelCal", "called on cancel"}}})
        .Method("initFileDownloadInfo", &H::initFileDownloadInfo,
                "Resets the download counters before the downloads.")
        .Method("Clear", &H::Clear, "Drops the listeners.")
        .Field("onUpdateStageChanged", &H::onUpdateStageChanged, lua::WriteOnly,
               "Called with each new stage.")
        .Field("onHandleComfirm", &H::onHandleComfirm,
               "Called with the question's name: \"RETRY_DOWNLOAD_FILE\" or "
               "\"DOWNLOAD_WITHOUT_WIFI\".")
        .Field("currentConfirmResult", &H::currentConfirmResult,
               "The answer to the open question; the scripts set it.")
        .Property(
            "TotalByte", [](const H& h) { return h.TotalByte(); }, &H::SetTotalByte,
            "Bytes the update downloads in all.")
        .Property(
            "TotalMegabyte", [](const H& h) { return h.TotalMegabyte(); }, &H::SetTotalMegabyte,
            "The same in megabytes.")
        .Property(
            "DownloadedByte", [](const H& h) { return h.DownloadedByte(); }, &H::SetDownloadedByte,
            "Bytes downloaded so far.")
        .Field("CurrentDownloadResByte", &H::CurrentDownloadResByte,
               "Bytes of the file downloading now.")
        .Field("ForceUpdateURL", &H::ForceUpdateURL, "Where a new game build is downloaded.")
        .Field("LastNodeProcess", &H::LastNodeProcess,
               "Megabytes downloaded at the last speed sample.")
        .Field("LastNodeTime", &H::LastNodeTime, "Real time in seconds of the last speed sample.")
        .Field("TimeThreshold", &H::TimeThreshold, "Seconds between speed samples.")
        .Field("AverageCount", &H::AverageCount, "Speed samples taken so far.")
        .Field("DownloadSpeedFormat", &H::DownloadSpeedFormat, "The download speed as text.")
        .Field("Progress", &H::Progress, "Progress of the stage, 0 to 1.")
        .Property(
            "LastInfo", [](const H& h) { return h.LastInfo(); }, &H::SetLastInfo,
            "The text of the last report.")
        .Constant("MAX_AVERAGE_COUNT", H::MAX_AVERAGE_COUNT,
                  "How many speed samples the average keeps.")
        .Property(
            "AverageList",
            [](const H& h) {
                // Scripts get a copy of the whole array, so changing it does not touch the
                // samples. Slots that were not sampled yet read 0.
                return std::vector<float>(h.AverageList().begin(), h.AverageList().end());
            },
            "The speed samples.");
}

void RegisterUpdaterHanderConfirmResult(lua::State& s) {
    using R = UpdaterHander::ConfirmResult;
    // NONE keeps handleComfirm waiting. OK runs okCal, CANCEL runs cancelCal, and BREAK ends the
    // wait without running either.
    lua::Enum<R>(s, "UpdaterHander.ConfirmResult", "The answers to an update question.")
        .Value("NONE", R::NONE)
        .Value("OK", R::OK)
        .Value("CANCEL", R::CANCEL)
        .Value("BREAK", R::BREAK);
}

}  // namespace host
