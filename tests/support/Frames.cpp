#include "support/Frames.h"

#include <thread>

namespace support {

::testing::AssertionResult RunFramesUntil(engine::Engine& engine, const std::function<bool()>& done,
                                          FrameLimit limit, std::string_view condition) {
    auto start = std::chrono::steady_clock::now();
    int64_t ran = 0;
    for (;;) {
        if (done()) return ::testing::AssertionSuccess();
        // In milliseconds: the unbounded limit overflows in finer units.
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        if (ran >= limit.frames || elapsed > limit.wall) {
            return ::testing::AssertionFailure() << condition << " did not hold after " << ran
                                                 << " frames (" << elapsed.count() << " ms)";
        }
        if (ran > 0 && limit.pause.count() > 0) std::this_thread::sleep_for(limit.pause);
        engine.RunFrame();
        ++ran;
    }
}

}  // namespace support
