#include "host/util/PhoneUtility.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SystemInfo.h"
#include "engine/device/AndroidJavaBridge.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/Permissions.h"
#include "engine/device/PhotoGallery.h"
#include "engine/net/Reachability.h"
#include "engine/render/ScreenCapture.h"
#include "engine/store/KeyValueStore.h"
#include "host/boot/AndroidBackKey.h"
#include "host/boot/CallbackHelp.h"
#include "host/boot/Coroutines.h"
#include "host/boot/GamePrefs.h"
#include "host/util/DateTime.h"
#include "host/util/GUtility.h"

namespace host {

namespace {

using engine::AndroidJavaBridge;
using engine::JavaArgs;

constexpr const char* kDefaultChannel = "larkspin";
constexpr const char* kPreferencesFile = "preferences";

// R has to match what the Java method returns, because the bridge raises an error for a result of
// another type. The default void suits calls whose result is not needed.
template <class R = void>
R Plugin(const char* method, const JavaArgs& args = {}) {
    return AndroidJavaBridge::CallStatic<R>(PhoneUtility::kNativeExtension, method, args);
}

std::chrono::system_clock::time_point LocalInstant(const DateTime& local) {
    return std::chrono::system_clock::time_point(
        std::chrono::milliseconds(local.ToUnixTimeLocal()));
}

// Shared end of both send methods: turns the local time into an instant and posts on kChannelId.
// SendNotification passes a repeat of zero. The returned id is the one CancelNotification takes.
int32_t Schedule(const DateTime& first, std::chrono::seconds repeat, std::string content) {
    engine::Notification notification;
    notification.text = std::move(content);
    notification.fireTime = LocalInstant(first);
    notification.repeatInterval = repeat;
    return engine::LocalNotifications::Default().Send(std::move(notification),
                                                      PhoneUtility::kChannelId);
}

// A plug-in runnable that runs the callback on the main thread, or none for no callback.
engine::JavaRunnable OnMainThread(std::function<void()> callback) {
    // An empty callback has to stay an empty runnable. Wrapped in the lambda below it would look
    // callable, and running it would throw std::bad_function_call.
    if (!callback) return {};
    return [callback = std::move(callback)] {
        // On the main thread the callback runs at once, before the runnable returns; from another
        // thread it is handed over through CallbackHelp.
        if (engine::MainThreadQueue::IsMainThread())
            callback();
        else
            CallbackHelp::CallOnMainThread(callback);
    };
}

// The capture as PNG, encoded once for both saves.
class EncodedCapture {
  public:
    EncodedCapture() : texture_(engine::ScreenCapture::Capture()) {}
    // Throws std::runtime_error when the encoder fails.
    const std::vector<std::byte>& Png() {
        if (!png_) png_ = texture_->EncodeToPNG();
        return *png_;
    }

