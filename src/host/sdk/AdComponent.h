#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "host/sdk/AdCallback.h"
#include "host/sdk/AdCallbackQueue.h"
#include "host/sdk/services/ServiceEvent.h"

namespace host {

// What the two ad components share: service events turn into queued script callbacks, which
// run on the main thread every frame and when the app regains focus.
class AdComponent : public engine::Behaviour {
  public:
    void Update() override { _DrainIfQueued(); }
    void OnApplicationFocus(bool focused) override {
        if (focused) _DrainIfQueued();
    }
    // Ends the subscriptions: the service must not reach a component that is gone.
    void OnDestroy() override { subscriptions_.clear(); }

  protected:
    explicit AdComponent(const char* owner) : callbackQueue_(owner) {}

    template <class Event>
    void _Subscribe(Event& event, typename Event::Handler handler) {
        subscriptions_.push_back(event.Subscribe(std::move(handler)));
    }
    // Queues `action` when `field` is set at this moment; the action reads the field when it
    // runs.
    template <class Sig>
    void _Queue(const AdCallback<Sig>& field, std::function<void()> action) {
        if (field) callbackQueue_.Enqueue(std::move(action));
    }

    AdCallbackQueue callbackQueue_;

  private:
    void _DrainIfQueued() {
        if (!callbackQueue_.Empty()) callbackQueue_.Drain();
    }

    std::vector<ServiceSubscription> subscriptions_;
};

}  // namespace host
