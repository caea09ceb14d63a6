#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/task/Task.h"

namespace host {

// Device services for the scripts and the host. On Android most of them call the game's
// plug-in classes through the engine's bridge to Android classes; errors the bridge raises
// there (a missing class or method, a result of the wrong type) reach the caller. On other
// platforms most return fixed values or do nothing. Main thread only.
class PhoneUtility {
  public:
    static constexpr const char* kNativeExtension = "com.quendral.larkspin.NativeExtension";
    static constexpr const char* kFixAndroidOCrash = "com.quendral.larkspin.FixAndroidOCrash";
    static constexpr const char* kChannelId = "larkspin_tower_normal_channel";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    // The key-value store's suffix of the device identifier outside Android.
    static constexpr const char* kWinDidKey = "pref_win_did";
    // The photo gallery's album of the game's screenshots.
    static constexpr const char* kGalleryAlbum = "Mossgrave";

    // Results of the image operations: kind 1 is the photo gallery or a share, kind 2 a file in
    // the persistent data folder.
    using ImageCallback = std::function<void(int32_t kind, bool ok)>;

    // Device identity and facts.
    // DeviceUDID("larkspin"), asked again only while the answer is empty.
    static std::string DeviceUDID();
    static std::string DeviceUDID(const std::string& channel);
    // Forgets the identifier (and, on Android, the plug-in's) and the device key derived from it.
    static void ClearDeviceID();
    static std::string MUID();
    static std::string MacAddress();
    static std::string AndroidID();
    static std::string Country();
    static std::string Language();
    static std::string IDFA(const std::string& channel);
    // True on a local-area connection (Wi-Fi or cable).
    static bool IsPlayWithWifi();

    // Local notifications, all on the channel kChannelId.
    static void RegisterNotificationChannel();
    // A negative hour repeats every hour from the current hour at `minute`; otherwise every day
    // from today at hour:minute. Returns the service's id. A minute or hour outside the clock is
    // a std::out_of_range.
    static int32_t SendRepeatNotification(int32_t hour, int32_t minute, std::string content);
    static int32_t SendNotification(int32_t year, int32_t month, int32_t day, int32_t hour,
                                    int32_t minute, std::string content);
    static void CancelNotification(int32_t identifier);

    // Starts TakeScreenshotAndSave on the task host.
    static void ScreenShot(std::string galleryFileName, std::string localPath,
                           ImageCallback callback);
    // Stepwise: at the end of the frame, captures the screen and saves it as PNG, first to
    // `localPath` below the persistent data folder (missing folders are made; then (2, ok)),
    // then to the gallery album kGalleryAlbum as `galleryFileName` (then (1, ok)). An empty name
    // skips its step; a failed local save is logged and the gallery step still runs.
    static engine::Task TakeScreenshotAndSave(std::string galleryFileName, std::string localPath,
                                              ImageCallback callback);
    // Shares the image file; (1, false) when there is none, (1, ok) after the Android share.
    static void ShareImageWithSystem(const std::string& path, const std::string& title,
                                     const ImageCallback& callback);

    // Permissions, system and app.
    static bool HasReadWritePermission();
    static void RequestReadWritePermission();
    static void ToSelfSetting();
    static void SetAndroidFullScreen();
    static void CopyToSystem(const std::string& text);
    // The plug-in runs at most the callback of the button pressed; it reaches the main thread
    // whichever thread the plug-in runs it on.
    static void AlertDialog(const std::string& title, const std::string& message,
                            const std::string& yesname, const std::string& noname,
                            std::function<void()> yes, std::function<void()> no);
    static void RegistOnAndroidBackKey(std::function<void()> func);
    static bool FixAndroidOCrash(bool showLog);
    // On Android the preferences are saved first.
    static void ForceQuit();
    // Deletes the preference file; the preferences in memory stay. Throws
    // std::filesystem::filesystem_error when it exists and cannot be deleted.
    static void ClearArchive();

    // Nothing to do in this build.
    static std::string GetLightGameDid();
    static std::string GetSchemaUrl();
    static void SetDeviceUDID(const std::string& newUDID);
    static void JumpToSchemaUrl();
    static void NSLog(const std::string& text);
    static void GoComment();
    static void ScheduleRepeatNotification(const std::string& identifier, int32_t hour,
                                           int32_t minute, const std::string& content);
    static void ScheduleNotification(const std::string& identifier, int32_t year, int32_t month,
                                     int32_t day, int32_t hour, int32_t minute,
                                     const std::string& content);
    static void RemoveScheduledNotification(const std::string& identifier);
    static void RemoveDeliveredNotification(const std::string& identifier);
    // Waits one frame and ends without calling `callback`.
    static engine::Task CheckNotificationAuthorization(std::function<void(bool)> callback);

    static inline std::string udid;

  private:
    static bool _OnAndroid();
};

}  // namespace host
