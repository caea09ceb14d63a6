#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// An interface event: listeners called in the order added, each with the invoked values. A
// listener may add or remove listeners (itself included) while the event runs: removed ones that
// have not run yet are skipped, added ones run from the next Invoke. Main thread only.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    // Identifies one registration; 0 is never handed out.
    using Handle = std::uint64_t;

    UIEvent() = default;
    virtual ~UIEvent() = default;
    // Listeners belong to one event; copies would invoke them twice.
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    // An empty listener is not registered and gets 0.
    Handle AddListener(Listener listener) {
        if (!listener) return 0;
        entries_.push_back({++lastHandle_, std::make_shared<const Listener>(std::move(listener))});
        return lastHandle_;
    }

    // Unknown and already removed handles are ignored.
    void RemoveListener(Handle handle) {
        RemoveWhere([handle](const Entry& e) { return e.handle == handle; });
    }

    // Removes every registration whose listener `match` accepts; returns how many.
    template <class Match>
    int RemoveListenersIf(Match match) {
        return RemoveWhere([&match](const Entry& e) { return match(*e.listener); });
    }

    void RemoveAllListeners() {
        RemoveWhere([](const Entry&) { return true; });
    }

    void Invoke(Args... args) {
        ++invoking_;
        // Only the listeners there when the call began; entries only grow while it runs.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<const Listener> listener = entries_[i].listener;
            if (listener) (*listener)(args...);
        }
        if (--invoking_ == 0) Compact();
    }

    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_)
            n += e.listener != nullptr;
        return n;
    }

  private:
    struct Entry {
        Handle handle;
        // Shared so a listener that removes itself stays alive until it returns; none once removed.
        std::shared_ptr<const Listener> listener;
    };

    template <class Pred>
    int RemoveWhere(Pred pred) {
        int removed = 0;
        for (Entry& e : entries_) {
            if (e.listener && pred(e)) {
                e.listener.reset();
                ++removed;
            }
        }
        if (invoking_ == 0) Compact();
        return removed;
    }

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> entries_;
    Handle lastHandle_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
