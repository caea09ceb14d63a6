// The notification schedule file in the data folder, which a power cut can leave cut: read at
// start, then the ticks of a day (each due notification shown, a repeating one moved on) and a
// notification sent, which writes the file back.
#include <chrono>

#include "engine/device/LocalNotifications.h"
#include "support/FuzzInput.h"

using std::chrono::system_clock;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = fuzz::Scratch() / engine::LocalNotifications::kFileName;
    fuzz::WriteFile(file, fuzz::Text(data, size));
    const auto start = system_clock::time_point(std::chrono::seconds(1'800'000'000));
    engine::LocalNotifications notifications(file, [start] { return start; });
    for (auto now = start; now < start + std::chrono::hours(24); now += std::chrono::hours(6))
        notifications.Tick(now);
    notifications.Send({"title", "text", start, std::chrono::seconds(0)}, "default");
    notifications.Scheduled();
    return 0;
}
