#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/Frames.h"

namespace {

TEST(RunFramesUntil, ChecksBeforeEachFrameAndStopsAtTheFirstLimitReached) {
    struct Case {
        const char* name;
        int64_t holdsAfter;
        support::FrameLimit limit;
        bool held;
        int64_t frames;
    };
    const Case cases[] = {
        {"holds at once", 0, {.frames = 5}, true, 0},
        {"holds on the last allowed frame", 5, {.frames = 5}, true, 5},
        {"frame limit", 100, {.frames = 5}, false, 5},
        {"only a wall limit", 40, {.wall = std::chrono::seconds(30)}, true, 40},
        {"wall limit", 1'000'000'000, {.wall = std::chrono::milliseconds(20)}, false, -1},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        const int64_t first = engine::Time::frameCount();
        auto ran = [&] { return engine::Time::frameCount() - first; };
        auto result = support::RunFramesUntil(
            engine, [&] { return ran() >= c.holdsAfter; }, c.limit, "the count");
        EXPECT_EQ(static_cast<bool>(result), c.held) << c.name;
        if (c.frames >= 0) {
            EXPECT_EQ(ran(), c.frames) << c.name;
        }
        if (!c.held) {
            EXPECT_TRUE(std::string(result.message()).starts_with("the count did not hold after "))
                << result.message();
        }
    }
}

}  // namespace
