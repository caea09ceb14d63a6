#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Mutex.h"

namespace host {

// Ends one handler's subscription when it is reset or destroyed. Outliving the event is fine.
class ServiceSubscription {
  public:
    ServiceSubscription() = default;
    explicit ServiceSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~ServiceSubscription() { Reset(); }
    ServiceSubscription(ServiceSubscription&& other) noexcept
        : cancel_(std::exchange(other.cancel_, {})) {}
    ServiceSubscription& operator=(ServiceSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }

    void Reset() {
        if (auto cancel = std::exchange(cancel_, {})) cancel();
    }

  private:
    std::function<void()> cancel_;
};

// An event of an outside service, raised on whatever thread the service uses. Handlers run on
// the raising thread, in subscription order, with the event's lock held: once a subscription
// has been reset, none of its handlers runs any more, so a handler may point at its subscriber.
template <class... A>
class ServiceEvent {
  public:
    using Handler = std::function<void(A...)>;

    [[nodiscard]] ServiceSubscription Subscribe(Handler handler) {
        engine::RecursiveMutexLock lock(state_->mutex);
        uint64_t id = ++state_->lastId;
        state_->handlers.emplace_back(id, std::move(handler));
        return ServiceSubscription([weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) {
                engine::RecursiveMutexLock lock(state->mutex);
                std::erase_if(state->handlers,
                              [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    void Raise(const A&... args) const {
        engine::RecursiveMutexLock lock(state_->mutex);
        // By index: a handler on this thread may subscribe another (the lock is re-entrant).
        for (size_t i = 0; i < state_->handlers.size(); ++i) {
            Handler handler = state_->handlers[i].second;
            handler(args...);
        }
    }

    size_t HandlerCount() const {
        engine::RecursiveMutexLock lock(state_->mutex);
        return state_->handlers.size();
    }

  private:
    struct State {
        engine::RecursiveMutex mutex;
        std::vector<std::pair<uint64_t, Handler>> handlers GUARDED_BY(mutex);
        uint64_t lastId GUARDED_BY(mutex) = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace host
