#pragma once

#include <cstdint>

namespace engine {

// Weak name of a running stepwise task, issued by the scheduler that runs it. A default handle
// names no task; a handle stays valid to compare and ask about after its task has ended.
struct TaskHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const TaskHandle&, const TaskHandle&) = default;
};

}  // namespace engine
