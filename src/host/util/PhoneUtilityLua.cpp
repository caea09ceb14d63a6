#include "host/util/PhoneUtilityLua.h"

#include <memory>
#include <optional>
#include <string>

#include "host/util/LoggedExport.h"
#include "host/util/PhoneUtility.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using Action = std::function<void()>;

template <class T>
T OrNone(std::optional<T> value) {
    return std::move(value).value_or(nullptr);
}

std::string DeviceUDID() {
    return PhoneUtility::DeviceUDID();
}

std::string DeviceUDIDOf(const std::string& channel) {
    return PhoneUtility::DeviceUDID(channel);
}

void ShareImageWithSystem(const std::string& path, const std::string& title,
                          std::optional<PhoneUtility::ImageCallback> callback) {
    PhoneUtility::ShareImageWithSystem(path, title, OrNone(std::move(callback)));
}

void AlertDialog(const std::string& title, const std::string& message, const std::string& yesname,
                 const std::string& noname, std::optional<Action> yes, std::optional<Action> no) {
    PhoneUtility::AlertDialog(title, message, yesname, noname, OrNone(std::move(yes)),
                              OrNone(std::move(no)));
}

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
        return LoggedExport(std::string("PhoneUtility.") + member, f);
    };
    lua::Class<PhoneUtility>(s, "PhoneUtility")
        .Static("AlertDialog", logged("AlertDialog", &AlertDialog))
        .Static("AndroidID", logged("AndroidID", &PhoneUtility::AndroidID))
        .Static("CancelNotification",
                logged("CancelNotification", &PhoneUtility::CancelNotification))
        .Static("CheckNotificationAuthorization",
                logged("CheckNotificationAuthorization", &CheckNotificationAuthorization))
        .Static("ClearArchive", logged("ClearArchive", &PhoneUtility::ClearArchive))
        .Static("ClearDeviceID", logged("ClearDeviceID", &PhoneUtility::ClearDeviceID))
        .Static("CopyToSystem", logged("CopyToSystem", &PhoneUtility::CopyToSystem))
        .Static("Country", logged("Country", &PhoneUtility::Country))
        .Static("DeviceUDID", logged("DeviceUDID", &DeviceUDID))
        .Static("DeviceUDID", logged("DeviceUDID", &DeviceUDIDOf))
        .Static("FixAndroidOCrash", logged("FixAndroidOCrash", &PhoneUtility::FixAndroidOCrash))
        .Static("ForceQuit", logged("ForceQuit", &PhoneUtility::ForceQuit))
        .Static("GetLightGameDid", &PhoneUtility::GetLightGameDid)
        .Static("GetSchemaUrl", &PhoneUtility::GetSchemaUrl)
        .Static("GoComment", &PhoneUtility::GoComment)
        .Static("HasReadWritePermission", &PhoneUtility::HasReadWritePermission)
        .Static("IDFA", logged("IDFA", &PhoneUtility::IDFA))
        .Static("IsPlayWithWifi", &PhoneUtility::IsPlayWithWifi)
        .Static("JumpToSchemaUrl", &PhoneUtility::JumpToSchemaUrl)
        .Static("Language", logged("Language", &PhoneUtility::Language))
        .Static("MUID", logged("MUID", &PhoneUtility::MUID))
        .Static("MacAddress", logged("MacAddress", &PhoneUtility::MacAddress))
        .Static("NSLog", &PhoneUtility::NSLog)
        .Static("RegistOnAndroidBackKey", &RegistOnAndroidBackKey)
        .Static("RegisterNotificationChannel",
                logged("RegisterNotificationChannel", &PhoneUtility::RegisterNotificationChannel))
        .Static("RemoveDeliveredNotification", &PhoneUtility::RemoveDeliveredNotification)
        .Static("RemoveScheduledNotification", &PhoneUtility::RemoveScheduledNotification)
        .Static("RequestReadWritePermission", &PhoneUtility::RequestReadWritePermission)
        .Static("ScheduleNotification", &PhoneUtility::ScheduleNotification)
        .Static("ScheduleRepeatNotification", &PhoneUtility::ScheduleRepeatNotification)
        .Static("SendNotification", logged("SendNotification", &PhoneUtility::SendNotification))
        .Static("SendRepeatNotification",
                logged("SendRepeatNotification", &PhoneUtility::SendRepeatNotification))
        .Static("SetAndroidFullScreen",
                logged("SetAndroidFullScreen", &PhoneUtility::SetAndroidFullScreen))
        .Static("SetDeviceUDID", &PhoneUtility::SetDeviceUDID)
        .Static("ShareImageWithSystem", logged("ShareImageWithSystem", &ShareImageWithSystem))
        .Static("ToSelfSetting", logged("ToSelfSetting", &PhoneUtility::ToSelfSetting));
}

}  // namespace host
