#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace lua {

class State;

// One registration function registers one class (or enum) on the state.
using RegisterFn = void (*)(State&);
// An export list: the registration functions of a set of classes, in order.
using ExportList = std::vector<RegisterFn>;

// The registration phase: runs the export lists' functions a slice at a time (the host runs one
// slice per frame from a stepwise task), then opens the base and, if asked, the extended
// libraries, then calls the ready callback once.
class Registration {
  public:
    struct Options {
        bool extendedLibraries = true;
    };

    Registration(State& state, const std::vector<ExportList>& lists, std::function<void()> onReady,
                 Options options);

    // Runs up to `count` registration functions (at least one). Returns true once the phase has
    // finished, which happens within the call that ran the last function.
    bool Step(size_t count);
    bool Finished() const { return finished_; }
    size_t Remaining() const { return pending_.size() - next_; }

  private:
    void Finish();

    State& state_;
    std::vector<RegisterFn> pending_;
    size_t next_ = 0;
    std::function<void()> onReady_;
    Options options_;
    bool finished_ = false;
};

}  // namespace lua
