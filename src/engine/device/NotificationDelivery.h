#pragma once

#include <functional>
#include <optional>

namespace engine {

class Engine;
class LocalNotifications;

// The desktop's stand-in for the system showing local notifications: a frame hook that ticks the
// service on the first frame, so what fell due while the app was not running is shown at start,
// and then once every kInterval seconds of the engine's real time. The service keeps the schedule
// in memory, so a tick reads no file; it rewrites the file only when it showed something.
class NotificationDelivery {
  public:
    using Service = std::function<LocalNotifications&()>;
    static constexpr double kInterval = 1.0;

    // `service` is asked for the service at each tick (the default follows the data folder).
    explicit NotificationDelivery(Engine& engine, Service service = nullptr);
    ~NotificationDelivery();
    NotificationDelivery(const NotificationDelivery&) = delete;
    NotificationDelivery& operator=(const NotificationDelivery&) = delete;

  private:
    void OnFrame();

    Engine& engine_;
    Service service_;
    int hook_ = 0;
    std::optional<double> lastTick_;
};

}  // namespace engine
