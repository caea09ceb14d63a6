#pragma once

#include <chrono>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/WebRequest.h"

namespace testing_support {

// Sends the request and runs the main-thread queue until its completion callback ran.
inline bool SendAndWait(engine::WebRequest& request,
                        std::chrono::seconds limit = std::chrono::seconds(15)) {
    bool completed = false;
    request.OnCompleted([&] { completed = true; });
    request.Send();
    auto end = std::chrono::steady_clock::now() + limit;
    while (!completed && std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return completed;
}

}  // namespace testing_support
