#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Mutex.h"

namespace engine {

enum class NotificationImportance : int32_t { None, Min, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct Notification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point fireTime;
    std::chrono::seconds repeatInterval{0};  // 0: fires once
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
};

// The local-notification service. On the desktop the channels, the schedule and the delivered
// list live in a JSON file in the data folder, and a notification is "shown" by logging it
// when `Tick` finds it due. A repeating one then moves to its next firing after now (missed
// firings are shown once, as a device does after being off).
class LocalNotifications {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* kFileName = "notifications.json";

    explicit LocalNotifications(
        std::filesystem::path file, Clock clock = [] { return std::chrono::system_clock::now(); });

    // The service of the app's persistent data folder; reopened when that folder changes.
    static LocalNotifications& Default();

    void RegisterChannel(NotificationChannel channel);
    std::optional<NotificationChannel> Channel(std::string_view id) const;

    // The new notification's id (from 1 up); -1 when the channel is not registered.
    int Send(Notification notification, std::string_view channelId);
    void Cancel(int id);
    void CancelAll();
    void RemoveDelivered(int id);
    void RemoveAllDelivered();

    std::vector<ScheduledNotification> Scheduled() const;
    std::vector<int> Delivered() const;

    // Shows what is due; NotificationDelivery calls Tick() from the frame loop.
    void Tick();
    void Tick(std::chrono::system_clock::time_point now);

    const std::filesystem::path& File() const { return file_; }

  private:
    void Load() REQUIRES(mutex_);
    void Save() REQUIRES(mutex_);
    void Show(const ScheduledNotification& n);

    std::filesystem::path file_;
    Clock clock_;
    mutable Mutex mutex_;
    int nextId_ GUARDED_BY(mutex_) = 1;
    std::vector<NotificationChannel> channels_ GUARDED_BY(mutex_);
    std::vector<ScheduledNotification> scheduled_ GUARDED_BY(mutex_);
    std::vector<int> delivered_ GUARDED_BY(mutex_);
};

}  // namespace engine
