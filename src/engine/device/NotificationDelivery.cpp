#include "engine/device/NotificationDelivery.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/LocalNotifications.h"

namespace engine {

namespace {

// With the input hooks, after the window's events: a notification is an event from the device.
constexpr int kHookOrder = 100;

}  // namespace

NotificationDelivery::NotificationDelivery(Engine& engine, Service service)
    : engine_(engine),
      service_(service ? std::move(service) : Service(&LocalNotifications::Default)) {
    hook_ = engine_.InputHooks().Add(kHookOrder, [this] { OnFrame(); });
}

NotificationDelivery::~NotificationDelivery() {
    engine_.InputHooks().Remove(hook_);
}

void NotificationDelivery::OnFrame() {
    double now = Time::realtimeSinceStartup();
    if (lastTick_ && now - *lastTick_ < kInterval) return;
    lastTick_ = now;
    service_().Tick();
}

}  // namespace engine
