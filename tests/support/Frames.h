#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/Engine.h"

namespace support {

// How long a frame loop may go on: at most `frames` frames and at most `wall` of real time,
// sleeping `pause` between frames where other threads must get work done in real time.
struct FrameLimit {
    int64_t frames = std::numeric_limits<int64_t>::max();
    std::chrono::milliseconds wall = std::chrono::milliseconds::max();
    std::chrono::microseconds pause{0};
};

// Runs frames until `done` holds, checking it before each frame. On failure the message says
// which condition did not hold and how many frames ran for how long.
::testing::AssertionResult RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                                          FrameLimit limit,
                                          std::string_view condition = "the condition");

}  // namespace support
