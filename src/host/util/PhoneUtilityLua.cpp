#include "host/util/PhoneUtilityLua.h"

#include <memory>
#include <optional>
#include <string>

#include "host/util/PhoneUtility.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"
#include "lua/LoggedExport.h"

namespace host {

namespace {

using Action = std::function<void()>;

// Turns an absent callback into an empty one. T must be constructible from nullptr, which for
// std::function gives the empty state that PhoneUtility tests with `if (callback)`. The optional
// is moved from, so a present callback is not copied.
template <class T>
T OrNone(std::optional<T> value) {
    return std::move(value).value_or(nullptr);
}

// DeviceUDID is overloaded, so its address alone would not tell the exporting templates which
// function is meant. This name and DeviceUDIDOf each pick one overload.
std::string DeviceUDID() {
    return PhoneUtility::DeviceUDID();
}

std::string DeviceUDIDOf(const std::string& channel) {
    return PhoneUtility::DeviceUDID(channel);
}

// Without a callback the share still takes place; its result is then simply not reported.
void ShareImageWithSystem(const std::string& path, const std::string& title,
                          std::optional<PhoneUtility::ImageCallback> callback) {
    PhoneUtility::ShareImageWithSystem(path, title, OrNone(std::move(callback)));
}

// A name that is nil or "" skips its step.
void ScreenShot(std::optional<std::string> galleryFileName, std::optional<std::string> localPath,
                std::optional<PhoneUtility::ImageCallback> callback) {
    PhoneUtility::ScreenShot(galleryFileName.value_or(""), localPath.value_or(""),
                             OrNone(std::move(callback)));
}

std::shared_ptr<engine::Task> TakeScreenshotAndSave(
    std::optional<std::string> galleryFileName, std::optional<std::string> localPath,
    std::optional<PhoneUtility::ImageCallback> callback) {
    return std::make_shared<engine::Task>(PhoneUtility::TakeScreenshotAndSave(
        galleryFileName.value_or(""), localPath.value_or(""), OrNone(std::move(callback))));
}

// Each button's callback may be left out on its own; OnMainThread later turns an empty one into an
// empty runnable.
void AlertDialog(const std::string& title, const std::string& message, const std::string& yesname,
                 const std::string& noname, std::optional<Action> yes, std::optional<Action> no) {
    PhoneUtility::AlertDialog(title, message, yesname, noname, OrNone(std::move(yes)),
                              OrNone(std::move(no)));
}

// Called without a function, this clears the handler set before.
void RegistOnAndroidBackKey(std::optional<Action> func) {
    PhoneUtility::RegistOnAndroidBackKey(OrNone(std::move(func)));
}

// A host routine (Engine.Routine) that scripts yield or start.
std::shared_ptr<engine::Task> CheckNotificationAuthorization(
    std::optional<std::function<void(bool)>> callback) {
    return std::make_shared<engine::Task>(
        PhoneUtility::CheckNotificationAuthorization(OrNone(std::move(callback))));
}

}  // namespace

void RegisterPhoneUtility(lua::State& s) {
    auto logged = [](const char* member, auto f) {
        return lua::LoggedExport(std::string("PhoneUtility.") + member, f);
    };
    lua::Class<PhoneUtility>(s, "PhoneUtility", "Device facts and services.")
        .Static("AlertDialog", logged("AlertDialog", &AlertDialog),
                {"Shows a two-button dialog; the pressed button's callback runs.",
                 {"title",
                  "message",
                  {"yesname", "the OK button's text"},
                  {"noname", "the cancel button's text"},
                  "yes",
                  "no"}})
        .Static("AndroidID", logged("AndroidID", &PhoneUtility::AndroidID),
                "The Android id of the device.")
        .Static("CancelNotification",
                logged("CancelNotification", &PhoneUtility::CancelNotification),
                {"Cancels a local notification.", {{"identifier", "the id SendNotification gave"}}})
        .Static("CheckNotificationAuthorization",
                logged("CheckNotificationAuthorization", &CheckNotificationAuthorization),
                {"Asks whether notifications are allowed; this build never answers.", {"callback"}})
        .Static("ClearArchive", logged("ClearArchive", &PhoneUtility::ClearArchive),
                "Deletes the preference file; the preferences in memory stay.")
        .Static("ClearDeviceID", logged("ClearDeviceID", &PhoneUtility::ClearDeviceID),
                "Forgets the device identifier and the key derived from it.")
        .Static("CopyToSystem", logged("CopyToSystem", &PhoneUtility::CopyToSystem),
                {"Puts text on the system clipboard.", {"text"}})
        .Static("Country", logged("Country", &PhoneUtility::Country), "The device's country code.")
        .Static("DeviceUDID", logged("DeviceUDID", &DeviceUDID),
                "The device identifier of the game's own channel.")
        .Static("DeviceUDID", logged("DeviceUDID", &DeviceUDIDOf),
                {"The device identifier of a channel.", {"channel"}})
        .Static("FixAndroidOCrash", logged("FixAndroidOCrash", &PhoneUtility::FixAndroidOCrash),
                {"Applies the Android 8 crash work-around; whether it ran.",
                 {{"showLog", "log what it does"}}})
        .Static("ForceQuit", logged("ForceQuit", &PhoneUtility::ForceQuit),
                "Saves the preferences and quits the app.")
        .Static("GetLightGameDid", &PhoneUtility::GetLightGameDid,
                "Kept for scripts; \"\" in this build.")
        .Static("GetSchemaUrl", &PhoneUtility::GetSchemaUrl,
                "Kept for scripts; \"\" in this build.")
        .Static("GoComment", &PhoneUtility::GoComment,
                "Kept for scripts; does nothing in this build.")
        .Static("HasReadWritePermission", &PhoneUtility::HasReadWritePermission,
                "Whether the app may read and write shared storage.")
        .Static("IDFA", logged("IDFA", &PhoneUtility::IDFA),
                {"The advertising identifier.", {"channel"}})
        .Static("IsPlayWithWifi", &PhoneUtility::IsPlayWithWifi,
                "Whether the device is on a local-area connection (Wi-Fi or cable).")
        .Static("JumpToSchemaUrl", &PhoneUtility::JumpToSchemaUrl,
                "Kept for scripts; does nothing in this build.")
        .Static("Language", logged("Language", &PhoneUtility::Language),
                "The device's language code.")
        .Static("MUID", logged("MUID", &PhoneUtility::MUID), "The device's IMEI on Android.")
        .Static("MacAddress", logged("MacAddress", &PhoneUtility::MacAddress),
                "The device's network hardware address.")
        .Static("NSLog", &PhoneUtility::NSLog,
                {"Kept for scripts; does nothing in this build.", {"text"}})
        .Static("RegistOnAndroidBackKey", &RegistOnAndroidBackKey,
                {"Sets what the Android back key does; nil clears it.", {"func"}})
        .Static("RegisterNotificationChannel",
                logged("RegisterNotificationChannel", &PhoneUtility::RegisterNotificationChannel),
                "Makes the notification channel; call it once before notifying.")
        .Static("RemoveDeliveredNotification", &PhoneUtility::RemoveDeliveredNotification,
                {"Kept for scripts; does nothing in this build.", {"identifier"}})
        .Static("RemoveScheduledNotification", &PhoneUtility::RemoveScheduledNotification,
                {"Kept for scripts; does nothing in this build.", {"identifier"}})
        .Static("RequestReadWritePermission", &PhoneUtility::RequestReadWritePermission,
                "Asks the player for shared-storage access.")
        .Static("ScheduleNotification", &PhoneUtility::ScheduleNotification,
                {"Kept for scripts; does nothing in this build.",
                 {"identifier", "year", "month", "day", "hour", "minute", "content"}})
        .Static("ScheduleRepeatNotification", &PhoneUtility::ScheduleRepeatNotification,
                {"Kept for scripts; does nothing in this build.",
                 {"identifier", "hour", "minute", "content"}})
        .Static(
            "ScreenShot", logged("ScreenShot", &ScreenShot),
            {"Saves a screenshot at the end of the frame; calls back (2, ok) for the file, then "
             "(1, ok) for the gallery.",
             {{"galleryFileName", "its name in the gallery album; nil or \"\" skips it"},
              {"localPath", "below the persistent data folder; nil or \"\" skips it"},
              "callback"}})
        .Static("SendNotification", logged("SendNotification", &PhoneUtility::SendNotification),
                {"Schedules a local notification at a date and time; gives its id.",
                 {"year", "month", "day", "hour", "minute", "content"}})
        .Static("SendRepeatNotification",
                logged("SendRepeatNotification", &PhoneUtility::SendRepeatNotification),
                {"Schedules a daily notification (hourly for a negative hour); gives its id.",
                 {"hour", "minute", "content"}})
        .Static("SetAndroidFullScreen",
                logged("SetAndroidFullScreen", &PhoneUtility::SetAndroidFullScreen),
                "Hides the Android system bars.")
        .Static("SetDeviceUDID", &PhoneUtility::SetDeviceUDID,
                {"Kept for scripts; does nothing in this build.", {"newUDID"}})
        .Static("ShareImageWithSystem", logged("ShareImageWithSystem", &ShareImageWithSystem),
                {"Shares an image file through the system; calls back with (1, ok).",
                 {"path", "title", "callback"}})
        .Static("TakeScreenshotAndSave", logged("TakeScreenshotAndSave", &TakeScreenshotAndSave),
                {"The routine ScreenShot runs, to yield or start.",
                 {"galleryFileName", "localPath", "callback"}})
        .Static("ToSelfSetting", logged("ToSelfSetting", &PhoneUtility::ToSelfSetting),
                "Opens the app's page of the system settings.");
}

}  // namespace host
