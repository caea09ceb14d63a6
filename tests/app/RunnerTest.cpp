#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "engine/asset/Texture2D.h"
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

// The last frame is written where --screenshot asks, after the asked frames; a file that
// cannot be written is an error line and a failed exit, not a crash.
TEST(Runner, WritesTheLastFrameWhereTheScreenshotFlagAsks) {
    support::TempFolder dir;
    std::ofstream(dir / "blocker") << "a file where a folder would go";
    struct Case {
        const char* file;
        int status;
    };
    for (Case c : {Case{"shots/last.png", 0}, Case{"blocker/last.png", 1}}) {
        SCOPED_TRACE(c.file);
        app::CommandLine line;
        line.appFolder = dir / "app";
        line.dataFolder = dir / "data";
        line.headless = true;
        line.frames = 2;
        line.screenshot = dir / c.file;
        engine::LogCapture log;
        EXPECT_EQ(app::Runner(line).Run([] {}), c.status);
        if (c.status != 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot write the screenshot"));
            continue;
        }
        std::ifstream in(dir / c.file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string png = bytes.str();
        auto shot = engine::Texture2D::FromPng(
            {reinterpret_cast<const std::byte*>(png.data()), png.size()});
        EXPECT_EQ(shot->width(), 1280);
        EXPECT_EQ(shot->height(), 720);
    }
}

}  // namespace
