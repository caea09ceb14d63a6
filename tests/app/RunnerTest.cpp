#include <gtest/gtest.h>

#include <chrono>

#include "app/Runner.h"
#include "engine/core/Log.h"
#include "engine/device/LocalNotifications.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// A notification that fell due while the host was not running is shown when it starts, and the
// schedule on disk no longer holds it, so the next start does not show it again.
TEST(Runner, ShowsTheNotificationsThatFellDueWhileItWasNotRunning) {
    support::TempFolder dir;
    auto file = dir / "data" / engine::LocalNotifications::kFileName;
    {
        engine::LocalNotifications schedule(file);
        schedule.RegisterChannel({"tower_channel", "Default Channel", "Generic notifications",
                                  engine::NotificationImportance::High});
        schedule.Send({"", "Your towers miss you", std::chrono::system_clock::now() - 1h, 0s},
                      "tower_channel");
    }
    app::CommandLine line;
    line.appFolder = dir / "app";
    line.dataFolder = dir / "data";
    line.headless = true;
    line.frames = 3;
    for (int run = 0; run < 2; ++run) {
        engine::LogCapture log;
        EXPECT_EQ(app::Runner(line).Run([] {}), 0);
        EXPECT_EQ(log.Count("text \"Your towers miss you\""), run == 0 ? 1u : 0u) << "run " << run;
    }
    EXPECT_TRUE(engine::LocalNotifications(file).Scheduled().empty());
}

}  // namespace