  private:
    std::shared_ptr<engine::Texture2D> texture_;
    std::optional<std::vector<std::byte>> png_;
};

// The file `localPath` names below the persistent data folder. Throws when it would land
// elsewhere: an absolute path, a ".." that climbs out, or a folder on the way that links out.
std::filesystem::path BelowPersistentData(const std::string& localPath) {
    namespace fs = std::filesystem;
    fs::path relative = fs::path(localPath).lexically_normal();
    fs::path root = fs::weakly_canonical(engine::Application::PersistentDataPath());
    fs::path inside;
    if (!relative.has_root_path() && relative.has_filename())
        inside = fs::weakly_canonical(root / relative).lexically_relative(root);
    if (inside.empty() || *inside.begin() == ".." || inside == ".")
        throw std::runtime_error(localPath + " is not a file below the persistent data folder");
    return root / relative;
}

bool SaveLocal(EncodedCapture& capture, const std::string& localPath) {
    try {
        const std::vector<std::byte>& png = capture.Png();
        std::filesystem::path target = BelowPersistentData(localPath);
        engine::Log::Info("filename = {0}", target.string());
        engine::AtomicFile::Write(target, {reinterpret_cast<const char*>(png.data()), png.size()});
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Save Failed:{0}", e.what());
        return false;
    }
}

bool SaveToGallery(EncodedCapture& capture, const std::string& fileName) {
    try {
        const std::vector<std::byte>& png = capture.Png();
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
        return engine::PhotoGallery::SaveImage(bytes, PhoneUtility::kGalleryAlbum, fileName).saved;
    } catch (const std::exception& e) {
        engine::Log::Error("Gallery: cannot save \"{0}\": {1}", fileName, e.what());
        return false;
    }
}

}  // namespace

bool PhoneUtility::_OnAndroid() {
    return engine::Application::Platform() == engine::RuntimePlatform::Android;
}

std::string PhoneUtility::DeviceUDID() {
    // The cache holds the answer for the default channel; the overload with a channel neither
    // reads nor fills it. A change to the stored suffix therefore shows up here only after udid
    // has been cleared.
    if (udid.empty()) udid = DeviceUDID(kDefaultChannel);
    return udid;
}

// Outside Android the channel is ignored: the answer is the engine's identifier for the machine
// followed by the suffix stored under kWinDidKey, so different suffixes give one machine different
// identities.
std::string PhoneUtility::DeviceUDID(const std::string& channel) {
    if (_OnAndroid()) return Plugin<std::string>("DeviceUDID", {channel});
    std::string suffix = engine::KeyValueStore::Default().GetString(kWinDidKey);
    engine::Log::Info("pref_win_did={0}", suffix);
    return engine::SystemInfo::deviceUniqueIdentifier() + suffix;
}

void PhoneUtility::ClearDeviceID() {
    // If the bridge throws here, the steps below are skipped and the host keeps its old key and
    // cached identifier.
    if (_OnAndroid()) Plugin("ClearDeviceUDID");
    GUtility::SetDevice32BitCryptKey("");
    // Without this, DeviceUDID() would go on returning the identifier that was just cleared.
    udid.clear();
}

// The plug-in method asked is "IMEI", not one named after this function. As with the getters
// below, other platforms answer with the placeholder "editor".
std::string PhoneUtility::MUID() {
    return _OnAndroid() ? Plugin<std::string>("IMEI") : "editor";
}

std::string PhoneUtility::MacAddress() {
    return _OnAndroid() ? Plugin<std::string>("MacAddress") : "editor";
}

std::string PhoneUtility::AndroidID() {
    return _OnAndroid() ? Plugin<std::string>("AndroidID") : "editor";
}

std::string PhoneUtility::Country() {
    return _OnAndroid() ? Plugin<std::string>("Country") : "editor";
}

std::string PhoneUtility::Language() {
    return _OnAndroid() ? Plugin<std::string>("Language") : "editor";
}

std::string PhoneUtility::IDFA(const std::string&) {
    return _OnAndroid() ? "todo android" : "editor";
}

bool PhoneUtility::IsPlayWithWifi() {
    return engine::Reachability::Current() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Call this before sending: Schedule posts on kChannelId, and Android 8 and later do not show a
// notification whose channel has not been created.
void PhoneUtility::RegisterNotificationChannel() {
    engine::LocalNotifications::Default().RegisterChannel(
        {kChannelId, kChannelName, kChannelDescription, engine::NotificationImportance::High});
}

int32_t PhoneUtility::SendRepeatNotification(int32_t hour, int32_t minute, std::string content) {
    using namespace std::chrono_literals;
    DateTime now = DateTime::Now();
    bool hourly = hour < 0;
    // At 14:50, hour -1 and minute 20 give 14:20 today with a repeat of 1h, while hour 9 and
    // minute 30 give 9:30 today with 24h. The first time can thus already be past; it is passed on
    // without adjustment.
    DateTime first(now.Year(), now.Month(), now.Day(), hourly ? now.Hour() : hour, minute, 0);
    return Schedule(first, hourly ? 1h : 24h, std::move(content));
}

int32_t PhoneUtility::SendNotification(int32_t year, int32_t month, int32_t day, int32_t hour,
                                       int32_t minute, std::string content) {
    return Schedule(DateTime(year, month, day, hour, minute, 0), std::chrono::seconds(0),
                    std::move(content));
}

void PhoneUtility::CancelNotification(int32_t identifier) {
    engine::LocalNotifications::Default().Cancel(identifier);
}

void PhoneUtility::ScreenShot(std::string galleryFileName, std::string localPath,
                              ImageCallback callback) {
    Coroutines::Run(TakeScreenshotAndSave(std::move(galleryFileName), std::move(localPath),
                                          std::move(callback)));
}

engine::Task PhoneUtility::TakeScreenshotAndSave(std::string galleryFileName, std::string localPath,
                                                 ImageCallback callback) {
    co_await engine::WaitForEndOfFrame{};
    EncodedCapture capture;
    if (!localPath.empty()) {
        bool saved = SaveLocal(capture, localPath);
        if (callback) callback(2, saved);
    }
    if (!galleryFileName.empty()) {
        bool saved = SaveToGallery(capture, galleryFileName);
        if (callback) callback(1, saved);
    }
}

void PhoneUtility::ShareImageWithSystem(const std::string& path, const std::string& title,
                                        const ImageCallback& callback) {
    std::error_code ec;
    // With the error code, a check that fails counts as a missing file and is reported to the
    // callback instead of thrown.
    if (!std::filesystem::exists(path, ec)) {
        if (callback) callback(1, false);
        return;
    }
    engine::Log::Info("path is :{0} {1}", path, title);
    // On other platforms an existing file ends here without a callback, so callers must not wait
    // for one.
    if (!_OnAndroid()) return;
    int32_t result = Plugin<int32_t>("ShareImageWithSystem", {path, title});
    // The plug-in's result 0 counts as success, and any other number is reported as false. The
    // callback runs before this method returns.
    if (callback) callback(1, result == 0);
}

bool PhoneUtility::HasReadWritePermission() {
    return engine::Permissions::HasUserAuthorizedPermission(
        engine::Permissions::kWriteExternalStorage);
}

void PhoneUtility::RequestReadWritePermission() {
    // Asks only while the permission is missing. Nothing is returned about the user's choice;
    // HasReadWritePermission has to be asked again later.
    if (!HasReadWritePermission())
        engine::Permissions::RequestUserPermission(engine::Permissions::kWriteExternalStorage);
}

void PhoneUtility::ToSelfSetting() {
    if (_OnAndroid()) Plugin("ToSelfSetting");
}

void PhoneUtility::SetAndroidFullScreen() {
    if (_OnAndroid()) Plugin("FullScreenRequest");
}

void PhoneUtility::CopyToSystem(const std::string& text) {
    if (_OnAndroid()) Plugin("CopyToSystem", {text});
}

void PhoneUtility::AlertDialog(const std::string& title, const std::string& message,
                               const std::string& yesname, const std::string& noname,
                               std::function<void()> yes, std::function<void()> no) {
    // Elsewhere no dialog appears and neither callback runs, so a flow that depends on an answer
    // does not continue.
    if (!_OnAndroid()) return;
    Plugin("AlertDialog", {title, message, yesname, noname, OnMainThread(std::move(yes)),
                           OnMainThread(std::move(no))});
}

void PhoneUtility::RegistOnAndroidBackKey(std::function<void()> func) {
    AndroidBackKey::handler = std::move(func);
}

bool PhoneUtility::FixAndroidOCrash(bool showLog) {
    if (!_OnAndroid()) return false;
    // This method lives in a plug-in class of its own, so the call goes to the bridge directly
    // instead of through Plugin, which is tied to kNativeExtension.
    return AndroidJavaBridge::CallStatic<bool>(kFixAndroidOCrash, "TryFix", {showLog});
}

void PhoneUtility::ForceQuit() {
    if (!_OnAndroid()) {
        engine::Application::Quit();
        return;
    }
    // Saving has to come before the plug-in call, since nothing after that call can be counted on
    // to run.
    GamePrefs::Save();
    Plugin("ForceQuit");
}

void PhoneUtility::ClearArchive() {
    std::filesystem::path file = engine::Application::PersistentDataPath() / kPreferencesFile;
    // A file that does not exist is no error: remove then returns false, and the success line
    // below is logged all the same.
    std::filesystem::remove(file);
    engine::Log::Info("Clear Archive Success! File:{0}", file.string());
}

std::string PhoneUtility::GetLightGameDid() {
    return {};
}

std::string PhoneUtility::GetSchemaUrl() {
    return {};
}

// The empty members from here on keep the names that RegisterPhoneUtility exports, so scripts
// calling them find a function and not nil.
void PhoneUtility::SetDeviceUDID(const std::string&) {}
void PhoneUtility::JumpToSchemaUrl() {}
void PhoneUtility::NSLog(const std::string&) {}
void PhoneUtility::GoComment() {}
void PhoneUtility::ScheduleRepeatNotification(const std::string&, int32_t, int32_t,
                                              const std::string&) {}
void PhoneUtility::ScheduleNotification(const std::string&, int32_t, int32_t, int32_t, int32_t,
                                        int32_t, const std::string&) {}
void PhoneUtility::RemoveScheduledNotification(const std::string&) {}
void PhoneUtility::RemoveDeliveredNotification(const std::string&) {}

engine::Task PhoneUtility::CheckNotificationAuthorization(std::function<void(bool)>) {
    // The co_await also makes this function a coroutine; without it the body would have to build
    // and return a Task itself.
    co_await engine::NextFrame{};
}

}  // namespace host
