/*
 * Works through the flattened export lists in order, resuming at next_ on each Step, and finishes
 * in the same call that reaches the end. A function that throws a std::exception is logged and
 * passed over.
 */
#include "lua/Registration.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "lua/State.h"

namespace lua {

Registration::Registration(State& state, const std::vector<ExportList>& lists,
                           std::function<void()> onReady, Options options)
    : state_(state), onReady_(std::move(onReady)), options_(options) {
    for (const ExportList& list : lists)
        pending_.insert(pending_.end(), list.begin(), list.end());
}

bool Registration::Step(size_t count) {
    if (finished_) return true;
    if (!state_.Enter("Registration.Step")) return false;
    // With 10 functions, next_ at 8 and count 5, end is 10; a count of 0 still runs one.
    size_t end = std::min(pending_.size(), next_ + std::max<size_t>(count, 1));
    for (; next_ < end; ++next_) {
        try {
            pending_[next_](state_);
        } catch (const std::exception& e) {
            engine::Log::Error("Lua registration {0} failed: {1}", next_, e.what());
        }
    }
    if (next_ == pending_.size()) Finish();
    return finished_;
}

void Registration::Finish() {
    state_.OpenBaseLibraries();
    if (options_.extendedLibraries) state_.OpenExtendedLibraries();
    // Set before the callback, so a Step made from inside it returns at once.
    finished_ = true;
    if (onReady_) onReady_();
}

}  // namespace lua
