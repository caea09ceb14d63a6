/*
 * Exposes UpdaterHander to Lua, so a script can listen for stages, show a question and write its
 * answer back. Plain fields are bound to the object itself, while AverageList is handed over as a
 * copy. handleComfirm returns a task object for the script to yield, and that task holds the
 * handler until the question is settled.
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
    // The parameter hander lives in this coroutine's frame, so the object that the inner task
    // works on cannot go away during the wait.
    co_await ask;
}

}  // namespace

void RegisterUpdaterHander(lua::State& s) {
    using H = UpdaterHander;
    lua::Class<H>(s, "UpdaterHander")
        .Constructor<>()
        .Method("handleProgressUI", &H::handleProgressUI)
        .Method("handleComfirm",
                [](H& self, H::ComfirmState state, std::function<void()> okCal,
                   std::function<void()> cancelCal) {
                    // shared_from_this needs a handler that a shared_ptr already owns; on an
                    // object without such an owner it throws std::bad_weak_ptr.
                    return std::make_shared<engine::Task>(AskHeld(
                        self.shared_from_this(), state, std::move(okCal), std::move(cancelCal)));
                })
        .Method("initFileDownloadInfo", &H::initFileDownloadInfo)
        .Method("Clear", &H::Clear)
        .Field("onUpdateStageChanged", &H::onUpdateStageChanged, lua::WriteOnly)
        .Field("onHandleComfirm", &H::onHandleComfirm)
        .Field("currentConfirmResult", &H::currentConfirmResult)
        .Property(
            "TotalByte", [](const H& h) { return h.TotalByte(); }, &H::SetTotalByte)
        .Property(
            "TotalMegabyte", [](const H& h) { return h.TotalMegabyte(); }, &H::SetTotalMegabyte)
        .Property(
            "DownloadedByte", [](const H& h) { return h.DownloadedByte(); }, &H::SetDownloadedByte)
        .Field("CurrentDownloadResByte", &H::CurrentDownloadResByte)
        .Field("ForceUpdateURL", &H::ForceUpdateURL)
        .Field("LastNodeProcess", &H::LastNodeProcess)
        .Field("LastNodeTime", &H::LastNodeTime)
        .Field("TimeThreshold", &H::TimeThreshold)
        .Field("AverageCount", &H::AverageCount)
        .Field("DownloadSpeedFormat", &H::DownloadSpeedFormat)
        .Field("Progress", &H::Progress)
        .Property(
            "LastInfo", [](const H& h) { return h.LastInfo(); }, &H::SetLastInfo)
        .Constant("MAX_AVERAGE_COUNT", H::MAX_AVERAGE_COUNT)
        .Property("AverageList", [](const H& h) {
            // Copied into a new vector on each read, so a script that changes the list it got
            // leaves the speed samples untouched.
            return std::vector<float>(h.AverageList().begin(), h.AverageList().end());
        });
}

void RegisterUpdaterHanderConfirmResult(lua::State& s) {
    using R = UpdaterHander::ConfirmResult;
    lua::Enum<R>(s, "UpdaterHander.ConfirmResult")
        .Value("NONE", R::NONE)
        .Value("OK", R::OK)
        .Value("CANCEL", R::CANCEL)
        .Value("BREAK", R::BREAK);
}

}  // namespace host
