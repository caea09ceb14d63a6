#pragma once

#include <atomic>
#include <functional>
#include <utility>

namespace host {

template <class Sig>
class AdCallback;

// A script callback field of an ad component. It is set and called on the main thread; the
// service's threads only ask whether it is set.
template <class... A>
class AdCallback<void(A...)> {
  public:
    using Function = std::function<void(A...)>;

    AdCallback& operator=(Function fn) {
        fn_ = std::move(fn);
        set_.store(static_cast<bool>(fn_), std::memory_order_release);
        return *this;
    }
    const Function& Get() const { return fn_; }
    // Any thread.
    explicit operator bool() const { return set_.load(std::memory_order_acquire); }

    // Calls the function the field holds now; nothing when it is unset.
    void operator()(A... args) const {
        // A copy: the call may set the field again.
        if (Function call = fn_) call(args...);
    }

  private:
    Function fn_;
    std::atomic<bool> set_{false};
};

}  // namespace host
